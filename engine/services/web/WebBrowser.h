#pragma once
// Opens addresses in a new window of the browser the game runs in. Only
// http and https addresses are opened (the page's own window.open would also
// run javascript: ones); the new page gets no handle on the game's.
#include <string>

#include "engine/services/Browser.h"

namespace engine {

class WebBrowser : public Browser {
public:
    bool Open(const std::string& url) override;
};

}  // namespace engine
