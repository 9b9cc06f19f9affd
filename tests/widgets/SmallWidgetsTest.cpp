/*
 * Tests three small widgets through what they leave on the objects around them: the fill of a
 * progress bar's mask, the value of a scrollbar and the position of a background. The progress bar
 * changes only when called, while the other two act by themselves as frames pass. Their tests
 * therefore count frames from the start of the screen, and their fixtures run no ordinary frame in
 * SetUp.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "game/widgets/ProgressBar.h"
#include "game/widgets/ScrollbarStartTop.h"
#include "game/widgets/ScrollingBackground.h"
#include "tests/support/CaseName.h"
#include "tests/widgets/WidgetScene.h"

using crossbar::ProgressBar;
using crossbar::ScrollbarStartTop;
using crossbar::ScrollingBackground;
using widgettest::WidgetScene;

namespace {

struct FillCase {
    const char* name;
    std::int32_t max;  // the bar's field; used when maximum < 0
    std::int32_t current;
    std::int32_t maximum;  // GetCurrentFillMax's argument, or -1 for GetCurrentFill
    // The expected share of the mask, from 0 for empty to 1 for full.
    float fill;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

// The bar and its mask are joined by hand, and one frame starts the screen before a test calls the
// bar.
class ProgressBarTest : public WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        Show([this](engine::GameObject& canvas) {
            engine::GameObject* o = canvas.AddChild("barra");
            bar = o->AddComponent<ProgressBar>();
            mask = o->AddChild("mask")->AddComponent<engine::Image>();
            mask->filled = true;
            bar->mask = mask;
        });
        Frames(1);
    }
    ProgressBar* bar = nullptr;
    engine::Image* mask = nullptr;
};

class ProgressBarFills : public ProgressBarTest, public testing::WithParamInterface<FillCase> {};

TEST_P(ProgressBarFills, ShowsTheFractionClampedToTheBar) {
    const FillCase& c = GetParam();
    mask->SetFillAmount(0.3f);  // a value no case ends at
    bar->max = c.max;
    // A negative maximum in the case picks the one-argument form, which divides by the bar's own
    // max.
    if (c.maximum < 0)
        bar->GetCurrentFill(c.current);
    else
        bar->GetCurrentFillMax(c.current, c.maximum);
    Frames(1);
    // Dividing 0 by 0 as floats gives NaN, so the cases with a zero maximum get a check that names
    // this cause.
    EXPECT_FALSE(std::isnan(mask->FillAmount()));
    EXPECT_FLOAT_EQ(mask->FillAmount(), c.fill);
    EXPECT_EQ(bar->max, c.max) << "the bar's maximum is never changed";
}

// Five of four would be 1.25 and is held at 1, while a maximum of zero gives an empty bar whatever
// the current value. The last case tells the two maxima apart: 1 of 2 is 0.5, but the field's 100
// would give 0.01.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressBarFills,
                         testing::Values(FillCase{"ThreeOfFour", 0, 3, 4, 0.75f},
                                         FillCase{"FiveOfFourIsFull", 0, 5, 4, 1},
                                         FillCase{"NoneOfFourIsEmpty", 9, 0, 4, 0},
                                         FillCase{"TenOfMaxTwentyIsHalf", 20, 10, -1, 0.5f},
                                         FillCase{"MaxZeroIsEmpty", 0, 5, -1, 0},
                                         FillCase{"NothingOfMaxZeroIsEmpty", 0, 0, -1, 0},
                                         FillCase{"ArgumentZeroIsEmpty", 20, 5, 0, 0},
                                         FillCase{"MaxUnusedByTheTwoArgumentForm", 100, 1, 2,
                                                  0.5f}),
                         crossbar::support::CaseName{});

// The fill must survive half a second of frames, although max is set and would allow a new
// fraction to be worked out.
TEST_F(ProgressBarTest, DoesNothingOnItsOwn) {
    mask->SetFillAmount(0.3f);
    bar->max = 4;
    Frames(30);
    EXPECT_FLOAT_EQ(mask->FillAmount(), 0.3f);
}

TEST_F(ProgressBarTest, WithoutAMaskLogsAndGoesOn) {
    engine::LogCapture log;
    bar->mask = nullptr;
    bar->GetCurrentFillMax(1, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no mask"));
}

// The hidden bar comes first among the children, so a search that took inactive objects too would
// find the wrong one.
class ScrollbarStartTopTest : public WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        Show([this](engine::GameObject& canvas) {
            engine::GameObject* list = canvas.AddChild("lista");
            list->AddComponent<ScrollbarStartTop>();
            engine::GameObject* hidden = list->AddChild("oculta");
            hidden->SetActive(false);
            inactiveBar = hidden->AddComponent<engine::Scrollbar>();
            bar = list->AddChild("barra")->AddComponent<engine::Scrollbar>();
        });
    }
    engine::Scrollbar* inactiveBar = nullptr;
    engine::Scrollbar* bar = nullptr;
};

TEST_F(ScrollbarStartTopTest, ScrollsTheFirstActiveBarToTopOnceOneFrameAfterStart) {
    Frames(1);  // the screen starts
    EXPECT_FLOAT_EQ(bar->Value(), 0);

    Frames(1);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    EXPECT_FLOAT_EQ(inactiveBar->Value(), 0);

    // Moves the bar off the top, as a player would, to show over the next second that the widget
    // does not pull it back.
    bar->SetValue(0.25f);
    Frames(60);
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
}

// Uses a real ScrollView joined to the bar, to show that the bar's value also moves the list.
// Without the fixture it has to reset the game time itself, and it steps the engine directly.
TEST(ScrollbarStartTopList, BringsTheTopOfAScrolledListIntoView) {
    engine::Time::Reset();
    // The variable does not get in the way of the namespace: a name before :: is looked up among
    // namespaces and types only.
    engine::Engine engine;
    engine::ScrollView* view = nullptr;
    engine.RegisterScreen(0, [&](engine::GameObject& canvas) {
        engine::GameObject* o = canvas.AddChild("lista");
        o->sizeDelta = {1000, 600};
        // Added before the view and the bar exist, which works because the widget looks for a bar
        // only once frames run.
        o->AddComponent<ScrollbarStartTop>();
        view = o->AddComponent<engine::ScrollView>();
        view->horizontal = false;
        view->content = o->AddChild("contenido");
        view->content->sizeDelta = {1000, 2000};
        view->ConnectScrollbar(o->AddChild("barra")->AddComponent<engine::Scrollbar>());
    });
    engine.Start(0);
    engine.Frame(widgettest::kStep);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.5f, 1e-4) << "the list opens mid-way";
    engine.Frame(widgettest::kStep);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1, 1e-4);
    engine::Rect c = view->content->WorldBounds();
    engine::Rect v = view->gameObject().WorldBounds();
    // World y grows upwards, so the top edge of a rectangle is y + height.
    EXPECT_NEAR(c.y + c.height, v.y + v.height, 1e-3) << "the tops meet";
}

// With the second bar switched off too, the list has none to find. Three frames go past the second
// one, in which the bar would have been set.
TEST_F(ScrollbarStartTopTest, WithNoActiveBarLogsAndGoesOn) {
    engine::LogCapture log;
    bar->gameObject().SetActive(false);
    Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no active scrollbar"));
    EXPECT_FLOAT_EQ(bar->Value(), 0);
}

class ScrollingBackgroundTest : public WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        Show([this](engine::GameObject& canvas) {
            background = canvas.AddChild("fondo");
            background->anchoredPosition = {30, 200};
            background->AddComponent<ScrollingBackground>();
        });
        // Taken before any frame, so the offsets are measured from the authored place and not from
        // a drifted one.
        start = background->WorldPosition();
        // A frame of no length starts the screen at game time 0.
        engine.Frame(0);
    }
    engine::GameObject* background = nullptr;
    engine::Vec2 start;
};

// The height above the start is minus the elapsed seconds, wrapped into the range from 0 to 15. So
// 0 s gives 0, 0.5 s gives -0.5 + 15 = 14.5, and 15.5 s gives -15.5 + 30 = 14.5 again.
TEST_F(ScrollingBackgroundTest, DriftsDownAndJumpsBackEveryFifteenUnits) {
    struct Point {
        double seconds;
        float above;
    };
    for (Point p : {Point{0, 0}, Point{0.5, 14.5f}, Point{7.5, 7.5f}, Point{14.5, 0.5f},
                    Point{15.5, 14.5f}}) {
        RunTo(p.seconds);
        engine::Vec2 at = background->WorldPosition();
        EXPECT_NEAR(at.y - start.y, p.above, 1e-3) << "at " << p.seconds << " s";
        EXPECT_NEAR(at.x, start.x, 1e-4) << "at " << p.seconds << " s";
    }
}

}  // namespace
