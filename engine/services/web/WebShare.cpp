#include "engine/services/web/WebShare.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// 1 when the text was handed to the share sheet or the clipboard. Both
// answer later; a player who closes the sheet is no failure of ours.
EM_JS(int, crossbar_share_text, (const char* text), {
    var value = UTF8ToString(text);
    try {
        if (navigator.share) {
            navigator.share({text : value}).catch(function(){});
            return 1;
        }
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(value).catch(function(err) {
                console.warn("warning: Share: the clipboard refused the text: " + err);
            });
            return 1;
        }
    } catch (err) {
    }
    return 0;
});

}  // namespace

bool WebShare::Text(const std::string& text) {
    if (crossbar_share_text(text.c_str())) return true;
    Log::Warning("Share: this browser has neither a share sheet nor a clipboard for the page");
    return false;
}

}  // namespace engine
