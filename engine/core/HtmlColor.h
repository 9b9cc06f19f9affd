#pragma once
// Reads an HTML colour string: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex
// digits in either case) or one of the common colour names ("red", "navy",
// "grey", ...; case does not matter). The clue panels and the level screen
// give their colours this way.
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

// True and the colour on success. On failure `out` becomes fully transparent
// black (0, 0, 0, 0), which is what a caller that ignores the flag shows.
bool ParseHtmlColor(std::string_view text, Color& out);

}  // namespace engine
