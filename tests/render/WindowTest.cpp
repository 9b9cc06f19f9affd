#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

TEST(RunWindow, RunsFramesUntilToldToStop) {
    // Never a real window from the tests.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine engine;
    engine.RegisterScreen(
        0, [](GameObject& canvas) { canvas.AddChild("box")->AddComponent<Image>(); });
    engine.Start(0);
    int frames = 0;
    float total = 0;
    int status = RunWindow(engine, {}, [&](float dt) {
        total += dt;
        return ++frames <= 3;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(frames, 4);
    EXPECT_GE(total, 0);
    EXPECT_LE(total, 0.4f);
}

}  // namespace

namespace {

TEST(FitWithin, ShrinksKeepingProportionsAndNeverEnlarges) {
    struct Case {
        int w, h, maxW, maxH, outW, outH;
    };
    const Case cases[] = {
        {540, 1035, 1280, 1024, 534, 1024},  // a short screen
        {540, 1035, 400, 2000, 400, 766},    // a narrow one
        {540, 1035, 3840, 2160, 540, 1035},  // room to spare
        {540, 1035, 0, 0, 540, 1035},        // no bounds known
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        FitWithin(w, h, c.maxW, c.maxH);
        EXPECT_EQ(w, c.outW) << c.maxW << "x" << c.maxH;
        EXPECT_EQ(h, c.outH) << c.maxW << "x" << c.maxH;
    }
}

}  // namespace
