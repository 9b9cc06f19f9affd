/*
 * Converts between UTF-8 bytes and code points, and trims one whole letter from the front of a
 * text. DecodeOne does the validation for both DecodeUtf8 and DropFirstLetter, which treat a byte
 * it rejects as a one-byte letter. EncodeUtf8 works on its own, the other way round.
 */
#include "game/content/Utf8.h"

namespace crossbar {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the well-formed sequence at the start of `text`, with its code
// point; 0 when the first byte does not begin one.
std::size_t DecodeOne(std::string_view text, char32_t& out) {
    // The text must not be empty, since byte 0 is read at once. The cast matters where char is
    // signed: bytes from 0x80 up would otherwise compare as negative.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t length;
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, min = 0x80, out = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, min = 0x800, out = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, out = b0 & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3, then (3 << 6) | 0x29 gives
        // U+00E9.
        out = (out << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not letters.
    if (out < min || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string letters;
    while (!text.empty()) {
        char32_t letter = 0;
        std::size_t used = DecodeOne(text, letter);
        if (used == 0) {
            letter = kReplacement;
            // Skipping a single byte guarantees progress and retries at the next one. A cut-off E2
            // 82 thus yields two replacement letters.
            used = 1;
        }
        letters.push_back(letter);
        text.remove_prefix(used);
    }
    return letters;
}

// The range is not checked, so the caller must pass a valid code point. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
std::string EncodeUtf8(char32_t letter) {
    std::string out;
    if (letter < 0x80) {
        out += static_cast<char>(letter);
    } else if (letter < 0x800) {
        out += static_cast<char>(0xC0 | (letter >> 6));
        out += static_cast<char>(0x80 | (letter & 0x3F));
    } else if (letter < 0x10000) {
        out += static_cast<char>(0xE0 | (letter >> 12));
        out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (letter & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (letter >> 18));
        out += static_cast<char>(0x80 | ((letter >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (letter & 0x3F));
    }
    return out;
}

std::string_view DropFirstLetter(std::string_view text) {
    // Required before DecodeOne, which reads the first byte unconditionally.
    if (text.empty()) return text;
    char32_t letter = 0;
    std::size_t used = DecodeOne(text, letter);
    text.remove_prefix(used == 0 ? 1 : used);
    return text;
}

}  // namespace crossbar
