/*
 * Cuts UTF-8 text into alternating text and emoji runs, working on decoded code points.
 * SplitEmojiRuns walks the string: StartsEmoji decides from a code point and up to two after it
 * whether a sequence begins, and EndOfSequence finds where it stops. Neighbouring parts of the
 * same kind are joined into one run, so the runs in order hold all the decoded text.
 */
#include "engine/render/EmojiRuns.h"

#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kZwj = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kTextSelector = 0xFE0E;
constexpr char32_t kKeycap = 0x20E3;

// The code points below U+1F000 that are drawn as emoji by default.
constexpr char32_t kPresentationBmp[] = {
    0x231A, 0x231B, 0x23E9, 0x23EA, 0x23EB, 0x23EC, 0x23F0, 0x23F3, 0x25FD, 0x25FE, 0x2614, 0x2615,
    0x2648, 0x2649, 0x264A, 0x264B, 0x264C, 0x264D, 0x264E, 0x264F, 0x2650, 0x2651, 0x2652, 0x2653,
    0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD, 0x26BE, 0x26C4, 0x26C5, 0x26CE, 0x26D4, 0x26EA,
    0x26F2, 0x26F3, 0x26F5, 0x26FA, 0x26FD, 0x2705, 0x270A, 0x270B, 0x2728, 0x274C, 0x274E, 0x2753,
    0x2754, 0x2755, 0x2757, 0x2795, 0x2796, 0x2797, 0x27B0, 0x27BF, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55,
};

bool IsModifier(char32_t cp) {
    return cp >= 0x1F3FB && cp <= 0x1F3FF;
}
// Tag characters follow a black flag to spell out its region.
bool IsTag(char32_t cp) {
    return cp >= 0xE0020 && cp <= 0xE007F;
}
// Ordinary text characters, so they count as emoji only with the keycap mark behind them.
bool IsKeycapBase(char32_t cp) {
    return (cp >= '0' && cp <= '9') || cp == '#' || cp == '*';
}
// Symbols that become emoji when a variation selector asks for it.
bool MayBeEmoji(char32_t cp) {
    // The range is broad, but it only matters when an emoji selector follows.
    return cp == 0xA9 || cp == 0xAE || (cp >= 0x2000 && cp <= 0x2BFF) || cp == 0x3030 ||
           cp == 0x303D || cp == 0x3297 || cp == 0x3299;
}

// Whether an emoji sequence starts at i; how it continues is decided after.
bool StartsEmoji(const std::u32string& s, std::size_t i) {
    char32_t cp = s[i];
    // Zero at the end of the text matches none of the tests below.
    char32_t next = i + 1 < s.size() ? s[i + 1] : 0;
    // Tested first, so a text selector overrules even a default emoji.
    if (next == kTextSelector) return false;
    if (IsKeycapBase(cp))
        return next == kKeycap ||
               (next == kEmojiSelector && i + 2 < s.size() && s[i + 2] == kKeycap);
    if (IsEmojiPresentation(cp)) return true;
    return MayBeEmoji(cp) && next == kEmojiSelector;
}

// Index just past the emoji sequence that starts at i.
std::size_t EndOfSequence(const std::u32string& s, std::size_t i) {
    // Of three indicators in a row, the first two make a flag and the third starts a sequence of
    // its own.
    bool regional = s[i] >= 0x1F1E6 && s[i] <= 0x1F1FF;
    ++i;
    // A flag is exactly two regional indicators.
    if (regional && i < s.size() && s[i] >= 0x1F1E6 && s[i] <= 0x1F1FF) return i + 1;
    while (i < s.size()) {
        char32_t cp = s[i];
        if (cp == kEmojiSelector || cp == kKeycap || IsModifier(cp) || IsTag(cp)) {
            ++i;
        } else if (cp == kZwj && i + 1 < s.size()) {
            // Takes the joiner and whatever it joins: for person, joiner, person, joiner, child, i
            // goes 1, 3, 5. A joiner that ends the text is left out of the sequence.
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

}  // namespace

bool IsEmojiPresentation(char32_t cp) {
    // The whole block counts as emoji, lone skin tones and regional indicators included.
    if (cp >= 0x1F000 && cp <= 0x1FAFF) return true;
    for (char32_t p : kPresentationBmp)
        if (p == cp) return true;
    return false;
}

std::vector<TextRun> SplitEmojiRuns(std::string_view text) {
    std::u32string s = DecodeUtf8(text);
    std::vector<TextRun> runs;
    auto append = [&](std::u32string_view part, bool emoji) {
        if (part.empty()) return;
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back({"", emoji});
        runs.back().text += EncodeUtf8(part);
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (StartsEmoji(s, i)) {
            // Always past i, since the first code point is taken unconditionally, so the loop
            // ends.
            std::size_t end = EndOfSequence(s, i);
            append(std::u32string_view(s).substr(i, end - i), true);
            i = end;
        } else {
            append(std::u32string_view(s).substr(i, 1), false);
            ++i;
        }
    }
    return runs;
}

}  // namespace engine
