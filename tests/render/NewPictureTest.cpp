#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/pictures/Painter.h"
#include "engine/pictures/PictureRecipes.h"

using namespace engine;

namespace {

using Draw = std::function<void(Painter&, float w, float h)>;

// The same drawing on a bitmap made clear first, as pictures used to be made.
Bitmap OnClear(int w, int h, const Draw& draw) {
    Bitmap bitmap(w, h);
    {
        Painter painter(bitmap, Painter::Fresh{});
        draw(painter, static_cast<float>(w), static_cast<float>(h));
    }
    return bitmap;
}

// A new picture, its memory left dirty first: a block of the same size
// filled and let go just before is what the allocator most likely hands
// out again (and a sanitizer's allocator fills new memory itself).
Bitmap New(int w, int h, const Draw& draw) {
    const std::size_t size = static_cast<std::size_t>(w) * h * 4;
    {
        std::unique_ptr<unsigned char[]> dirty(new unsigned char[size]);
        std::memset(dirty.get(), 0xA7, size);
        volatile unsigned char sink = dirty[size / 2];
        (void)sink;
    }
    Bitmap bitmap;
    {
        Painter painter(bitmap, w, h);
        draw(painter, static_cast<float>(w), static_cast<float>(h));
    }
    return bitmap;
}

const Color kGreen{0.06f, 0.35f, 0.2f, 1};

}  // namespace

// A new picture is the same, byte for byte, as one drawn on a bitmap made
// clear first: its memory is left as it was only under a first fill that
// sets every pixel (an opaque fill of the whole picture on its pixel grid).
TEST(NewPicture, IsTheSameAsOneDrawnOnAClearBitmap) {
    struct Case {
        const char* what;
        Draw draw;
    };
    const Case cases[] = {
        {"nothing drawn", [](Painter&, float, float) {}},
        {"an opaque fill of every pixel",
         [](Painter& p, float w, float h) { p.FillRect(0, 0, w, h, kGreen); }},
        {"an opaque vertical gradient over every pixel, then more",
         [](Painter& p, float w, float h) {
             p.FillRect(0, 0, w, h, Paint::Vertical(kGreen, Color{0.03f, 0.2f, 0.1f, 1}, 0, h));
             p.FillCircle({w / 2, h / 3}, w / 3, Color{1, 1, 1, 0.2f});
         }},
        {"one row short", [](Painter& p, float w, float h) { p.FillRect(0, 0, w, h - 1, kGreen); }},
        {"one column short",
         [](Painter& p, float w, float h) { p.FillRect(0, 0, w - 1, h, kGreen); }},
        {"from the second column",
         [](Painter& p, float w, float h) { p.FillRect(1, 0, w - 1, h, kGreen); }},
        {"from the second row",
         [](Painter& p, float w, float h) { p.FillRect(0, 1, w, h - 1, kGreen); }},
        {"half a pixel short",
         [](Painter& p, float w, float h) { p.FillRect(0, 0, w - 0.5f, h, kGreen); }},
        {"all but fully opaque",
         [](Painter& p, float w, float h) {
             p.FillRect(0, 0, w, h, Color{0.06f, 0.35f, 0.2f, 0.996f});
         }},
        {"a gradient to a colour not quite opaque",
         [](Painter& p, float w, float h) {
             p.FillRect(0, 0, w, h, Paint::Vertical(kGreen, Color{0, 0, 0, 0.99f}, 0, h));
         }},
        {"an opaque radial gradient",
         [](Painter& p, float w, float h) {
             p.FillRect(0, 0, w, h, Paint::Radial(kGreen, Color{0, 0, 0, 1}, {w / 2, h / 2}, w));
         }},
        {"an opaque fill of every pixel inside a clip",
         [](Painter& p, float w, float h) {
             p.PushClip(Painter::Rect(0, 0, w, h));
             p.FillRect(0, 0, w, h, kGreen);
             p.PopClip();
         }},
        {"the whole rectangle with a hole",
         [](Painter& p, float w, float h) {
             p.Fill({Painter::Rect(0, 0, w, h), Painter::Reversed(Painter::Rect(2, 2, 3, 3))},
                    kGreen);
         }},
        {"a translucent closed polyline first",
         [](Painter& p, float, float) {
             p.Polyline({{1, 20}, {11, 9}, {30, 5}, {1, 20}}, 1.6f, Color{0, 0, 0, 0.5f});
         }},
        {"a line first",
         [](Painter& p, float w, float h) {
             p.Line({0, 0}, {w, h}, 2, kGreen);
         }},
        {"an outline first",
         [](Painter& p, float w, float h) {
             p.Stroke(Painter::Rect(2, 2, w - 4, h - 4), 1, kGreen);
         }},
        {"a shadow first",
         [](Painter& p, float w, float h) {
             p.Shadow(Painter::Rect(4, 4, w - 8, h - 8), 3, Color{0, 0, 0, 0.5f});
         }},
        {"repeating rows first",
         [](Painter& p, float w, float) {
             p.FillRepeatingRows({Painter::Rect(0, 0, w / 2, 2)}, kGreen, 4);
         }},
        {"cleared in a colour",
         [](Painter& p, float, float) {
             p.Clear(Color{1, 0, 0, 0.5f});
         }},
        {"cleared inside a clip",
         [](Painter& p, float w, float h) {
             p.PushClip(Painter::Rect(0, 0, w / 2, h));
             p.Clear(kGreen);
             p.PopClip();
         }},
    };
    for (const Case& c : cases)
        for (auto [w, h] : {std::pair{16, 16}, std::pair{33, 7}, std::pair{64, 40}}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(w) + " x " +
                         std::to_string(h));
            const Bitmap expected = OnClear(w, h, c.draw);
            const Bitmap made = New(w, h, c.draw);
            ASSERT_EQ(made.Width(), w);
            ASSERT_EQ(made.Height(), h);
            EXPECT_EQ(made.Bytes(), expected.Bytes());
        }
}

// Every picture of the game's own recipes, the ground among them, comes out
// as it did when its bitmap was made clear first.
TEST(NewPicture, EveryRecipeDrawsTheSameAsOnAClearBitmap) {
    for (const std::string& key : PictureRecipes::Keys()) {
        std::string_view argument;
        const Recipe* recipe = PictureRecipes::Find(key, &argument);
        if (!recipe || recipe->prefix || !recipe->draw) continue;
        for (float scale : {0.25f, 0.5f}) {
            SCOPED_TRACE(key + " at " + std::to_string(scale));
            RecipeImage image;
            ASSERT_TRUE(PictureRecipes::Draw(key, scale, image));
            const Bitmap expected =
                OnClear(image.bitmap.Width(), image.bitmap.Height(), [&](Painter& p, float, float) {
                    std::vector<TextMark> texts;
                    RecipeContext context{key, argument, p, texts, scale};
                    recipe->draw(context);
                });
            EXPECT_EQ(image.bitmap.Bytes(), expected.Bytes());
        }
    }
}
