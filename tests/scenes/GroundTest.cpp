#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/Style.h"
#include "tests/widgets/WidgetScene.h"

namespace {

using widgettest::WidgetScene;

// The canvas rectangle the ground covers at this moment, in canvas units.
engine::Rect Covered(const engine::GameObject& ground) {
    engine::Rect local = ground.LocalRect();
    engine::Affine world = ground.WorldTransform();
    engine::Vec2 a = world.Apply({local.x, local.y});
    engine::Vec2 b = world.Apply({local.x + local.width, local.y + local.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class GroundTest : public WidgetScene {};

TEST_F(GroundTest, DriftsWithoutEverUncoveringAnEdgeOfTheCanvas) {
    engine::GameObject* ground = nullptr;
    Show([&](engine::GameObject& canvas) {
        ground = crossbar::scenes::style::AddGround(&canvas, "Fondo");
    });
    Frames(1);
    float firstY = Covered(*ground).y;
    bool moved = false;
    // Over more than two repeats of the drift, including the jumps back.
    for (double t = 0.5; t <= 40; t += 0.5) {
        RunTo(t);
        engine::Rect r = Covered(*ground);
        SCOPED_TRACE(t);
        EXPECT_LE(r.x, 0);
        EXPECT_GE(r.x + r.width, 1080);
        EXPECT_LE(r.y, 0);
        EXPECT_GE(r.y + r.height, 1920);
        moved = moved || std::abs(r.y - firstY) > 1;
    }
    EXPECT_TRUE(moved);
}

}  // namespace
