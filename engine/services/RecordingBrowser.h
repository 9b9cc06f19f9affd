#pragma once
// The headless browser: opens nothing and records every address handed to
// it. It refuses the same addresses the desktop one does, and refused
// addresses are not recorded (they never reach a browser); the refusal is in
// the log.
#include <string>
#include <vector>

#include "engine/services/Browser.h"

namespace engine {

class RecordingBrowser : public Browser {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
