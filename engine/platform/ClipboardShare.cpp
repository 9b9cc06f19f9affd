/*
 * Copies the text to the system clipboard; a failure is logged with SDL's reason and returned as
 * false.
 */
#include "engine/platform/ClipboardShare.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool ClipboardShare::Text(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
