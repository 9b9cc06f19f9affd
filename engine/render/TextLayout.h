#pragma once
// Breaks a label's text into lines that fit its rectangle: wrapped at spaces
// to the width (when wrapping), and shrunk as a whole when the lines do not
// fit, down to a smallest scale. Explicit line breaks always break. The
// measuring is given, so the breaking rules are tested without fonts.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Widths and line height of text at one reference size.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float Width(std::string_view utf8) const = 0;
    virtual float LineHeight() const = 0;
};

struct TextLines {
    // The size to draw at, as a fraction of the reference size.
    float scale = 1;
    std::vector<std::string> lines;
    bool fits = true;  // false when even the smallest scale overflows
};

// boxWidth and boxHeight are in the measure's units at the reference size.
TextLines LayOutText(std::string_view text, const TextMeasure& measure, float boxWidth,
                     float boxHeight, bool wrap, float minScale);

}  // namespace engine
