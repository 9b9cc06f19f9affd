/*
 * Turns a label's text into a 32-bit integer, logging an error and leaving `out` untouched when it
 * cannot.
 */
#include "game/screens/LabelNumber.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace crossbar {

bool ReadLabelNumber(const engine::Label* label, std::string_view place, std::int32_t& out) {
    if (!label) {
        engine::Log::Error(std::string(place) + ": no label");
        return false;
    }
    const std::string& text = label->text;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse has to use up the whole text: "29" passes, while "29x", "+29", " 29" and a value
    // too large for 32 bits are refused.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        engine::Log::Error(std::string(place) + ": the text \"" + text + "\" of " +
                           label->gameObject().name + " is not a whole number");
        return false;
    }
    out = value;
    return true;
}

}  // namespace crossbar
