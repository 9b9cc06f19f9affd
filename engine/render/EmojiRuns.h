#pragma once
// Splits text into runs drawn with the text font and runs drawn with the
// colour emoji font. An emoji run keeps whole sequences together: flags (two
// regional indicators, or a black flag with tag letters), keycaps, skin tones,
// variation selectors and sequences joined by zero-width joiners.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;  // UTF-8
    bool emoji = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> SplitEmojiRuns(std::string_view text);
// Whether the code point is shown as a colour emoji on its own (without a
// variation selector asking for it).
bool IsEmojiPresentation(char32_t cp);

}  // namespace engine
