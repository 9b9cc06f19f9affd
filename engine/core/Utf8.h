#pragma once
// UTF-8 to code points and back. A letter is one code point; bytes that are
// not valid UTF-8 each become U+FFFD, so no text can make a reader run past
// its end.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);
// The text without its first code point (empty text stays empty; a broken
// first sequence drops one byte).
std::string_view DropFirstLetter(std::string_view text);
// The capital of a Latin letter (a..z and the accented letters of Latin-1,
// so ñ, ü and ç give Ñ, Ü and Ç); any other code point as it is.
char32_t ToUpperLetter(char32_t letter);
// The capital a Latin letter has without its accent (é, É and ě give E; ø
// gives O), for a board that writes its letters plain. Ñ, Ü and Ç are letters
// of their own and stay as they are (in capitals); any other code point is
// returned as ToUpperLetter gives it.
char32_t UnaccentedLetter(char32_t letter);

}  // namespace engine
