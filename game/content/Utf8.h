#pragma once
// UTF-8 helpers for content text: a letter of an answer is one code point,
// never a byte.
#include <string>
#include <string_view>

namespace crossbar {

// The code points of the text; a byte that does not start a well-formed
// sequence becomes U+FFFD, so a count never trusts a broken sequence.
std::u32string DecodeUtf8(std::string_view text);

// The code point as UTF-8.
std::string EncodeUtf8(char32_t letter);

// The text without its first code point (empty text stays empty).
std::string_view DropFirstLetter(std::string_view text);

}  // namespace crossbar
