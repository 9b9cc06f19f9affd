// What lies wholly beneath an opaque panel drawn later is not drawn, and
// what shows past its edge, by as little as a pixel, still is: outside the
// panel the target is what it is without the panel, inside it the panel's
// colour, whether the panel is drawn whole or only where something moved.
#include <gtest/gtest.h>

#include <string>

#include "engine/pictures/PictureLibrary.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// The panel's pixels: x 340 to 740, y 760 to 1160 (the canvas is drawn one
// unit to a pixel, y upwards from the bottom).
constexpr int kLeft = 340, kTop = 760, kSize = 400;

GameObject* Box(GameObject& parent, float left, float top, float size, Color color,
                const char* picture) {
    GameObject* o = parent.AddChild("box");
    o->anchorMin = o->anchorMax = {0, 0};
    o->anchoredPosition = {left + size / 2, 1920 - top - size / 2};
    o->sizeDelta = {size, size};
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->picture = PictureLibrary::Get(picture);
    return o;
}

struct Beneath {
    const char* name;
    float left, top, size;
    const char* picture;
};

// Boxes wholly inside the panel, boxes past each of its edges by one pixel,
// and boxes the panel covers along a whole side.
const Beneath kBeneath[] = {
    {"inside", 400, 800, 100, "ui-white"},
    {"inside, a picture", 500, 900, 120, "crest-arsenal"},
    {"a pixel past the left edge", 339, 820, 100, "ui-white"},
    {"a pixel past the top edge", 450, 759, 100, "ui-white"},
    {"a pixel past the right edge", 641, 900, 100, "ui-white"},
    {"a pixel past the bottom edge", 450, 1061, 100, "ui-white"},
    {"a picture past the right edge", 660, 1000, 120, "crest-arsenal"},
    {"a picture past the top edge by more", 560, 700, 110, "crest-arsenal"},
    {"a panel across the bottom edge", 360, 1100, 360, "ui-white"},
};

std::string Compare(const Bitmap& with, const Bitmap& without) {
    for (int y = 0; y < with.Height(); ++y)
        for (int x = 0; x < with.Width(); ++x) {
            const bool inside = x >= kLeft && x < kLeft + kSize && y >= kTop && y < kTop + kSize;
            const Rgba8 want = inside ? Rgba8{0, 0, 255, 255} : without.At(x, y);
            if (!(with.At(x, y) == want))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + std::to_string(with.At(x, y).r) + " " +
                       std::to_string(with.At(x, y).g) + " " + std::to_string(with.At(x, y).b) +
                       " " + std::to_string(with.At(x, y).a) + " against " +
                       std::to_string(want.r) + " " + std::to_string(want.g) + " " +
                       std::to_string(want.b) + " " + std::to_string(want.a);
        }
    return "";
}

TEST(CoveredOpsTest, WhatShowsPastAnOpaquePanelIsDrawn) {
    Engine with, without;
    GameObject* movers[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
        Engine& engine = k == 0 ? with : without;
        engine.RegisterScreen(0, [&, k](GameObject& canvas) {
            GameObject* ground = Box(canvas, 0, 0, 1080, {0.3f, 0.6f, 0.2f, 1}, "ui-white");
            ground->anchoredPosition = {540, 960};
            ground->sizeDelta = {1080, 1920};
            for (const Beneath& b : kBeneath)
                Box(canvas, b.left, b.top, b.size, {1, 0.2f, 0.1f, 1}, b.picture);
            // Something beneath that moves, for drawings of the band it changes.
            movers[k] = Box(canvas, 420, 1000, 50, {1, 1, 0, 1}, "crest-arsenal");
            if (k == 0) Box(canvas, kLeft, kTop, kSize, {0, 0, 1, 1}, "ui-white");
        });
        engine.Start(0);
        engine.Frame(1 / 60.0f);
    }
    // Drawn whole, then again and again where the mover moved (from the
    // third drawing on, the pictures that hold still come from composites).
    Offscreen a, b;
    for (int draw = 0; draw < 4; ++draw) {
        if (draw > 0)
            for (GameObject* m : movers)
                m->anchoredPosition.x += 97;
        ASSERT_TRUE(a.Draw(with.Roots()));
        ASSERT_TRUE(b.Draw(without.Roots()));
        EXPECT_EQ(Compare(a.Pixels(), b.Pixels()), "") << "drawing " << draw;
    }
}

}  // namespace
