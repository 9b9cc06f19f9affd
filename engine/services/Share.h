#pragma once
// Sharing a short text with the player's other apps: the window puts it on
// the system clipboard; the web build offers the browser's share sheet where
// there is one, else the clipboard; the headless build records it.
#include <string>

namespace engine {

class Share {
public:
    virtual ~Share() = default;
    // True when the text was handed over (copied or shared); false, with a
    // warning, when it could not be.
    virtual bool Text(const std::string& text) = 0;
};

}  // namespace engine
