#pragma once
// Byte sequences at the edges of UTF-8 and what a reader makes of them: every
// bound of the encoding (the first and last code point of each length, the
// surrogates, the last code point) is met from both sides. The decoder reads
// each bad byte as U+FFFD; the strict readers refuse any text with one.
#include <string>
#include <vector>

namespace utf8_test {

struct Utf8Case {
    const char* what;
    std::string bytes;
    std::u32string decoded;
    bool valid() const { return decoded.find(U'\uFFFD') == std::u32string::npos; }
};

inline std::vector<Utf8Case> Utf8Cases() {
    return {
        {"plain text",
         "ESPA\xC3\x91"
         "A",
         U"ESPAÑA"},
        {"the last one-byte point", "\x7F", U"\x7F"},
        {"the first two-byte point", "\xC2\x80", U"\u0080"},
        {"an overlong two-byte form", "\xC1\xBF", U"\uFFFD\uFFFD"},
        {"an overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"the last two-byte point", "\xDF\xBF", U"\u07FF"},
        {"the first three-byte point", "\xE0\xA0\x80", U"\u0800"},
        {"an overlong three-byte form", "\xE0\x9F\xBF", U"\uFFFD\uFFFD\uFFFD"},
        {"the point before the surrogates", "\xED\x9F\xBF", U"\uD7FF"},
        {"the first surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"the last surrogate", "\xED\xBF\xBF", U"\uFFFD\uFFFD\uFFFD"},
        {"the point after the surrogates", "\xEE\x80\x80", U"\uE000"},
        {"the last three-byte point", "\xEF\xBF\xBF", U"\uFFFF"},
        {"the first four-byte point", "\xF0\x90\x80\x80", U"\U00010000"},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"the last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"past the last code point", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a five-byte lead", "\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a lead cut off by the end", "a\xC3", U"a\uFFFD"},
        {"a three-byte form cut short", "\xE2\x82", U"\uFFFD\uFFFD"},
        {"a stray continuation byte", "\x80z", U"\uFFFDz"},
        {"a lead followed by no continuation", "\xC3z", U"\uFFFDz"},
    };
}

}  // namespace utf8_test
