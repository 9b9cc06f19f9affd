/*
 * Plays the effects of Funciones on a panel and samples scale, rotation, position or opacity at
 * set times after the press. Some effects take their object as an argument; the others act on the
 * target given earlier to AnimarObjeto, and the moves also need the coordinate given to
 * AnimarMovimiento. The expected values between two ends come from even motion over the effect's
 * length. The sample times fall on whole 1/60 s frames, so rounding in RunTo shifts none of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "game/screens/Funciones.h"
#include "tests/support/CaseName.h"
#include "tests/widgets/WidgetScene.h"

using crossbar::Funciones;
using widgettest::WidgetScene;

namespace {

class MotionEffectsTest : public WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        Show([this](engine::GameObject& canvas) {
            f = canvas.AddChild("Funciones")->AddComponent<Funciones>();
            engine::GameObject* lock = canvas.AddChild("sonidoLock");
            lock->AddComponent<engine::AudioSource>("lock");
            f->sonidoLock = lock;
            panel = canvas.AddChild("panel");
            // Away from zero on both axes, so a move along one axis can be seen to start here and
            // to leave the other alone.
            panel->anchoredPosition = {100, 50};
            image = panel->AddComponent<engine::Image>();
        });
        // The screen's first frame is spent before the mark, so a press made by a test happens at
        // time 0 of RunTo.
        Frames(1);
        Mark();
    }

    // `at` counts from the mark, not from the last call, and must not go down from one call to the
    // next: frames cannot be run backwards.
    void ExpectScale(float x, float y, double at) {
        RunTo(at);
        EXPECT_NEAR(panel->localScale.x, x, 1e-4) << "at " << at << " s";
        EXPECT_NEAR(panel->localScale.y, y, 1e-4) << "at " << at << " s";
    }

    Funciones* f = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Image* image = nullptr;
};

// The rise to 1.25 takes 0.25 s, so at 0.15 s it has covered 0.6 of the way: 1 + 0.6 * 0.25 =
// 1.15. The scale then holds until 0.5 s and is back at 1 after another 0.15 s.
TEST_F(MotionEffectsTest, ZoomHoldsTheEnlargedScaleThenReturns) {
    f->AnimationZoom(panel);
    ExpectScale(1.15f, 1.15f, 0.15);
    ExpectScale(1.25f, 1.25f, 0.25);
    ExpectScale(1.25f, 1.25f, 0.5);
    ExpectScale(1, 1, 0.65);
    EXPECT_EQ(engine.GetTweens().CountOn(panel), 0u);
}

struct ScaleCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas of the cases capture nothing.
    void (*effect)(Funciones& f, engine::GameObject* go);
    engine::Vec2 from;
    struct Step {
        double at;
        engine::Vec2 scale;
    };
    // The scale at these times after the press.
    std::vector<Step> path;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaleEffects : public MotionEffectsTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleEffects, FollowTheirSteps) {
    const ScaleCase& c = GetParam();
    // Depth starts at 1, so the 0 checked at the end can only have been written by the effect.
    panel->localScale = {c.from.x, c.from.y, 1};
    c.effect(*f, panel);
    for (const ScaleCase::Step& step : c.path)
        ExpectScale(step.scale.x, step.scale.y, step.at);
    EXPECT_FLOAT_EQ(panel->localScale.z, 0) << "scale targets have no depth";
}

// Each case starts from a scale its effect has to change, such as 1.5 for the one that returns to
// 1. Zoom2 and Zoom3 go out and back in 0.15 s each way. The middle samples are fractions of an
// even run: EscalaY grows from 0 to 1 in 0.25 s, so at 0.15 s it stands at 0.15 / 0.25 = 0.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleEffects,
    testing::Values(
        ScaleCase{"Zoom2",
                  [](Funciones& f, engine::GameObject* go) { f.AnimationZoom2(go); },
                  {1, 1},
                  {{0.15, {1.15f, 1.15f}}, {0.3, {1, 1}}}},
        ScaleCase{"Zoom3",
                  [](Funciones& f, engine::GameObject* go) { f.AnimationZoom3(go); },
                  {1, 1},
                  {{0.15, {0.85f, 0.85f}}, {0.3, {1, 1}}}},
        ScaleCase{"EscalaY",
                  [](Funciones& f, engine::GameObject* go) { f.AnimationEscalaY(go); },
                  {1, 0},
                  {{0.15, {1, 0.6f}}, {0.25, {1, 1}}}},
        ScaleCase{"Escalax",
                  [](Funciones& f, engine::GameObject* go) { f.AnimationEscalax(go); },
                  {0, 1},
                  {{0.15, {0.6f, 1}}, {0.25, {1, 1}}}},
        ScaleCase{"Escalax0",
                  [](Funciones& f, engine::GameObject* go) { f.AnimationEscalax0(go); },
                  {1, 1},
                  {{0.25, {0, 1}}}},
        ScaleCase{"EscalaY0",
                  [](Funciones& f, engine::GameObject* go) { f.AnimationEscalaY0(go); },
                  {1, 1},
                  {{0.25, {1, 0}}}},
        ScaleCase{"UnoPuntoCinco",
                  [](Funciones& f, engine::GameObject* go) { f.AnimationEscalaUnoPuntoCinco(go); },
                  {1, 1},
                  {{0.5, {1.25f, 1.25f}}, {1, {1.5f, 1.5f}}}},
        ScaleCase{"Uno",
                  [](Funciones& f, engine::GameObject* go) { f.AnimationEscalaUno(go); },
                  {1.5f, 1.5f},
                  {{1, {1, 1}}}}),
    crossbar::support::CaseName{});

// The swing from 25 to -25 degrees lasts from 0.25 to 0.5 s. At 0.35 s it is 0.4 of the way
// through, so the angle is 25 - 0.4 * 50 = 5.
TEST_F(MotionEffectsTest, RotarShakesBackUprightWithTheLockSound) {
    f->AnimationRotar(panel);
    // Read before any frame runs, so the sound must come from the call itself and not from a later
    // step of the tween.
    EXPECT_EQ(engine::Audio::History(), std::vector<std::string>{"lock"})
        << "the sound plays at once";
    struct Point {
        double at;
        float degrees;
    };
    for (Point p : {Point{0.25, 25}, Point{0.35, 5}, Point{0.5, -25}, Point{0.65, 0}}) {
        RunTo(p.at);
        EXPECT_NEAR(panel->rotation, p.degrees, 1e-3) << "at " << p.at << " s";
    }
    EXPECT_EQ(engine.GetTweens().CountOn(panel), 0u);
    EXPECT_EQ(engine::Audio::PlayCount("lock"), 1);
}

TEST_F(MotionEffectsTest, Rotar2ShakesInSilence) {
    f->AnimationRotar2(panel);
    RunTo(0.25);
    EXPECT_NEAR(panel->rotation, 25, 1e-3);
    RunTo(0.65);
    EXPECT_NEAR(panel->rotation, 0, 1e-3);
    EXPECT_TRUE(engine::Audio::History().empty());
}

// A turn lasts 0.75 s: at 0.45 s it has done 0.6 of 90 degrees, which is 54.
TEST_F(MotionEffectsTest, RotarZTurnsTheTargetToTheAngle) {
    f->AnimarObjeto(panel);
    f->AnimationRotarZ(90);
    RunTo(0.45);
    EXPECT_NEAR(panel->rotation, 54, 1e-3);
    RunTo(0.75);
    EXPECT_NEAR(panel->rotation, 90, 1e-3);
}

// A move lasts 0.45 s, so 0.15 s covers a third of it: from 100 towards -300 that is 400 / 3 to
// the left. The flag adds a wait of 0.5 s in front.
TEST_F(MotionEffectsTest, HacerAnimacionXStartsAtOnceOrAfterHalfASecond) {
    f->AnimarObjeto(panel);
    f->AnimarMovimiento(-300);
    f->HacerAnimacionX(false);
    RunTo(0.15);
    EXPECT_NEAR(panel->anchoredPosition.x, 100 - 400 / 3.0, 1e-2);
    RunTo(0.45);
    EXPECT_NEAR(panel->anchoredPosition.x, -300, 1e-3);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 50) << "one axis only";

    // The second press comes 0.45 s after the mark, so that much is added to each time below. The
    // move sets out from -300, where the first one ended.
    f->AnimarMovimiento(200);
    f->HacerAnimacionX(true);
    RunTo(0.45 + 0.5);
    EXPECT_NEAR(panel->anchoredPosition.x, -300, 1e-3) << "still waiting";
    RunTo(0.45 + 0.5 + 0.15);
    EXPECT_NEAR(panel->anchoredPosition.x, -300 + 500 / 3.0, 1e-2);
    RunTo(0.45 + 0.95);
    EXPECT_NEAR(panel->anchoredPosition.x, 200, 1e-3);
}

TEST_F(MotionEffectsTest, HacerAnimacionYIsAlwaysDelayed) {
    f->AnimarObjeto(panel);
    f->AnimarMovimiento(500);
    f->HacerAnimacionY();
    RunTo(0.5);
    EXPECT_NEAR(panel->anchoredPosition.y, 50, 1e-3);
    RunTo(0.95);
    EXPECT_NEAR(panel->anchoredPosition.y, 500, 1e-3);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 100);
}

// A fade lasts 0.75 s either way, so 0.45 s is 0.6 of it: opacity 0.6 on the way in and 1 - 0.6 =
// 0.4 on the way out.
TEST_F(MotionEffectsTest, FadeInOutFadesLinearlyBothWays) {
    f->AnimarObjeto(panel);
    image->SetOpacity(0);
    f->FadeInOut(true);
    RunTo(0.45);
    EXPECT_NEAR(image->Opacity(), 0.6f, 1e-3);
    RunTo(0.75);
    EXPECT_NEAR(image->Opacity(), 1, 1e-4);

    f->FadeInOut(false);
    RunTo(0.75 + 0.45);
    EXPECT_NEAR(image->Opacity(), 0.4f, 1e-3);
    RunTo(1.5);
    EXPECT_NEAR(image->Opacity(), 0, 1e-4);
}

TEST_F(MotionEffectsTest, TargetEffectsBeforeAnyTargetDoNothing) {
    f->AnimarMovimiento(300);
    f->AnimationRotarZ(45);
    f->HacerAnimacionX(false);
    f->HacerAnimacionY();
    f->FadeInOut(false);
    // Counts the tweens of the whole engine, so one started on some other object would show as
    // well.
    EXPECT_EQ(engine.GetTweens().Count(), 0u);
    // Longer than the 0.5 s wait and the 0.45 s move together, so a delayed effect would have
    // shown by now.
    RunTo(1);
    EXPECT_FLOAT_EQ(panel->rotation, 0);
    EXPECT_FLOAT_EQ(image->Opacity(), 1);
}

// At 0.1 s no tween of either press has finished, so both batches are counted. The second ends
// 0.65 s after its own press, at 0.75 s, and leaves the scale at 1.
TEST_F(MotionEffectsTest, ASecondPressStartsAnotherBatch) {
    f->AnimationZoom(panel);
    RunTo(0.1);
    f->AnimationZoom(panel);
    EXPECT_EQ(engine.GetTweens().CountOn(panel), 4u) << "nothing cancels the first";
    RunTo(0.75);
    EXPECT_NEAR(panel->localScale.x, 1, 1e-4);
}

}  // namespace
