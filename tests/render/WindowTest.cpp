/*
 * Checks the window side of the engine: the main loop that feeds a callback frame times, the
 * shrinking of a window to fit given bounds, the pacing of frames, and the choice of whether a
 * frame needs presenting. The pacer is tested with made-up clock values passed in as seconds, so
 * its cases need no real waiting. The two tests that open a window first select SDL's dummy video
 * driver through the environment, which has to happen before SDL starts its video. Window events
 * reach the window through SDL's own queue.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/FramePacer.h"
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
    // The callback's result decides whether the loop goes on. It returns true for counts 1 to 3
    // and false at 4, so the callback runs four times and the stopping call is counted too.
    int status = RunWindow(engine, {}, [&](float dt) {
        total += dt;
        return ++frames <= 3;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(frames, 4);
    EXPECT_GE(total, 0);
    // Four frames at the 0.1-second cap of ClampFrameTime give 0.4, so a slow machine still
    // passes.
    EXPECT_LE(total, 0.4f);
}

}  // namespace

namespace {

// The tighter of the two bounds sets one scale for both sides, and fractions are dropped: at
// height 1024 the width is 540 * 1024 / 1035 = 534.3, so 534; at width 400 the height is 1035 *
// 400 / 540 = 766.7, so 766.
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

namespace {

TEST(FramePacer, NeverLetsFramesComeFasterThanTheDisplay) {
    struct Case {
        int rate;
        double period;
    };
    // None reported is 60 Hz; the rate is kept to what a display can be.
    for (const Case& c : {Case{0, 1.0 / 60}, Case{-5, 1.0 / 60}, Case{60, 1.0 / 60},
                          Case{144, 1.0 / 144}, Case{10, 1.0 / 24}, Case{1000, 1.0 / 500}})
        EXPECT_DOUBLE_EQ(FramePacer(c.rate).Period(), c.period) << c.rate;

    // At 50 Hz the period is 0.02 s. WaitFor gives the time left until the last start plus one
    // period, and 0 once that moment has passed, however late it is.
    FramePacer pacer(50);
    EXPECT_EQ(pacer.WaitFor(3.0), 0) << "the first frame comes at once";
    pacer.FrameStarted(3.0);
    EXPECT_NEAR(pacer.WaitFor(3.0), 0.02, 1e-9);
    EXPECT_NEAR(pacer.WaitFor(3.019), 0.001, 1e-9);
    EXPECT_EQ(pacer.WaitFor(3.02), 0);
    EXPECT_EQ(pacer.WaitFor(3.5), 0);
    // A frame that came late is still followed a whole period later.
    pacer.FrameStarted(3.5);
    EXPECT_NEAR(pacer.WaitFor(3.5), 0.02, 1e-9);
    EXPECT_NEAR(pacer.WaitFor(3.519), 0.001, 1e-9);
    // One that came early (input woke the loop) too: counted from its start.
    pacer.FrameStarted(3.51);
    EXPECT_NEAR(pacer.WaitFor(3.51), 0.02, 1e-9);
    pacer.FrameStarted(3.5);  // the idle cases below count from 3.5

    // Idle after 30 frames in a row that drew nothing: a third of the rate,
    // until one draws or input comes.
    for (int quiet = 1; quiet <= FramePacer::kIdleFrames; ++quiet) {
        // Checked before each quiet frame is reported, so the pacer must stay awake through the
        // first 29 and turn idle with the 30th.
        EXPECT_FALSE(pacer.Idle()) << quiet;
        pacer.FrameEnded(false);
    }
    EXPECT_TRUE(pacer.Idle());
    // Three periods of 0.02 s, still counted from the start at 3.5.
    EXPECT_NEAR(pacer.WaitFor(3.5), 0.06, 1e-9);
    pacer.InputArrived();
    EXPECT_NEAR(pacer.WaitFor(3.5), 0.02, 1e-9) << "input: a whole period, no less";
    // Makes the pacer idle again, so that the drawn frame below is what ends it this time, not
    // input.
    for (int quiet = 0; quiet < FramePacer::kIdleFrames; ++quiet)
        pacer.FrameEnded(false);
    pacer.FrameEnded(true);
    EXPECT_FALSE(pacer.Idle());
}

// Queues a window event and has the window take it in at once. The event carries the window's own
// ID, so the window must already be open.
void Send(Window& window, Input& input, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window.Handle());
    event.window.event = what;
    SDL_PushEvent(&event);
    window.PumpEvents(input);
}

TEST(Window, PresentsOnlyChangedFramesAndNoneWhileHidden) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine engine;
    // Set when the screen is built, so it may be used only after the engine has started and run a
    // frame.
    Image* box = nullptr;
    engine.RegisterScreen(0, [&](GameObject& canvas) {
        GameObject* o = canvas.AddChild("box");
        o->sizeDelta = {300, 300};
        box = o->AddComponent<Image>();
    });
    engine.Start(0);
    engine.Frame(1 / 60.0f);
    Window window;
    ASSERT_TRUE(window.Open());
    EXPECT_TRUE(window.Present(engine)) << "the first frame";
    EXPECT_FALSE(window.Present(engine)) << "nothing changed";
    box->color = {1, 0, 0, 1};
    EXPECT_TRUE(window.Present(engine)) << "the box turned red";
    EXPECT_FALSE(window.Present(engine));

    Send(window, engine::Input::Of(engine), SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window.Hidden());
    // Changed while minimised, so the new colour stays undrawn until the window is restored.
    box->color = {0, 0, 1, 1};
    EXPECT_FALSE(window.Present(engine)) << "minimised";
    Send(window, engine::Input::Of(engine), SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(window.Hidden());
    EXPECT_TRUE(window.Present(engine)) << "restored, with the box blue";
    Send(window, engine::Input::Of(engine), SDL_WINDOWEVENT_HIDDEN);
    EXPECT_FALSE(window.Present(engine)) << "hidden";
    Send(window, engine::Input::Of(engine), SDL_WINDOWEVENT_SHOWN);
    EXPECT_TRUE(window.Present(engine)) << "shown again, drawn whole though unchanged";
    Send(window, engine::Input::Of(engine), SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(window.Present(engine)) << "its pixels were lost";
    // Counts only the calls that returned true: first, red, restored, shown and exposed.
    EXPECT_EQ(window.Presented(), 5);
}

}  // namespace
