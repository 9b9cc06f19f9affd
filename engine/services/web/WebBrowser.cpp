#include "engine/services/web/WebBrowser.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// With noopener the browser hands back no window, so whether a pop-up
// blocker let it open cannot be told; a page that throws is a refusal.
EM_JS(int, crossbar_open_window, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

bool WebBrowser::Open(const std::string& url) {
    if (!CheckBrowsableAddress(url)) return false;
    if (!crossbar_open_window(url.c_str())) {
        Log::Warning("Cannot open " + url + " in the browser: the browser refused a new window");
        return false;
    }
    Log::Info("Opened in the browser: " + url);
    return true;
}

}  // namespace engine
