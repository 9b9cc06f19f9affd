#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/EventMapper.h"
#include "engine/platform/Window.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

struct FitCase {
    int w, h;
    float scale, offsetX, offsetY;
};

TEST(Viewport, FitsTheCanvasWithBarsOnTheLongSide) {
    const FitCase cases[] = {
        {1080, 1920, 1, 0, 0},
        {540, 960, 0.5f, 0, 0},
        {1920, 1080, 0.5625f, 656.25f, 0},  // landscape: bars left and right
        {1080, 2400, 1, 0, 240},            // a tall phone: bars above and below
        {0, 0, 0, 0, 0},
    };
    for (const FitCase& c : cases) {
        Viewport v = Viewport::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.offsetY, c.offsetY) << c.w << "x" << c.h;
    }
}

TEST(Viewport, MapsBothWaysWithYFlipped) {
    Viewport v = Viewport::Fit(1920, 1080);
    const Vec2 points[] = {{0, 0}, {1080, 1920}, {540, 960}, {12.5f, 1700}};
    for (Vec2 canvas : points) {
        Vec2 pixel = v.CanvasToPixel(canvas);
        Vec2 back = v.PixelToCanvas(pixel);
        EXPECT_NEAR(back.x, canvas.x, 1e-3f);
        EXPECT_NEAR(back.y, canvas.y, 1e-3f);
    }
    // The canvas's bottom-left corner is the bottom-left of the picture area.
    EXPECT_NEAR(v.CanvasToPixel({0, 0}).x, 656.25f, 1e-3f);
    EXPECT_NEAR(v.CanvasToPixel({0, 0}).y, 1080, 1e-3f);
    EXPECT_NEAR(v.CanvasToPixel({0, 1920}).y, 0, 1e-3f);
    EXPECT_EQ(Viewport::Fit(0, 0).PixelToCanvas({5, 5}), (Vec2{0, 0}));
}

TEST(Viewport, WindowPointsAndFingersMapToTheCanvas) {
    // A high-DPI window: 540 x 960 points drawn with 1080 x 1920 pixels.
    Vec2 centre = WindowToCanvas({270, 480}, 540, 960, 1080, 1920);
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 960, 1e-3f);
    Vec2 top = WindowToCanvas({0, 0}, 540, 960, 540, 960);
    EXPECT_NEAR(top.y, 1920, 1e-3f);
    Vec2 finger = FingerToCanvas(0.5f, 1.0f, 1080, 1920);
    EXPECT_NEAR(finger.x, 540, 1e-3f);
    EXPECT_NEAR(finger.y, 0, 1e-3f);
    // A finger on the bar beside a landscape canvas is off the canvas.
    EXPECT_LT(FingerToCanvas(0.05f, 0.5f, 1920, 1080).x, 0);
}

TEST(Viewport, ARoomBelowTheCanvasHoldsTheBannerStrip) {
    // A window holding the canvas and a 150-unit strip at half scale.
    Viewport v = Viewport::Fit(540, 1035, 150);
    EXPECT_FLOAT_EQ(v.scale, 0.5f);
    EXPECT_FLOAT_EQ(v.offsetY, 0);
    EXPECT_NEAR(v.CanvasToPixel({0, 0}).y, 960, 1e-3f);  // the canvas ends where the strip starts
    Viewport strip = v.Below(150);
    EXPECT_NEAR(strip.CanvasToPixel({0, 150}).y, 960, 1e-3f);
    EXPECT_NEAR(strip.CanvasToPixel({0, 0}).y, 1035, 1e-3f);
    // A click on the strip is below the game's canvas, so it hits nothing there.
    EXPECT_LT(WindowToCanvas({270, 1000}, 540, 1035, 540, 1035, 150).y, 0);
    EXPECT_NEAR(WindowToCanvas({270, 480}, 540, 1035, 540, 1035, 150).y, 960, 1e-3f);
}

TEST(FrameTime, IsClampedAndPacedToTheDisplay) {
    EXPECT_FLOAT_EQ(ClampFrameTime(0.016), 0.016f);
    EXPECT_FLOAT_EQ(ClampFrameTime(2.5), 0.1f);
    EXPECT_FLOAT_EQ(ClampFrameTime(-1), 0);
    EXPECT_FLOAT_EQ(FramePeriod(60), 1.0f / 60);
    EXPECT_FLOAT_EQ(FramePeriod(0), 1.0f / 24);
}

// A window-sized scene with one button in the middle of the canvas.
class Events : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScreen(0, [this](GameObject& canvas) {
            GameObject* o = canvas.AddChild("button");
            o->sizeDelta = {300, 200};
            o->AddComponent<Image>();
            o->AddComponent<Button>()->AddListener([this] { ++clicks; });
        });
        engine.Start(0);
        mapper.SetSizes(540, 960, 540, 960);
    }
    void Send(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        mapper.Handle(e, GetInput());
    }
    void Finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        mapper.Handle(e, GetInput());
    }
    void Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        mapper.Handle(e, GetInput());
    }
    void Frame() {
        engine.Frame(1 / 60.0f);
        mapper.EndFrame(GetInput());
    }
    // A mouse press and release at that window point, then a frame; whether
    // the button took it.
    bool Click(int x, int y) {
        const int before = clicks;
        Send(SDL_MOUSEBUTTONDOWN, x, y);
        Send(SDL_MOUSEBUTTONUP, x, y);
        Frame();
        return clicks == before + 1;
    }
    Input& GetInput() { return Input::Of(engine); }
    Engine engine;
    EventMapper mapper;
    int clicks = 0;
};

struct ClickCase {
    int x, y;
    bool hits;
};

TEST_F(Events, AMouseClickInTheWindowClicksTheButtonUnderIt) {
    // The button spans window x 195 to 345 and y 430 to 530.
    const ClickCase cases[] = {
        {270, 480, true}, {196, 480, true}, {194, 480, false}, {10, 10, false}};
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(Click(c.x, c.y), c.hits);
    }
}

TEST_F(Events, ATouchClicksOnceThoughSdlAlsoSendsItAsAMouse) {
    Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7);
    Send(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8);  // a second finger is not a pointer
    Finger(SDL_FINGERUP, 0.1f, 0.1f, 8);
    Finger(SDL_FINGERUP, 0.5f, 0.5f, 7);
    Send(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(GetInput().PointerIsDown());
}

TEST_F(Events, BackIsHeldWhileDownAndAQuickTapStillLastsAFrame) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_TRUE(GetInput().BackHeld());
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(GetInput().BackHeld());

    Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    Key(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
    EXPECT_TRUE(GetInput().BackHeld());
    Frame();
    EXPECT_FALSE(GetInput().BackHeld());

    Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    EXPECT_FALSE(GetInput().BackHeld());
}

TEST_F(Events, ClicksInTheBarsReachNothingParkedThere) {
    // A wide window: the canvas in the middle third, bars at the sides.
    mapper.SetSizes(1620, 960, 1620, 960);
    GameObject* parked = engine.ScreenRoot().FindDescendant("button");
    // Moved right across the canvas's edge: canvas x 990 to 1290, of which
    // 1080 on lies in the right-hand bar (window pixels from 1080).
    parked->anchoredPosition = {600, 0};
    engine.Frame(1 / 60.0f);
    // The part of it left inside the canvas still takes a click.
    const ClickCase cases[] = {
        {1150, 480, false}, {1081, 480, false}, {1079, 480, true}, {1040, 480, true}};
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Click(c.x, c.y), c.hits);
    }
}

TEST_F(Events, BackHeldAcrossAScreenChangeIsSpentUntilLetGo) {
    int opened = 0;
    engine.RegisterScreen(1, [&opened](GameObject&) { ++opened; });
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_TRUE(GetInput().BackHeld());
    // The press changes the screen; the new one does not see the key still down.
    engine.LoadScreen(1);
    Frame();
    EXPECT_EQ(opened, 1);
    for (int i = 0; i < 9; ++i) {
        Frame();
        EXPECT_FALSE(GetInput().BackHeld());
    }
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    Frame();
    // The next press is the new screen's.
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_TRUE(GetInput().BackHeld());
}

TEST_F(Events, TheWheelDragsTheListUnderThePointer) {
    engine.RegisterScreen(1, [](GameObject& canvas) {
        GameObject* view = canvas.AddChild("view");
        view->sizeDelta = {600, 600};
        view->AddComponent<Image>();
        auto* scroll = view->AddComponent<ScrollView>();
        scroll->inertia = false;
        scroll->movementType = MovementType::Unrestricted;
        scroll->content = view->AddChild("content");
        scroll->content->sizeDelta = {600, 2000};
    });
    engine.LoadScreen(1);
    Frame();
    GameObject* content = engine.ScreenRoot().FindDescendant("content");
    struct Case {
        float x, y;  // notches
        bool flipped;
        Vec2 moved;  // canvas units, y up
    };
    // Down (toward the player) shows what lies below: the content goes up.
    const float step = EventMapper::kWheelStep;
    const Case cases[] = {{0, -1, false, {0, step}},
                          {0, 2, false, {0, -2 * step}},
                          {0, -1, true, {0, -step}},
                          {1, 0, false, {-step, 0}},
                          {0, 0.5f, false, {0, -step / 2}}};
    Send(SDL_MOUSEMOTION, 270, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        content->anchoredPosition = {0, 0};
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseX = c.x;
        e.wheel.preciseY = c.y;
        e.wheel.direction = c.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        mapper.Handle(e, GetInput());
        Frame();
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, c.moved.x);
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, c.moved.y);
    }
    // Outside the list the wheel moves nothing.
    content->anchoredPosition = {0, 0};
    Send(SDL_MOUSEMOTION, 10, 10);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = -1;
    mapper.Handle(e, GetInput());
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(Events, LosingFocusEndsAPress) {
    Send(SDL_MOUSEBUTTONDOWN, 270, 480);
    Frame();
    EXPECT_TRUE(GetInput().PointerIsDown());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    mapper.Handle(e, GetInput());
    Frame();
    EXPECT_FALSE(GetInput().PointerIsDown());
    // The release that comes later belongs to no press.
    int before = clicks;
    Send(SDL_MOUSEBUTTONUP, 270, 480);
    Frame();
    EXPECT_EQ(clicks, before);
}

}  // namespace
