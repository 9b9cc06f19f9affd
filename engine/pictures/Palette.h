#pragma once
// Colour helpers for the pictures drawn in code: HTML colour strings, colour
// words, stable colours derived from a name, and small adjustments.
#include <cstdint>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

// "#RRGGBB", "#RRGGBBAA", "RRGGBB" or "#RGB"; false (and out untouched) otherwise.
bool ParseHexColor(std::string_view text, Color& out);
// The colour words used in picture names ("red", "sky", "navy", ...), or a hex colour.
bool ParseColorWord(std::string_view word, Color& out);
// Compile-time friendly "#RRGGBB" for tables; a bad string gives magenta.
Color Hex(std::string_view text);

// FNV-1a in 32 bits (engine/core/Hash.h): the same name gives the same number
// on every run and machine.
std::uint32_t StableHash(std::string_view text);
// Two colours that go together, from a stable hash of a name: a strong hue,
// and white, its complement, gold or navy. Bits 0 to 20 of the hash are used.
struct ColourPair {
    Color primary;
    Color secondary;
};
ColourPair HashedColours(std::uint32_t hash);
// h in turns (0..1), s and v 0..1.
Color FromHsv(float h, float s, float v, float a = 1);
Color Mix(Color a, Color b, float t);
Color Darker(Color c, float amount);
Color Lighter(Color c, float amount);
Color WithAlpha(Color c, float a);
float Luminance(Color c);
// Black or white, whichever reads better on the colour.
Color ContrastingInk(Color background);

}  // namespace engine
