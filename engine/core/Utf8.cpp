/*
 * Converts between UTF-8 bytes and code points, and maps Latin letters to capitals with or without
 * their accents. Decoder and encoder both put U+FFFD in place of what is not a valid code point,
 * so a surrogate passes through neither. DropFirstLetter asks the decoder whether the first
 * sequence is sound, which keeps the two in agreement on where a letter ends. UnaccentedLetter
 * capitalises first and then looks the result up in a table of runs.
 */
#include "engine/core/Utf8.h"

#include <algorithm>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many continuation bytes follow: 0xC3 >> 5 is 6, so one
        // follows.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        // A stray continuation byte, or a sequence cut short by the end.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            // Skipping a single byte lets decoding resume at the very next one, so a good letter
            // after a broken lead is kept.
            ++i;
            continue;
        }
        // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9,
        // 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9, é.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not text.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // kMin holds the smallest value that needs each length: C0 80 decodes to 0, below 0x80,
        // and is refused as overlong.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so a bad value is written as the three bytes of
    // U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text)
        AppendUtf8(out, cp);
    return out;
}

std::string EncodeUtf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::string_view DropFirstLetter(std::string_view text) {
    if (text.empty()) return text;
    auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte alone suggests the length; the check below confirms it. A sound sequence
    // decodes to exactly one code point, while a broken one of two or more bytes gives more. The
    // size test is needed as well, since a lone lead byte also decodes to one code point and
    // remove_prefix must not pass the end.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    // A broken first sequence loses one byte, as the decoder reads it.
    if (length > text.size() || DecodeUtf8(text.substr(0, length)).size() != 1) length = 1;
    text.remove_prefix(length);
    return text;
}

char32_t ToUpperLetter(char32_t letter) {
    if (letter >= U'a' && letter <= U'z') return letter - 0x20;
    // Latin-1's small accented letters sit 0x20 above their capitals (÷ is
    // no letter); the capital of ÿ lies outside Latin-1.
    if (letter >= 0xE0 && letter <= 0xFE && letter != 0xF7) return letter - 0x20;
    if (letter == 0xFF) return 0x178;
    return letter;
}

namespace {

// Runs of Latin-1 capitals and of Latin Extended-A (capitals and small
// letters alike) that share one plain letter.
struct AccentRun {
    char32_t first, last, plain;
};
// 0xC7, 0xD1 and 0xDC are left out on purpose, so Ç, Ñ and Ü match no run. The Extended-A runs
// cover both cases because ToUpperLetter leaves those letters alone. 0x178 is there for ÿ, which
// is capitalised to it.
constexpr AccentRun kAccentRuns[] = {
    {0xC0, 0xC5, U'A'},   {0xC8, 0xCB, U'E'},   {0xCC, 0xCF, U'I'},   {0xD2, 0xD6, U'O'},
    {0xD8, 0xD8, U'O'},   {0xD9, 0xDB, U'U'},   {0xDD, 0xDD, U'Y'},   {0x100, 0x105, U'A'},
    {0x106, 0x10D, U'C'}, {0x10E, 0x111, U'D'}, {0x112, 0x11B, U'E'}, {0x11C, 0x123, U'G'},
    {0x124, 0x127, U'H'}, {0x128, 0x131, U'I'}, {0x134, 0x135, U'J'}, {0x136, 0x137, U'K'},
    {0x139, 0x142, U'L'}, {0x143, 0x148, U'N'}, {0x14C, 0x151, U'O'}, {0x154, 0x159, U'R'},
    {0x15A, 0x161, U'S'}, {0x162, 0x167, U'T'}, {0x168, 0x173, U'U'}, {0x174, 0x175, U'W'},
    {0x176, 0x178, U'Y'}, {0x179, 0x17E, U'Z'},
};

}  // namespace

// é (0xE9) becomes É (0xC9), falls in the run 0xC8 to 0xCB and gives E.
char32_t UnaccentedLetter(char32_t letter) {
    const char32_t capital = ToUpperLetter(letter);
    for (const AccentRun& run : kAccentRuns)
        if (capital >= run.first && capital <= run.last) return run.plain;
    return capital;
}

}  // namespace engine
