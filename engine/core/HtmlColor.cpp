/*
 * Turns colour text into four floats. Text that starts with '#' goes to the hex reader, and other
 * text is compared with a table of names. Both routes report into one flag, and a failure leaves
 * through one exit that clears the colour. Spaces are not trimmed, so " red" fails.
 */
#include "engine/core/HtmlColor.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint8_t r, g, b;
};

constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", 255, 0, 0},       {"cyan", 0, 255, 255},        {"blue", 0, 0, 255},
    {"darkblue", 0, 0, 160},  {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128},
    {"yellow", 255, 255, 0},  {"lime", 0, 255, 0},          {"fuchsia", 255, 0, 255},
    {"white", 255, 255, 255}, {"silver", 192, 192, 192},    {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},  {"black", 0, 0, 0},           {"orange", 255, 165, 0},
    {"brown", 165, 42, 42},   {"maroon", 128, 0, 0},        {"green", 0, 128, 0},
    {"olive", 128, 128, 0},   {"navy", 0, 0, 128},          {"teal", 0, 128, 128},
    {"aqua", 0, 255, 255},    {"magenta", 255, 0, 255},
}};

// Returns -1 for a character that is no hex digit; ParseHex checks for it before adding the digit
// to the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool ParseHex(std::string_view digits, Color& out) {
    // One digit per channel (#RGB, #RGBA) stands for that digit twice.
    const std::size_t perChannel = (digits.size() == 3 || digits.size() == 4) ? 1 : 2;
    // Five digits, for example, take perChannel 2 and are refused, being neither 6 nor 8.
    if (digits.size() != 3 * perChannel && digits.size() != 4 * perChannel) return false;
    // Alpha starts at 1 and stays so when the text gives three channels.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c * perChannel < digits.size(); ++c) {
        int value = 0;
        for (std::size_t k = 0; k < perChannel; ++k) {
            int d = HexDigit(digits[c * perChannel + k]);
            if (d < 0) return false;
            value = value * 16 + d;
        }
        // A digit d written twice is d * 16 + d, so 'A' becomes 10 * 17 = 170, which is 0xAA.
        if (perChannel == 1) value *= 17;
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

bool ParseHtmlColor(std::string_view text, Color& out) {
    bool ok = false;
    if (!text.empty() && text[0] == '#') {
        ok = ParseHex(text.substr(1), out);
    } else {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoringCase(text, named.name)) {
                out = {named.r / 255.0f, named.g / 255.0f, named.b / 255.0f, 1.0f};
                ok = true;
                break;
            }
        }
    }
    if (!ok) out = Color::Clear();
    return ok;
}

}  // namespace engine
