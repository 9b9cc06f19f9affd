/*
 * Feeds a table of colour texts to ParseHtmlColor and compares the returned flag and all four
 * channels for each row. Refused texts are checked as closely as accepted ones, because the output
 * must be overwritten in both cases.
 */
#include <gtest/gtest.h>

#include "engine/core/HtmlColor.h"

using engine::Color;
using engine::ParseHtmlColor;

namespace {

struct ColorCase {
    const char* text;
    bool ok;
    Color expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class HtmlColorParse : public testing::TestWithParam<ColorCase> {};

TEST_P(HtmlColorParse, GivesTheColourAndTheFlag) {
    const ColorCase& c = GetParam();
    // No row expects 0.5 in any channel, so a channel that the parser fails to set shows up as a
    // mismatch.
    Color out{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(ParseHtmlColor(c.text, out), c.ok) << c.text;
    EXPECT_FLOAT_EQ(out.r, c.expected.r) << c.text;
    EXPECT_FLOAT_EQ(out.g, c.expected.g) << c.text;
    EXPECT_FLOAT_EQ(out.b, c.expected.b) << c.text;
    EXPECT_FLOAT_EQ(out.a, c.expected.a) << c.text;
}

// "#00000000" gives these same channels with a true flag, so callers can tell a refused text from
// transparent black only by the flag.
constexpr Color kNone{0, 0, 0, 0};

// Three, four, six or eight hex digits are accepted, and five, seven or nine are not. Short forms
// double each digit: A becomes AA, 10 * 16 + 10 = 170, and 8 becomes 88, which is 136. Without
// alpha digits the colour is opaque. Names match whole and in any case, so "Navy" passes and
// "reddish" does not. "#+FD545" has the right length, but a sign, which many number parsers
// accept, is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, HtmlColorParse,
    testing::Values(ColorCase{"#FFD545", true, {1, 213 / 255.f, 69 / 255.f, 1}},
                    ColorCase{"#ffd545", true, {1, 213 / 255.f, 69 / 255.f, 1}},
                    ColorCase{"#FFD54580", true, {1, 213 / 255.f, 69 / 255.f, 128 / 255.f}},
                    ColorCase{"#F0A", true, {1, 0, 170 / 255.f, 1}},
                    ColorCase{"#F0A8", true, {1, 0, 170 / 255.f, 136 / 255.f}},
                    ColorCase{"#00000000", true, {0, 0, 0, 0}},
                    ColorCase{"red", true, {1, 0, 0, 1}},
                    ColorCase{"Navy", true, {0, 0, 128 / 255.f, 1}},
                    ColorCase{"darkblue", true, {0, 0, 160 / 255.f, 1}},
                    ColorCase{"lightblue", true, {173 / 255.f, 216 / 255.f, 230 / 255.f, 1}},
                    ColorCase{"grey", true, {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
                    ColorCase{"gray", true, {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
                    ColorCase{"orange", true, {1, 165 / 255.f, 0, 1}},
                    ColorCase{"magenta", true, {1, 0, 1, 1}},
                    // Everything below is refused and reads as transparent black.
                    ColorCase{"", false, kNone}, ColorCase{"#", false, kNone},
                    ColorCase{"FFD545", false, kNone}, ColorCase{"#FFD54", false, kNone},
                    ColorCase{"#FFD5456", false, kNone}, ColorCase{"#FFD545FF0", false, kNone},
                    ColorCase{"#GGGGGG", false, kNone}, ColorCase{" #FFD545", false, kNone},
                    ColorCase{"#FFD545 ", false, kNone}, ColorCase{"#+FD545", false, kNone},
                    ColorCase{"reddish", false, kNone}, ColorCase{"rgb(1,2,3)", false, kNone}));

}  // namespace
