#pragma once
// UTF-8 to code points and back. A letter is one code point; bytes that are
// not valid UTF-8 each become U+FFFD, so no text can make a reader run past
// its end.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
