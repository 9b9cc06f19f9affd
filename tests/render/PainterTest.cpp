#include <gtest/gtest.h>

#include "engine/pictures/Bitmap.h"
#include "engine/pictures/Painter.h"

using namespace engine;

namespace {

const Color kRed{1, 0, 0, 1};

TEST(Painter, CircleIsSolidInsideClearOutsideAndSoftAtItsEdge) {
    Bitmap b(64, 64);
    Painter(b).FillCircle({32, 32}, 20.5f, kRed);
    EXPECT_EQ(b.At(32, 32), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(b.At(2, 2).a, 0);
    EXPECT_EQ(b.At(32, 60).a, 0);
    // The pixel straddling the rim is partly covered.
    std::uint8_t edge = b.At(52, 32).a;
    EXPECT_GT(edge, 40);
    EXPECT_LT(edge, 215);
}

TEST(Painter, EvenOddLeavesTheInnerContourAsAHole) {
    Bitmap b(64, 64);
    Painter(b).FillRing({32, 32}, 28, 14, kRed);
    EXPECT_EQ(b.At(32, 32).a, 0);
    EXPECT_EQ(b.At(32, 11).a, 255);
}

TEST(Painter, ShapesFilledTogetherMakeTheirUnion) {
    Bitmap together(40, 20), apart(40, 20);
    Color half{0, 0, 1, 0.5f};
    Painter(together).Fill({Painter::Rect(0, 0, 30, 20), Painter::Rect(10, 0, 30, 20)}, half);
    Painter p(apart);
    p.FillRect(0, 0, 30, 20, half);
    p.FillRect(10, 0, 30, 20, half);
    p.Flush();
    // Where they overlap, one fill blends once, two fills blend twice.
    EXPECT_EQ(together.At(20, 10).a, together.At(5, 10).a);
    EXPECT_GT(apart.At(20, 10).a, apart.At(5, 10).a);
}

TEST(Painter, ShapesPartlyOutsideTheBitmapAreCut) {
    Bitmap b(16, 16);
    Painter p(b);
    p.FillRect(-100, -100, 108, 300, kRed);
    p.Line({-50, 30}, {50, -30}, 4, kRed);
    p.Flush();
    EXPECT_EQ(b.At(0, 15).a, 255);
    EXPECT_EQ(b.At(15, 15).a, 0);
}

TEST(Painter, ClipsNestAndEndWithTheirPop) {
    Bitmap b(40, 10);
    {
        Painter p(b);
        p.PushClip(Painter::Rect(0, 0, 20, 10));
        p.PushClip(Painter::Rect(10, 0, 20, 10));
        p.FillRect(0, 0, 40, 10, kRed);  // only 10..20 is inside both
        p.PopClip();
        p.PopClip();
        p.PopClip();  // one too many is ignored
        p.FillRect(35, 0, 5, 10, kRed);
    }
    EXPECT_EQ(b.At(5, 5).a, 0);
    EXPECT_EQ(b.At(15, 5).a, 255);
    EXPECT_EQ(b.At(25, 5).a, 0);
    EXPECT_EQ(b.At(37, 5).a, 255);
}

// Told its bitmap is fresh, a painter skips reading it in and draws the same.
TEST(Painter, OnAFreshBitmapDrawsWhatAnyPainterDraws) {
    Bitmap told(24, 24), looked(24, 24);
    auto draw = [](Painter& p) {
        p.FillRect(2, 2, 20, 10, Color{0, 0.5f, 1, 0.75f});
        p.FillCircle({12, 14}, 7.5f, kRed);
    };
    {
        Painter p(told, Painter::Fresh{});
        draw(p);
    }
    {
        Painter p(looked);
        draw(p);
    }
    EXPECT_EQ(told.Bytes(), looked.Bytes());
    EXPECT_EQ(told.At(12, 14), (Rgba8{255, 0, 0, 255}));
}

TEST(Painter, ClippedDrawingBlendsOverWhatIsBelowEvenIfTheClipIsLeftOpen) {
    Bitmap b(40, 40);
    {
        Painter p(b);
        p.FillRect(0, 0, 40, 40, Color{0, 0, 1, 1});
        p.PushClip(Painter::Ellipse({20, 20}, 14.5f, 14.5f));
        p.FillRect(0, 0, 40, 40, Color{1, 0, 0, 0.5f});
    }
    Rgba8 centre = b.At(20, 20);
    EXPECT_NEAR(centre.r, 128, 2);
    EXPECT_NEAR(centre.b, 127, 2);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(b.At(1, 1), (Rgba8{0, 0, 255, 255}));
    // The clip's rim is soft: part red, part blue.
    Rgba8 rim = b.At(34, 20);
    EXPECT_GT(rim.r, 5);
    EXPECT_LT(rim.r, 125);
}

TEST(Painter, KeepsWhatTheBitmapHeldAndItsStraightColours) {
    Bitmap b(4, 4);
    b.Set(0, 0, {10, 200, 30, 128});
    {
        Painter p(b);
        p.FillRect(2, 2, 2, 2, Color{0.2f, 0.4f, 0.6f, 0.5f});
    }
    Rgba8 kept = b.At(0, 0);
    EXPECT_NEAR(kept.g, 200, 2);
    EXPECT_EQ(kept.a, 128);
    Rgba8 painted = b.At(3, 3);
    EXPECT_NEAR(painted.r, 51, 2);
    EXPECT_NEAR(painted.b, 153, 2);
    EXPECT_NEAR(painted.a, 128, 1);
}

// A bitmap that holds one byte that is not 0 is copied in, wherever that
// byte lies (3 x 3 pixels are 36 bytes: four whole words of eight and a tail
// of four), and stays through a drawing elsewhere.
TEST(Painter, KeepsASingleHeldByteAtEveryPlace) {
    for (int at = 0; at < 9; ++at) {
        const int other = at == 0 ? 8 : 0;
        Bitmap b(3, 3);
        b.Set(at % 3, at / 3, {0, 0, 0, 255});
        {
            Painter p(b);
            p.FillRect(static_cast<float>(other % 3), static_cast<float>(other / 3), 1, 1, kRed);
        }
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(b.At(i % 3, i / 3).a, i == at || i == other ? 255 : 0)
                << "held at " << at << ", read at " << i;
    }
}

// Stripes at 45 degrees, `period` apart and `band` wide, over the whole
// bitmap: moved down by a whole number of periods they cover the same pixels.
std::vector<Painter::Contour> Stripes(float w, float h, float period, float band) {
    std::vector<Painter::Contour> stripes;
    for (float x = -h; x < w + period; x += period)
        stripes.push_back({{x, 0}, {x + band, 0}, {x + band + h, h}, {x + h, h}});
    return stripes;
}

// Drawn band by band, a repeating shape gives the very bytes one fill gives:
// over an opaque ground and a translucent one, with a last band cut short by
// the bitmap's foot, on a clear bitmap, inside a clip (where it is a plain
// fill) and where the band is the whole bitmap.
TEST(Painter, ARepeatingShapeFilledBandByBandIsTheSameToTheByte) {
    struct Case {
        const char* what;
        int w, h;
        float period, band;
        int rows;
        float groundAlpha;
        bool clipped;
    };
    const Case cases[] = {
        {"the ground's own stripes", 108, 195, 15, 4, 15, 1, false},
        {"a last band of one row", 60, 46, 15, 4, 15, 1, false},
        {"a last band one row short", 60, 44, 15, 4, 15, 1, false},
        {"two periods of 7.5 rows", 54, 97, 7.5f, 2, 15, 1, false},
        {"over a translucent ground", 60, 61, 15, 4, 15, 0.5f, false},
        {"on a clear bitmap", 60, 61, 15, 4, 15, 0, false},
        {"inside a clip", 60, 61, 15, 4, 15, 1, true},
        {"a band as tall as the bitmap", 30, 30, 15, 4, 30, 1, false},
    };
    const Color stripe{1, 1, 1, 0.025f}, strong{1, 0.5f, 0, 0.6f};
    for (const Case& c : cases)
        for (Color color : {stripe, strong}) {
            std::vector<Painter::Contour> shape = Stripes(c.w, c.h, c.period, c.band);
            auto draw = [&](bool banded) {
                Bitmap b(c.w, c.h);
                Painter p(b);
                if (c.groundAlpha > 0)
                    p.FillRect(0, 0, c.w, c.h,
                               Paint::Vertical({0.1f, 0.4f, 0.2f, c.groundAlpha},
                                               {0, 0.2f, 0.1f, c.groundAlpha}, 0, c.h));
                if (c.clipped) p.PushClip(Painter::Ellipse({c.w / 2.0f, c.h / 2.0f}, 25, 20));
                if (banded)
                    p.FillRepeatingRows(shape, color, c.rows);
                else
                    p.Fill(shape, color);
                if (c.clipped) p.PopClip();
                p.Flush();
                return b;
            };
            Bitmap once = draw(false), banded = draw(true);
            EXPECT_EQ(once.Bytes(), banded.Bytes()) << c.what << ", alpha " << color.a;
            // The stripes are there at all: a pixel of the ground differs.
            Bitmap bare(c.w, c.h);
            Painter(bare).FillRect(0, 0, c.w, c.h,
                                   Paint::Vertical({0.1f, 0.4f, 0.2f, c.groundAlpha},
                                                   {0, 0.2f, 0.1f, c.groundAlpha}, 0, c.h));
            EXPECT_NE(bare.Bytes(), banded.Bytes()) << c.what;
        }
}

// A band taken from the wrong rows shows: the stripes moved down by one row
// are not the stripes.
TEST(Painter, ABandOfTheWrongHeightIsNotTheShape) {
    std::vector<Painter::Contour> shape = Stripes(60, 61, 15, 4);
    Bitmap once(60, 61), banded(60, 61);
    Painter(once).Fill(shape, Color{1, 1, 1, 0.5f});
    Painter(banded).FillRepeatingRows(shape, Color{1, 1, 1, 0.5f}, 14);
    EXPECT_NE(once.Bytes(), banded.Bytes());
}

TEST(Painter, GradientsRunFromTheirFirstColourToTheirLast) {
    Bitmap b(100, 100);
    {
        Painter p(b);
        p.FillRect(0, 0, 100, 50, Paint::Linear({1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0}, {100, 0}));
        p.FillRect(0, 50, 100, 50, Paint::Radial({1, 1, 1, 1}, {0, 0, 0, 1}, {50, 75}, 40));
    }
    EXPECT_GT(b.At(2, 20).r, 240);
    EXPECT_GT(b.At(97, 20).b, 240);
    EXPECT_GT(b.At(50, 75).g, 240);
    EXPECT_LT(b.At(95, 98).g, 15);
}

TEST(Bitmap, BlendOverTransparentKeepsTheColour) {
    Bitmap b(1, 1);
    b.Blend(0, 0, {0.2f, 0.4f, 0.6f, 1}, 0.5f);
    Rgba8 p = b.At(0, 0);
    EXPECT_EQ(p.r, 51);
    EXPECT_EQ(p.g, 102);
    EXPECT_EQ(p.b, 153);
    EXPECT_EQ(p.a, 128);
}

TEST(Bitmap, HalvingWeighsByAlphaSoEdgesDoNotDarken) {
    Bitmap b(2, 2);
    b.Set(0, 0, {255, 255, 255, 255});
    Bitmap half = b.Halved();
    ASSERT_EQ(half.Width(), 1);
    EXPECT_EQ(half.At(0, 0), (Rgba8{255, 255, 255, 64}));
    Bitmap odd(3, 3);
    EXPECT_EQ(odd.Halved().Width(), 2);
}

TEST(Bitmap, BleedingColoursOnlyInvisiblePixels) {
    Bitmap b(3, 1);
    b.Set(0, 0, {200, 10, 10, 255});
    b.BleedEdges();
    EXPECT_EQ(b.At(1, 0), (Rgba8{200, 10, 10, 0}));
    EXPECT_EQ(b.At(2, 0), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(b.At(0, 0), (Rgba8{200, 10, 10, 255}));
}

// An opaque bitmap is left as it is; one clear pixel, first, in the middle
// or last, takes its visible neighbours' colour.
TEST(Bitmap, BleedingFindsAClearPixelWhereverItIs) {
    const Rgba8 red{200, 10, 10, 255};
    for (int clear : {-1, 0, 1, 2}) {
        Bitmap b(3, 1);
        for (int x = 0; x < 3; ++x)
            b.Set(x, 0, x == clear ? Rgba8{} : red);
        b.BleedEdges();
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(b.At(x, 0), x == clear ? (Rgba8{200, 10, 10, 0}) : red)
                << "clear " << clear << ", pixel " << x;
    }
}

TEST(Bitmap, ReadsAndWritesOutsideAreIgnored) {
    Bitmap b(2, 2);
    b.Set(-1, 0, {1, 2, 3, 4});
    b.Set(0, 2, {1, 2, 3, 4});
    b.Blend(5, 5, kRed, 1);
    EXPECT_EQ(b.At(-1, 0), Rgba8{});
    for (auto byte : b.Bytes())
        EXPECT_EQ(byte, 0);
}

}  // namespace
