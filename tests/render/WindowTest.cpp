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
