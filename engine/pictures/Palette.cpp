/*
 * Turns colour text and name hashes into Color values with float channels, and blends or measures
 * them. Hex text, colour words and the literals used in HashedColours all end up in ParseHexColor,
 * while hues go through FromHsv. No state is kept between calls, and inputs are not clamped, so
 * fractions outside 0 to 1 can give channels outside it too.
 */
#include "engine/pictures/Palette.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Hash.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    std::string_view hex;
};

// Names must be lower case, since ParseColorWord lowers its input before comparing.
constexpr NamedColor kColorWords[] = {
    {"white", "#FFFFFF"},     {"black", "#1A1A1A"},   {"red", "#D62828"},
    {"darkred", "#8B1A1A"},   {"claret", "#7A1F3D"},  {"maroon", "#6D1A2B"},
    {"blue", "#1D4ED8"},      {"navy", "#14213D"},    {"sky", "#6CABDD"},
    {"skyblue", "#6CABDD"},   {"celeste", "#75AADB"}, {"green", "#1E8E3E"},
    {"darkgreen", "#0B5D2A"}, {"lime", "#9BD33B"},    {"yellow", "#FFD23F"},
    {"gold", "#D4A72C"},      {"orange", "#F77F00"},  {"purple", "#5B2A86"},
    {"violet", "#7B3FA0"},    {"pink", "#F4A6C0"},    {"grey", "#8D99AE"},
    {"gray", "#8D99AE"},      {"silver", "#C0C7D0"},  {"brown", "#7F5539"},
    {"teal", "#118A8A"},      {"cyan", "#2EC4E6"},    {"cream", "#F3E9D2"},
};

}  // namespace

// `out` is assigned only after every digit has passed, which Hex relies on. A short digit over 15
// equals the same digit doubled over 255: "8" gives 8/15, just as "88" gives 136/255.
bool ParseHexColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return false;
    int v[8] = {};
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((v[i] = HexDigit(text[i])) < 0) return false;
    if (text.size() == 3) {
        out = {v[0] / 15.0f, v[1] / 15.0f, v[2] / 15.0f, 1};
        return true;
    }
    // Joins two digits into one channel: "1D" is 1 * 16 + 13 = 29, so 29/255.
    auto byte = [&](int i) { return (v[2 * i] * 16 + v[2 * i + 1]) / 255.0f; };
    out = {byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 1.0f};
    return true;
}

bool ParseColorWord(std::string_view word, Color& out) {
    std::string lower(word);
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColor& n : kColorWords)
        if (n.name == lower) return ParseHexColor(n.hex, out);
    // Only full six-digit forms: a three-letter word like "bad" is not a colour.
    if (word.size() == 6 || (word.size() == 7 && word.front() == '#'))
        return ParseHexColor(word, out);
    return false;
}

Color Hex(std::string_view text) {
    Color c{1, 0, 1, 1};
    ParseHexColor(text, c);
    return c;
}

std::uint32_t StableHash(std::string_view text) {
    return Fnv1a<std::uint32_t>(text);
}

// Bits 0 to 15 give the hue, 16 to 18 the brightness (0.55 to 0.90), 19 and 20 the partner. For
// 0x94000 the hue is 0.25, the brightness 0.60 and the partner case 1, the opposite hue 0.75.
ColourPair HashedColours(std::uint32_t h) {
    float hue = (h & 0xFFFF) / 65536.0f;
    Color primary = FromHsv(hue, 0.72f, 0.55f + ((h >> 16) & 7) * 0.05f);
    switch ((h >> 19) & 3) {
        case 0:
            return {primary, Color::White()};
        case 1:
            return {primary, FromHsv(hue + 0.5f, 0.7f, 0.9f)};
        case 2:
            return {primary, Hex("#FFD23F")};
        default:
            return {primary, Hex("#14213D")};
    }
}

Color FromHsv(float h, float s, float v, float a) {
    // Wraps the hue into one turn, so callers may pass hue + 0.5 or a negative: -0.25 becomes
    // 0.75.
    h = h - std::floor(h);
    float i = std::floor(h * 6);
    float f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // Each sixth of the turn has its own channel order. The remainder catches a tiny negative hue
    // that rounds up to exactly 1, giving sector 6, which is sector 0 again.
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The black takes c's own alpha, so blending leaves the opacity alone.
Color Darker(Color c, float amount) {
    return Mix(c, {0, 0, 0, c.a}, amount);
}
Color Lighter(Color c, float amount) {
    return Mix(c, {1, 1, 1, c.a}, amount);
}
Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// The weights add up to 1, so white gives 1; alpha is ignored.
float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

Color ContrastingInk(Color background) {
    return Luminance(background) > 0.6f ? Color{0.1f, 0.1f, 0.12f, 1} : Color::White();
}

}  // namespace engine
