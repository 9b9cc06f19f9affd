#pragma once
// Opens addresses with the desktop's opener ("xdg-open" by default). The
// opener is started directly with the address as its single argument, never
// through a shell, so no character of the address can turn into a command.
// Its standard input and output are /dev/null: the script driver owns our
// standard output. Each opener is reaped as soon as it ends, on a thread of
// its own that waits for it.
#include <string>

#include "engine/services/Browser.h"

namespace engine {

class DesktopBrowser : public Browser {
public:
    // `opener` is looked up on PATH unless it holds a '/'.
    explicit DesktopBrowser(std::string opener = "xdg-open");
    ~DesktopBrowser() override;

    bool Open(const std::string& url) override;

private:
    std::string opener_;
};

}  // namespace engine
