/*
 * Drives an Engine by hand in steps of 1/60 s and checks what each frame does to screens,
 * sequences, tweens, background loads and pointer input. A test registers functions that build its
 * screens, starts one, queues input or starts work, and then runs a counted number of frames.
 * Nothing advances between those calls, so the expectations can name the exact frame on which
 * something happens. The build functions hand objects back through captured pointers, which the
 * tests read after the screen is started.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/EngineTestScreens.h"
#include "tests/support/CaseName.h"

using namespace engine;
using enginetest::Frames;
using enginetest::kStep;

namespace {

// Records its callbacks and runs the sequences a test gives it.
class Probe : public Behaviour {
public:
    // Must be set by the function that builds the screen, as Awake and Start use it unchecked.
    // Setting it right after AddComponent is early enough, because Awake waits until the screen
    // has been built.
    std::vector<std::string>* events = nullptr;
    void Awake() override { events->push_back("awake"); }
    void Start() override { events->push_back("start"); }
    void Update() override { ++updates; }
    int updates = 0;
    std::string ClassName() const override { return "Probe"; }
};

// Counts once before each wait and once more after the last, so 3 frames end with the counter at
// 4. The counter is written through a pointer and has to outlive the sequence.
Sequence CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await WaitFrame();
    }
    ++*counter;
}

// Writes the time only when the wait is over, so the caller's starting value of -1 means that it
// is still waiting.
Sequence AfterSeconds(float s, double* when) {
    co_await WaitSeconds(s);
    *when = Time::GameTime();
}

class EngineTest : public ::testing::Test {
protected:
    // The game time is shared by the whole process, unlike the engine, which is new for each test;
    // without the reset a test would start at the time the previous one reached.
    void SetUp() override { Time::Reset(); }
    Engine engine;
};

}  // namespace

TEST_F(EngineTest, ScreenLifecycleAwakeThenStartThenUpdates) {
    std::vector<std::string> events;
    Probe* probe = nullptr;
    engine.RegisterScreen(0, [&](GameObject& canvas) {
        probe = canvas.AddChild("probe")->AddComponent<Probe>();
        probe->events = &events;
    });
    engine.Start(0);
    // Start builds the screen and wakes its components, but their Start callback waits for the
    // first frame.
    EXPECT_EQ(events, (std::vector<std::string>{"awake"}));
    EXPECT_FALSE(engine.ScreenStarted());
    Frames(engine, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"awake", "start"}));
    // The first frame both starts the probe and updates it, so three frames give three updates.
    EXPECT_EQ(probe->updates, 3);
    EXPECT_TRUE(engine.ScreenStarted());
}

TEST_F(EngineTest, SequencesWaitFramesAndSeconds) {
    Probe* probe = nullptr;
    std::vector<std::string> events;
    engine.RegisterScreen(0, [&](GameObject& canvas) {
        probe = canvas.AddChild("probe")->AddComponent<Probe>();
        probe->events = &events;
    });
    engine.Start(0);
    int counter = 0;
    probe->StartSequence(CountFrames(&counter, 3));
    EXPECT_EQ(counter, 1);  // runs at once up to its first wait
    Frames(engine, 1);
    EXPECT_EQ(counter, 2);
    Frames(engine, 5);
    // Two of these five frames bring the counter from 2 to 4; the others show that a finished
    // sequence stays finished and is no longer counted as running.
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(probe->RunningSequences(), 0u);

    double when = -1;
    double started = Time::GameTime();
    probe->StartSequence(AfterSeconds(1.25f, &when));
    // 74 frames are about 1.233 s, just short of the 1.25 s asked for, so the wait must not have
    // ended yet.
    Frames(engine, 74);
    EXPECT_EQ(when, -1);
    Frames(engine, 1);  // 75 frames of 1/60 s
    EXPECT_NEAR(when - started, 1.25, 1e-6);
}

TEST_F(EngineTest, SequencesEndWithTheirScreen) {
    Probe* probe = nullptr;
    std::vector<std::string> events;
    engine.RegisterScreen(0, [&](GameObject& canvas) {
        probe = canvas.AddChild("probe")->AddComponent<Probe>();
        probe->events = &events;
    });
    engine.RegisterScreen(1, [](GameObject&) {});
    engine.Start(0);
    int counter = 0;
    // With 100 waits the sequence can't run out by itself in the few frames below, so a counter
    // that stands still means it was ended.
    probe->StartSequence(CountFrames(&counter, 100));
    engine.LoadScreen(1);
    Frames(engine, 1);
    // Read after the frame that follows the load, so the test doesn't depend on whether the
    // sequence still advances in that frame.
    int seen = counter;
    Frames(engine, 5);
    EXPECT_EQ(counter, seen);
    EXPECT_EQ(engine.ShownScreen(), 1);
}

TEST_F(EngineTest, TweenStartsAfterItsDelayFromTheValueThen) {
    GameObject* box = nullptr;
    engine.RegisterScreen(0, [&](GameObject& canvas) { box = canvas.AddChild("box"); });
    engine.Start(0);
    TweenMoveLocalX(box, 100, 1.0f).Delay(0.5f);
    Frames(engine, 15);  // 0.25 s: still waiting
    EXPECT_FLOAT_EQ(box->anchoredPosition.x, 0);
    box->anchoredPosition.x = 50;  // moved by someone else before the tween begins
    Frames(engine, 15);            // 0.5 s: begins now, from 50
    Frames(engine, 30);            // halfway
    // Halfway from 50 to 100 is 75; a tween that had taken its start value when it was made would
    // be at 50. The tolerance of 1 covers one frame of even motion, 50 / 60 or about 0.83.
    EXPECT_NEAR(box->anchoredPosition.x, 75, 1.0);
    // One frame more than the 30 that remain, so a small rounding error in the summed steps can't
    // leave the tween unfinished. It must then also be gone from the list.
    Frames(engine, 31);
    EXPECT_FLOAT_EQ(box->anchoredPosition.x, 100);
    EXPECT_EQ(engine.GetTweens().Count(), 0u);
}

// The tweens still point at the box when it is destroyed, so they have to be dropped before a
// later step writes to it.
TEST_F(EngineTest, TweensOfDestroyedObjectsAreDropped) {
    GameObject* box = nullptr;
    engine.RegisterScreen(0, [&](GameObject& canvas) { box = canvas.AddChild("box"); });
    engine.Start(0);
    TweenScale(box, {2, 2, 0}, 1.0f);
    TweenRotate(box, 25, 1.0f);
    engine.Destroy(box);
    Frames(engine, 2);
    EXPECT_EQ(engine.GetTweens().Count(), 0u);
}

TEST_F(EngineTest, BackgroundLoadShowsProgressOnSeveralFrames) {
    engine.RegisterScreen(0, [](GameObject&) {});
    engine.RegisterScreen(1, [](GameObject& c) { c.AddChild("menu"); });
    engine.Start(0);
    auto load = engine.LoadScreenAsync(1);
    std::vector<float> seen;
    // The limit of 100 frames turns a load that never finishes into a failure instead of an
    // endless loop.
    while (!load->isDone && seen.size() < 100) {
        Frames(engine, 1);
        // Only progress seen before the load is done is kept, so the bound of 0.9 below applies to
        // the loading phase and not to the finished value.
        if (!load->isDone) seen.push_back(load->progress);
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_GE(seen.size(), 3u);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_LE(seen.back(), 0.9f);
    EXPECT_EQ(engine.ShownScreen(), 1);
    EXPECT_NE(engine.ScreenRoot().FindDescendant("menu"), nullptr);
}

TEST_F(EngineTest, LongLivedObjectsSurviveScreenChanges) {
    GameObject* keeper = nullptr;
    engine.RegisterScreen(0, [&](GameObject& c) { keeper = c.AddChild("keeper"); });
    engine.RegisterScreen(1, [](GameObject&) {});
    engine.Start(0);
    engine.MakeLongLived(keeper);
    // The raw pointer keeps its value whether or not the object is destroyed; the weak reference
    // is what can tell the difference.
    Weak<GameObject> weak(keeper);
    engine.LoadScreen(1);
    Frames(engine, 2);
    EXPECT_EQ(weak.Get(), keeper);
    EXPECT_TRUE(engine.IsLongLived(keeper));
}

// One press and release at the centre of a button with a cover over it. The cover has no button of
// its own, so when it catches the input the click is lost. In the last case the cover lets input
// through, but a horizontal scale of 0 leaves the button no width to hit.
struct ClickCase {
    const char* name;
    bool coverCatchesInput;
    float buttonScale;
    int expectedClicks;
};

class ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTest, HitTestingFromTheTop) {
    const ClickCase& c = GetParam();
    Engine engine;
    int clicks = 0;
    engine.RegisterScreen(0, [&](GameObject& canvas) {
        GameObject* b = enginetest::AddButton(canvas, "button", {0, 0}, {200, 100}, &clicks);
        b->localScale = {c.buttonScale, 1, 1};
        GameObject* cover = canvas.AddChild("cover");  // drawn later, so on top
        cover->sizeDelta = {400, 400};
        cover->AddComponent<Image>()->raycastTarget = c.coverCatchesInput;
    });
    engine.Start(0);
    // Canvas position (0, 0) lies at pointer position (540, 960), so this is the middle of both
    // the button and its cover.
    Vec2 centre{540, 960};
    engine::Input::Of(engine).QueuePointerDown(centre);
    engine::Input::Of(engine).QueuePointerUp(centre);
    // Press and release are both queued before this one frame, and still have to make a click.
    Frames(engine, 1);
    EXPECT_EQ(clicks, c.expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(Engine, ClickTest,
                         ::testing::Values(ClickCase{"blocked", true, 1, 0},
                                           ClickCase{"passesThrough", false, 1, 1},
                                           ClickCase{"scaleZero", false, 0, 0}),
                         crossbar::support::CaseName{});

TEST(EngineInput, IsMadeOnceTheFirstTimeItIsAskedFor) {
    Engine engine;
    int built = 0;
    engine.RegisterScreen(0, [&built](GameObject&) { ++built; });
    engine.RegisterScreen(1, [&built](GameObject&) { ++built; });
    // Frames and a screen change before anything asked: no input step yet.
    engine.Start(0);
    engine.LoadScreen(1);
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(built, 2);
    // Find only looks and returns null when there is none, while Of makes the input step on first
    // use and afterwards returns the same one.
    EXPECT_EQ(Input::Find(engine), nullptr);
    Input& input = Input::Of(engine);
    EXPECT_EQ(Input::Find(engine), &input);
    EXPECT_EQ(&Input::Of(engine), &input);
    EXPECT_EQ(engine.GetInputStep(), &input);
}

TEST(EngineInput, PressAndReleaseOnDifferentButtonsIsNoClick) {
    Engine engine;
    int a = 0, b = 0;
    engine.RegisterScreen(0, [&](GameObject& canvas) {
        enginetest::AddButton(canvas, "a", {-300, 0}, {200, 100}, &a);
        enginetest::AddButton(canvas, "b", {300, 0}, {200, 100}, &b);
    });
    engine.Start(0);
    // Pointer x is 540 plus the canvas x, so 240 is the centre of the button at -300 and 840 that
    // of the one at 300.
    engine::Input::Of(engine).QueuePointerDown({240, 960});
    engine::Input::Of(engine).QueuePointerUp({840, 960});
    Frames(engine, 1);
    EXPECT_EQ(a + b, 0);
}

TEST(EngineInput, AHeldButtonIsPressedUntilReleaseAndClicksOnce) {
    Engine engine;
    int clicks = 0;
    GameObject* button = nullptr;
    engine.RegisterScreen(0, [&](GameObject& canvas) {
        button = enginetest::AddButton(canvas, "button", {0, 0}, {200, 100}, &clicks);
        // Shares the counter with the first button, so a click delivered to the wrong one would
        // show up in the count.
        enginetest::AddButton(canvas, "other", {300, 300}, {100, 100}, &clicks);
    });
    engine.Start(0);
    Input& in = engine::Input::Of(engine);
    EXPECT_EQ(in.PressedObject(), nullptr);
    in.QueuePointerDown({540, 960});
    // Holding for several frames must neither click nor lose the pressed object.
    Frames(engine, 3);
    EXPECT_EQ(in.PressedObject(), button);
    EXPECT_EQ(clicks, 0);
    in.QueuePointerUp({540, 960});
    Frames(engine, 1);
    EXPECT_EQ(in.PressedObject(), nullptr);
    EXPECT_EQ(clicks, 1);

    // A press off every button shows nothing pressed.
    in.QueuePointerDown({100, 100});
    Frames(engine, 1);
    EXPECT_EQ(in.PressedObject(), nullptr);
    in.QueuePointerUp({100, 100});
    Frames(engine, 1);
}

namespace {
// Records the order of the drag callbacks. It sits on the same object as the ScrollView, so both
// must be given the drag for the test to pass.
class DragRecorder : public Behaviour, public DragHandler {
public:
    std::vector<std::string> events;
    void OnBeginDrag(const PointerEvent&) override { events.push_back("begin"); }
    void OnDrag(const PointerEvent&) override { events.push_back("move"); }
    void OnEndDrag(const PointerEvent&) override { events.push_back("end"); }
    std::string ClassName() const override { return "DragRecorder"; }
};
}  // namespace

TEST(EngineInput, DragDeliversBeginMovesAndEndToTheScrollViewUnderThePointer) {
    Engine engine;
    DragRecorder* rec = nullptr;
    GameObject* content = nullptr;
    int clicks = 0;
    engine.RegisterScreen(0, [&](GameObject& canvas) {
        GameObject* view = canvas.AddChild("view");
        view->sizeDelta = {1000, 600};
        view->AddComponent<Image>();
        auto* sv = view->AddComponent<ScrollView>();
        sv->vertical = false;
        // With no limits on the movement, the content's position reflects the drag alone.
        sv->movementType = MovementType::Unrestricted;
        rec = view->AddComponent<DragRecorder>();
        content = view->AddChild("content");
        content->sizeDelta = {3000, 600};
        sv->content = content;
        // A button inside the content: dragging across it is not a click.
        enginetest::AddButton(*content, "tile", {0, 0}, {300, 300}, &clicks);
    });
    engine.Start(0);
    Frames(engine, 1);
    Input& in = engine::Input::Of(engine);
    in.QueuePointerDown({540, 960});
    Frames(engine, 1);
    EXPECT_NE(in.PressedObject(), nullptr);  // the tile, until the drag begins
    // The pointer goes left in steps of 40, from 540 to 340. The move that begins the drag is also
    // delivered as a move, which is why five are expected besides the begin.
    for (int i = 1; i <= 5; ++i) {
        in.QueuePointerMove({540.0f - 40 * i, 960});
        Frames(engine, 1);
    }
    // Once the drag begins the tile is no longer pressed. It travels with the content and is still
    // under the pointer at release, so it is the drag, not the distance, that prevents a click.
    EXPECT_EQ(in.PressedObject(), nullptr);
    in.QueuePointerUp({340, 960});
    Frames(engine, 1);
    ASSERT_GE(rec->events.size(), 3u);
    EXPECT_EQ(rec->events.front(), "begin");
    EXPECT_EQ(rec->events.back(), "end");
    EXPECT_EQ(std::count(rec->events.begin(), rec->events.end(), "move"), 5);
    EXPECT_EQ(clicks, 0);
    // The pointer travelled 200 to the left; the bound leaves 50 for distance not passed on to the
    // content.
    EXPECT_LT(content->anchoredPosition.x, -150);  // the content followed the pointer
}
