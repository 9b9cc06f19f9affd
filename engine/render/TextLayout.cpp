/*
 * Fits text into a box by trying scales and wrapping anew at each one. Split measures every word
 * once at the reference size, Wrap breaks the words into lines for a given width, and LayOutText
 * searches for the scale. Shrinking the text is treated as widening the box, so the fonts are not
 * measured again during the search.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

struct Word {
    std::string text;
    float width;
};

struct Paragraph {
    std::vector<Word> words;
};

// Starts with one paragraph, so empty text still yields one empty line, and "a\n\nb" yields three
// paragraphs with a wordless one between. Runs of spaces collapse, and dropping '\r' makes "\r\n"
// a single break.
std::vector<Paragraph> Split(std::string_view text, const TextMeasure& measure) {
    std::vector<Paragraph> paragraphs(1);
    std::string word;
    auto endWord = [&] {
        if (word.empty()) return;
        paragraphs.back().words.push_back({word, measure.Width(word)});
        word.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            endWord();
            paragraphs.emplace_back();
        } else if (c == ' ' || c == '\t') {
            endWord();
        } else if (c != '\r') {
            word.push_back(c);
        }
    }
    endWord();
    return paragraphs;
}

struct Wrapped {
    std::vector<std::string> lines;
    float widest = 0;
};

// Greedy breaking at `width` (reference units; no limit when not wrapping).
Wrapped Wrap(const std::vector<Paragraph>& paragraphs, float space, float width, bool wrap) {
    Wrapped out;
    for (const Paragraph& p : paragraphs) {
        std::string line;
        float lineWidth = 0;
        for (const Word& w : p.words) {
            float with = line.empty() ? w.width : lineWidth + space + w.width;
            // A first word is accepted whatever its width, since words are not split; it then
            // shows in `widest` and makes the scale fail. With width 100, space 5 and words of 40,
            // 50 and 30, the lines measure 95 and 30.
            if (!line.empty() && wrap && with > width) {
                out.widest = std::max(out.widest, lineWidth);
                out.lines.push_back(line);
                line = w.text;
                lineWidth = w.width;
            } else {
                line += (line.empty() ? "" : " ") + w.text;
                lineWidth = with;
            }
        }
        out.widest = std::max(out.widest, lineWidth);
        out.lines.push_back(line);
    }
    return out;
}

}  // namespace

TextLines LayOutText(std::string_view text, const TextMeasure& measure, float boxWidth,
                     float boxHeight, bool wrap, float minScale) {
    std::vector<Paragraph> paragraphs = Split(text, measure);
    float space = measure.Width(" ");
    float lineHeight = measure.LineHeight();
    // Staying above zero keeps the division by the scale defined and lets best == 0 mean that
    // nothing has fitted yet.
    minScale = std::clamp(minScale, 0.01f, 1.0f);
    // At scale f the box is boxWidth / f reference units wide.
    auto attempt = [&](float f, Wrapped& result) {
        result = Wrap(paragraphs, space, boxWidth / f, wrap);
        float height = result.lines.size() * lineHeight * f;
        return result.widest * f <= boxWidth && height <= boxHeight;
    };
    TextLines out;
    Wrapped wrapped;
    if (attempt(1, wrapped)) {
        out.lines = std::move(wrapped.lines);
        return out;
    }
    // Fitting is not strictly monotonic in the scale (a break can move), so
    // the search keeps the largest scale seen to fit.
    float lo = minScale, hi = 1, best = 0;
    Wrapped bestLines;
    // Fourteen halvings narrow the range to 1/16384 of its start. From 0.2 to 1 the first try is
    // 0.6, then 0.8 if it fitted or 0.4 if not.
    for (int i = 0; i < 14; ++i) {
        float mid = (lo + hi) / 2;
        if (attempt(mid, wrapped)) {
            best = mid;
            bestLines = wrapped;
            lo = mid;
        } else {
            hi = mid;
        }
    }
    // The midpoints come close to minScale without trying it, so it gets its own attempt. Its
    // lines are returned even when they overflow, with `fits` false.
    if (best == 0) {
        out.fits = attempt(minScale, wrapped);
        best = minScale;
        bestLines = wrapped;
    }
    out.scale = best;
    out.lines = std::move(bestLines.lines);
    return out;
}

}  // namespace engine
