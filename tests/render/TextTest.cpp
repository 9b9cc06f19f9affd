#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/render/EmojiRuns.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlBitmaps.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

// Every code point 10 units wide, lines 20 high.
class FixedMeasure : public TextMeasure {
public:
    // Counts decoded code points, not bytes: "Müller" is 60 units wide and just fits a 60-unit
    // box, where its seven bytes would make 70.
    float Width(std::string_view utf8) const override { return 10.0f * DecodeUtf8(utf8).size(); }
    float LineHeight() const override { return 20; }
};

struct LayoutCase {
    const char* text;
    float width, height;
    bool wrap;
    std::vector<std::string> lines;
    // Tells whether the scale ends below 1, not by how much. "one two three four" takes three
    // lines, 60 units, at full size in a box 80 by 40; at 0.8 "three four" fits the width and two
    // lines stand 32 high.
    bool shrunk;
};

TEST(TextLayout, BreaksAndShrinksToFitTheBox) {
    const LayoutCase cases[] = {
        {"short", 100, 40, true, {"short"}, false},
        {"one two three", 100, 100, true, {"one two", "three"}, false},
        {"one\ntwo", 200, 100, true, {"one", "two"}, false},
        {"one\n\ntwo", 200, 100, true, {"one", "", "two"}, false},
        {"  spaced   out  ", 200, 40, true, {"spaced out"}, false},
        {"Ñandú Müller", 60, 40, true, {"Ñandú", "Müller"}, false},
        // A non-breaking space never breaks: French "?" stays on its word,
        // the line shrinks instead.
        {"ab\u00a0? cd", 30, 100, true, {"ab\u00a0?", "cd"}, true},
        // Too tall when wrapped: it shrinks until it fits on fewer lines.
        {"one two three four", 80, 40, true, {"one two", "three four"}, true},
        // Without wrapping a long line shrinks to the width.
        {"abcdefghijklmnopqrst", 100, 40, false, {"abcdefghijklmnopqrst"}, true},
    };
    FixedMeasure measure;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The smallest scale, 0.1, lies well below what these cases need, so each must end up
        // fitting.
        TextLines laid = LayOutText(c.text, measure, c.width, c.height, c.wrap, 0.1f);
        EXPECT_EQ(laid.lines, c.lines);
        EXPECT_EQ(laid.scale < 1, c.shrunk);
        EXPECT_TRUE(laid.fits);
        // Lines are measured at full size, so widths and heights are multiplied by the scale
        // before they are held against the box.
        for (const std::string& line : laid.lines)
            EXPECT_LE(measure.Width(line) * laid.scale, c.width);
        EXPECT_LE(laid.lines.size() * 20 * laid.scale, c.height);
    }
}

TEST(TextLayout, ShrinkingStopsAtTheSmallestScale) {
    FixedMeasure measure;
    // The 26 letters take 260 units, still 65 at the smallest scale, against a box of 10. Wrapping
    // is on, but a word without a space stays on one line.
    TextLines laid = LayOutText("abcdefghijklmnopqrstuvwxyz", measure, 10, 10, true, 0.25f);
    EXPECT_FLOAT_EQ(laid.scale, 0.25f);
    EXPECT_FALSE(laid.fits);
    EXPECT_EQ(laid.lines.size(), 1u);
}

TEST(TextLayout, ShrinkingKeepsTheLargestScaleThatFits) {
    FixedMeasure measure;
    // 20 letters need 200 units; at half size they fit 100 exactly.
    TextLines laid = LayOutText("abcdefghijklmnopqrst", measure, 100, 100, false, 0.1f);
    EXPECT_NEAR(laid.scale, 0.5f, 0.01f);
}

// The expected runs, joined in order, give back the text; the flag of a run is true for emoji.
struct RunCase {
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
};

// Neighbouring emoji share a run, as the two flags do. Variation selectors override a symbol's
// default: U+FE0F turns the plain heart into emoji, U+FE0E turns the ball into plain text. Digits
// stay plain unless they begin a keycap sequence.
TEST(EmojiRuns, KeepWholeSequencesTogether) {
    const RunCase cases[] = {
        {"plain", "Hola", {{"Hola", false}}},
        {"ball", "\u26bd", {{"\u26bd", true}}},
        {"mixed", "Gol \u26bd!", {{"Gol ", false}, {"\u26bd", true}, {"!", false}}},
        {"flags",
         "\U0001F1EA\U0001F1F8\U0001F1E6\U0001F1F7",
         {{"\U0001F1EA\U0001F1F8\U0001F1E6\U0001F1F7", true}}},
        {"england",
         "x\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F",
         {{"x", false},
          {"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", true}}},
        {"keycap", "1\uFE0F\u20E3 2", {{"1\uFE0F\u20E3", true}, {" 2", false}}},
        {"digits", "2010", {{"2010", false}}},
        {"family",
         "\U0001F468\u200D\U0001F469\u200D\U0001F467",
         {{"\U0001F468\u200D\U0001F469\u200D\U0001F467", true}}},
        {"skin tone", "\U0001F44D\U0001F3FD ok", {{"\U0001F44D\U0001F3FD", true}, {" ok", false}}},
        {"text symbol", "\u00A9 \u2665", {{"\u00A9 \u2665", false}}},
        {"asked for", "\u2665\uFE0F", {{"\u2665\uFE0F", true}}},
        {"text selector", "\u26bd\uFE0E", {{"\u26bd\uFE0E", false}}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitEmojiRuns(c.text), c.runs);
    }
}

}  // namespace

TEST(PictureMarks, AnOptionalWordIsJudgedInCanvasUnitsAtEveryPixelDensity) {
    // 32 canvas units is the smallest word kept, however many pixels a unit
    // takes: 12 on a phone showing the canvas 400 pixels wide, 32 on a
    // browser that draws a 412-pixel-wide phone page at 2.625 device pixels
    // to the CSS pixel (1081 pixels for 1080 units).
    struct Case {
        float pixelsPerUnit;
        // 32 times the density, rounded to the nearest pixel: 11.85 gives 12, and 32.04 gives 32,
        // not 33.
        int smallestPixels;
    };
    const Case cases[] = {{400.0f / 1080.0f, 12}, {1.0f, 32}, {1081.5f / 1080.0f, 32}, {2.0f, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerUnit);
        SetMarkPixelsPerUnit(c.pixelsPerUnit);
        EXPECT_EQ(MinLegibleMarkPixels(), c.smallestPixels);
        TextMark mark;
        mark.text = "ACM";
        mark.optional = true;
        // The box is wide enough for its height alone to set the size.
        mark.box = {0, 0, 400, static_cast<float>(c.smallestPixels)};
        EXPECT_EQ(MarkTextSize(mark, Fonts::Shared()), c.smallestPixels);
        mark.box.height = static_cast<float>(c.smallestPixels - 1);
        EXPECT_EQ(MarkTextSize(mark, Fonts::Shared()), 0) << "one pixel short is left out";
        // In the same box, a word that is not optional is drawn below the smallest size instead of
        // being dropped.
        mark.optional = false;
        EXPECT_EQ(MarkTextSize(mark, Fonts::Shared()), c.smallestPixels - 1);
    }
    // The density outlives the test, so the last case's 2.0 must not carry over into whatever runs
    // next.
    SetMarkPixelsPerUnit(400.0f / 1080.0f);
}
