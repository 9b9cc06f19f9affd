/*
 * Drives the paging widgets inside a running engine: the language pager, ScrollSnapRectIdiomas,
 * and the section pager, ScrollSnapRect. Build puts a pager, its pages, a sound and optional
 * markers on a screen; Swipe or the pager's own calls then move it, and Settle runs frames until
 * the glide has ended. The current page changes with the call, while the content's position
 * follows over the frames. Section counts, scores, audio history and services are static state
 * shared between tests, so SetUp and TearDown put back what they use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/screens/Funciones.h"
#include "game/screens/SeccionesManager.h"
#include "game/widgets/ProgressBar.h"
#include "game/widgets/ScrollSnapRect.h"
#include "game/widgets/ScrollSnapRectIdiomas.h"

using namespace engine;
using crossbar::ScrollSnapRect;
using crossbar::ScrollSnapRectBase;
using crossbar::ScrollSnapRectIdiomas;
using crossbar::SeccionesManager;

namespace {

// Engine time moves by this step per frame; swipe durations use the separate clock in `now`.
constexpr float kStep = 1.0f / 60.0f;
constexpr Vec2 kWindow{1080, 400};

struct PagerSpec {
    int pages = 4;
    bool horizontal = true;
    bool vertical = false;
    int markers = -1;  // -1: one per page; 0: no marker pictures
    // Leaves the Image off the second marker, index 1.
    bool markerWithoutImage = false;
};

// A screen with one pager over a window of kWindow at the canvas centre.
class PagerTest : public ::testing::Test {
protected:
    // Zero pages in the section means that no section is open, the state in which the section
    // pager ignores moves. Tests that need one set nPaginasSeccion after building.
    void SetUp() override {
        Time::Reset();
        // The clock captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Time::SetRealClock([this] { return now; });
        Audio::ClearHistory();
        Services::Install(&prefs);
        SeccionesManager::seccionActual = 1;
        SeccionesManager::nPaginasSeccion = 0;
    }
    void TearDown() override {
        Time::SetRealClock(nullptr);
        Services::Clear();
        SeccionesManager::seccionActual = 0;
        SeccionesManager::nPaginasSeccion = 0;
    }

    // Registers the screen, starts the engine and runs one frame, so that the pager has laid out
    // its pages before a test looks at them. A test may call it again for a fresh screen.
    template <class Pager>
    Pager* Build(const PagerSpec& spec) {
        Pager* pager = nullptr;
        // The builder holds pager and spec by reference, so it may run only while Build is still
        // active.
        engine.RegisterScreen(0, [&](GameObject& canvas) {
            GameObject* window = canvas.AddChild("Pager");
            window->sizeDelta = kWindow;
            window->AddComponent<Image>();
            auto* scroll = window->AddComponent<ScrollView>();
            scroll->horizontal = spec.horizontal;
            scroll->vertical = spec.vertical;
            // Without limits or inertia, the content stays where the pointer leaves it, and any
            // later movement comes from the pager's glide.
            scroll->movementType = MovementType::Unrestricted;
            scroll->inertia = false;
            scroll->content = window->AddChild("Content");
            for (int i = 0; i < spec.pages; ++i) {
                GameObject* page = scroll->content->AddChild("Page" + std::to_string(i));
                page->sizeDelta = kWindow;
                page->AddComponent<Image>();
            }
            pager = window->AddComponent<Pager>();
            sound = canvas.AddChild("Sound");
            // The tests count plays under this name, "page".
            sound->AddComponent<AudioSource>("page");
            // The fields are set after AddComponent, so the pager cannot rely on them while it is
            // being added.
            pager->sonido = sound;
            if (spec.markers != 0) {
                GameObject* dots = canvas.AddChild("Dots");
                dots->anchoredPosition = {0, -700};
                // With markers at -1, a pager of 3 pages gets 3 dots; any other non-zero value is
                // taken as the count.
                int n = spec.markers < 0 ? spec.pages : spec.markers;
                for (int i = 0; i < n; ++i) {
                    GameObject* dot = dots->AddChild("Dot" + std::to_string(i));
                    if (!(spec.markerWithoutImage && i == 1)) dot->AddComponent<Image>();
                }
                pager->pageSelectionIcons = dots;
                pager->unselectedPage = PictureLibrary::Get("ui-dot");
                pager->selectedPage = PictureLibrary::Get("ui-dot-selected");
            }
        });
        engine.Start(0);
        Frames(1);
        return pager;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kStep);
    }
    GameObject& Content() { return *engine.ScreenRoot().FindDescendant("Content"); }

    // Presses at the window's centre and moves by `by`: the first movement
    // crosses the drag threshold, the content then follows the pointer for
    // `seconds` of real time, and the pointer is let go.
    void Swipe(Vec2 by, double seconds) {
        Vec2 centre = engine.ScreenRoot().FindDescendant("Pager")->WorldPosition();
        float length = std::sqrt(by.SqrMagnitude());
        // Has the direction of `by` and the length of the threshold, so the pointer travels
        // kDragThreshold further than `by` in total. `by` must not be zero, since its length is
        // the divisor.
        Vec2 threshold = by * (Input::kDragThreshold / length);
        Input& input = engine::Input::Of(engine);
        input.QueuePointerDown(centre);
        // A frame follows each pointer event, so press, drag start, movement and release are
        // handled one after another.
        Frames(1);
        input.QueuePointerMove(centre + threshold);
        Frames(1);
        // The clock stands still during the rest of the swipe, so the drag lasts exactly
        // `seconds`, however many frames run.
        now += seconds;
        input.QueuePointerMove(centre + threshold + by);
        Frames(1);
        input.QueuePointerUp(centre + threshold + by);
        Frames(1);
    }
    // Lets a glide arrive.
    void Settle() { Frames(120); }

    // Real time in seconds as the engine reads it. Running frames does not advance it.
    double now = 0;
    MemoryPreferences prefs;
    LogCapture log;
    Engine engine;
    GameObject* sound = nullptr;
};

TEST_F(PagerTest, PagePositionsAreWholeWindowsAroundTheContent) {
    auto* pager = Build<ScrollSnapRectIdiomas>({.pages = 3});
    // Three pages of 1080 make 3240. With the content's centre as origin the pages lie at -1080, 0
    // and 1080, and the content moves by the opposite of a page's position to show it: +1080 for
    // page 0.
    EXPECT_EQ(Content().Size().x, 3240);
    EXPECT_EQ(Content().Child(0)->anchoredPosition.x, -1080);
    EXPECT_EQ(Content().Child(1)->anchoredPosition.x, 0);
    EXPECT_EQ(Content().Child(2)->anchoredPosition.x, 1080);
    EXPECT_EQ(Content().anchoredPosition.x, 1080);  // page 0
    EXPECT_EQ(pager->CurrentPage(), 0);
}

TEST_F(PagerTest, VerticalPagesRunTopToBottom) {
    Build<ScrollSnapRectIdiomas>({.pages = 3, .horizontal = false, .vertical = true});
    EXPECT_EQ(Content().Size().y, 1200);
    // Page 0 is on top, at +400, so the content has to go down by 400 to show it.
    EXPECT_EQ(Content().Child(0)->anchoredPosition.y, 400);
    EXPECT_EQ(Content().Child(2)->anchoredPosition.y, -400);
    EXPECT_EQ(Content().anchoredPosition.y, -400);
}

TEST_F(PagerTest, SwipesEndOnAPage) {
    struct Case {
        const char* what;
        Vec2 by;
        double seconds;
        int page;
    };
    // A flick must be longer than 100, shorter than 0.3 seconds and no longer than a page;
    // anything else glides to the nearest page. The threshold movement is not counted, or the row
    // with exactly 100 would pass. The drag of 1728 takes the content from 1620 to about -108,
    // which is nearer to page 2 at -540 than to page 1 at 540.
    const Case cases[] = {
        {"a quick short flick moves one page", {-150, 0}, 0.2, 1},
        {"the same movement slowly glides back to the nearest", {-150, 0}, 0.4, 0},
        {"a drag longer than a page is never a flick", {-1728, 0}, 0.1, 2},
        {"a flick too short to count", {-90, 0}, 0.1, 0},
        {"a flick of exactly the distance does not count", {-100, 0}, 0.1, 0},
        {"one unit further it does", {-101, 0}, 0.1, 1},
        {"a flick of exactly the time is too slow", {-150, 0}, 0.3, 0},
        {"a flick before the first page stays on it", {150, 0}, 0.1, 0},
    };
    for (const Case& c : cases) {
        // The framework calls these once per test, so the loop does it by hand to give the next
        // case a clean state. The last SetUp is matched by the framework's own TearDown.
        PagerTest::TearDown();
        PagerTest::SetUp();
        now = 0;
        auto* pager = Build<ScrollSnapRectIdiomas>({.pages = 4});
        Audio::ClearHistory();
        Swipe(c.by, c.seconds);
        EXPECT_EQ(pager->CurrentPage(), c.page) << c.what;
        // A glide back to the same page sounds too, so the rows that end on page 0 also expect a
        // play.
        EXPECT_GE(Audio::PlayCount("page"), 1) << c.what;
        Settle();
        EXPECT_FALSE(pager->Gliding()) << c.what;
        // Four pages put page 0 at (4 - 1) / 2 * 1080 = 1620, and one page further is 1080 less:
        // page 2 rests at -540.
        EXPECT_EQ(Content().anchoredPosition.x, 1620 - 1080 * c.page) << c.what;
    }
}

TEST_F(PagerTest, VerticalFlickUpMovesToTheNextPage) {
    auto* pager = Build<ScrollSnapRectIdiomas>({.pages = 4, .horizontal = false, .vertical = true});
    // Pages run downwards, so moving the content up brings in the next one.
    Swipe({0, 150}, 0.1);
    EXPECT_EQ(pager->CurrentPage(), 1);
}

TEST_F(PagerTest, ButtonsAndFlicksClampAtTheEndsAndStillSound) {
    auto* pager = Build<ScrollSnapRectIdiomas>({.pages = 2});
    pager->NextScreen();
    // The second call is already past the last of two pages and must leave the pager on page 1.
    pager->NextScreen();
    EXPECT_EQ(pager->CurrentPage(), 1);
    Settle();
    Audio::ClearHistory();
    Swipe({-150, 0}, 0.1);
    EXPECT_EQ(pager->CurrentPage(), 1);
    // The language pager sounds once for the glide and once for the move.
    EXPECT_EQ(Audio::PlayCount("page"), 2);
}

TEST_F(PagerTest, ContradictoryDirectionsAreHorizontalWithOneWarning) {
    const char* warning =
        "Confusing setting of horizontal/vertical direction. Default set to horizontal.";
    // Both directions on and both off are equally contradictory and must end the same way.
    for (bool both : {true, false}) {
        PagerTest::TearDown();
        // Cleared between the two setups, so that the count below covers this build alone.
        log.Clear();
        PagerTest::SetUp();
        auto* pager =
            Build<ScrollSnapRectIdiomas>({.pages = 3, .horizontal = both, .vertical = both});
        // More frames run here to show that the warning is not repeated while the pager is
        // updated.
        Frames(3);
        int warnings = 0;
        for (const LogLine& l : log.Lines())
            warnings += l.level == LogLevel::Warning && l.text == warning;
        EXPECT_EQ(warnings, 1);
        // 3 * 1080 = 3240 shows that the pages were laid out side by side.
        EXPECT_EQ(Content().Size().x, 3240);
        pager->NextScreen();
        EXPECT_EQ(pager->CurrentPage(), 1);
    }
}

TEST_F(PagerTest, MarkersFollowThePage) {
    auto* pager = Build<ScrollSnapRectIdiomas>({.pages = 3});
    GameObject* dots = engine.ScreenRoot().FindDescendant("Dots");
    auto picture = [&](int i) {
        return PictureName(dots->Child(i)->GetComponent<Image>()->picture);
    };
    EXPECT_EQ(picture(0), "ui-dot-selected");
    // A marker that has not been selected yet keeps its empty picture; the unselected picture is
    // set when the page is left, as marker 0 shows below.
    EXPECT_EQ(picture(1), "");
    pager->NextScreen();
    Settle();
    EXPECT_EQ(picture(0), "ui-dot");
    EXPECT_EQ(picture(1), "ui-dot-selected");
}

TEST_F(PagerTest, MarkersThatDoNotMatchThePagesAreLeftAlone) {
    Build<ScrollSnapRectIdiomas>({.pages = 6, .markers = 5});
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "Different count of pages and selection icons - will not show page selection"));
    // After a mismatch the pager must not touch the markers, not even the five that have a page.
    GameObject* dots = engine.ScreenRoot().FindDescendant("Dots");
    for (std::size_t i = 0; i < dots->ChildCount(); ++i)
        EXPECT_EQ(dots->Child(i)->GetComponent<Image>()->picture, nullptr);
}

TEST_F(PagerTest, AMarkerWithoutAnImageIsReportedAndSkipped) {
    auto* pager = Build<ScrollSnapRectIdiomas>({.pages = 3, .markerWithoutImage = true});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Page selection icon at position 1 is missing Image component"));
    // The two moves first enter and then leave page 1, so the missing Image is met both when
    // selecting and when deselecting.
    pager->NextScreen();
    pager->NextScreen();
    Settle();
    EXPECT_EQ(pager->CurrentPage(), 2);
}

TEST_F(PagerTest, NoPagesMeansNoPage) {
    auto* pager = Build<ScrollSnapRectIdiomas>({.pages = 0, .markers = 0});
    // With no pages there is nothing to clamp to; buttons, a direct jump and a flick must all
    // leave the page at 0 and start no glide.
    pager->NextScreen();
    pager->PreviousScreen();
    pager->LerpToPage(3);
    Swipe({-150, 0}, 0.1);
    Frames(5);
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_EQ(pager->GetNearestPage(), 0);
    EXPECT_FALSE(pager->Gliding());
}

TEST_F(PagerTest, LanguagePagerStartsOnTheStoredLanguage) {
    struct Case {
        const char* idioma;
        int page;
    };
    // An empty or unknown file name falls back to page 0, the page of English. Only this mapping
    // is checked; no pager is built.
    const Case cases[] = {{"", 0},
                          {"localizedText_en.json", 0},
                          {"localizedText_it.json", 1},
                          {"localizedText_po.json", 2},
                          {"localizedText_es.json", 3},
                          {"localizedText_fr.json", 4},
                          {"localizedText_de.json", 5},
                          {"localizedText_xx.json", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollSnapRectIdiomas::PaginaDeIdioma(c.idioma), c.page) << c.idioma;
    }
}

// The section pager reads the open section's page count on every move.
class SectionPagerTest : public PagerTest {
protected:
    // The labels are attached after Build has run its first frame, so their starting texts stay
    // until a move rewrites them.
    ScrollSnapRect* BuildSection(int pages) {
        auto* pager = Build<ScrollSnapRect>({.pages = pages, .markers = 0});
        GameObject* canvas = &engine.ScreenRoot();
        pager->txtTitulo = canvas->AddChild("Title")->AddComponent<Label>("Crests 1");
        GameObject* points = canvas->AddChild("Points");
        points->anchoredPosition = {0, 700};
        pager->txtPuntos = points->AddComponent<Label>("0/28");
        mark = points->AddChild("Mark")->AddComponent<Image>();
        // Black is neither of the colours a move sets, so a change shows that the pager has
        // coloured the mark.
        mark->color = {0, 0, 0, 1};
        return pager;
    }
    Image* mark = nullptr;
};

TEST_F(SectionPagerTest, MovesAreIgnoredBeforeASectionIsOpen) {
    auto* pager = BuildSection(9);
    Audio::ClearHistory();
    pager->NextScreen();
    Swipe({-150, 0}, 0.1);
    Settle();
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_EQ(pager->txtTitulo->text, "Crests 1");
    EXPECT_EQ(Audio::PlayCount("page"), 0);
    // The drag leaves the content where it was let go: moved by the
    // pointer's whole way, the threshold before the drag began included.
    EXPECT_EQ(Content().anchoredPosition.x, 4320 - 150 - Input::kDragThreshold);
}

TEST_F(SectionPagerTest, AMoveShowsTheLevelOfItsPage) {
    auto* pager = BuildSection(9);
    SeccionesManager::nPaginasSeccion = 9;
    Audio::ClearHistory();
    pager->NextScreen();
    // The title counts from 1 while pages count from 0, so page 1 is "Crests 2".
    EXPECT_EQ(pager->txtTitulo->text, "Crests 2");
    EXPECT_EQ(pager->txtPuntos->text, "0/28");
    EXPECT_EQ(mark->color, Color::White());
    EXPECT_EQ(Audio::PlayCount("page"), 1);
    // Nine pages end at index 8, so 9 is clamped to 8, and so is the 20 below.
    pager->LerpToPage(9);
    EXPECT_EQ(pager->CurrentPage(), 8);
    EXPECT_EQ(pager->txtTitulo->text, "Crests 9");
    pager->LerpToPage(20);
    EXPECT_EQ(pager->txtTitulo->text, "Crests 9");
}

TEST_F(SectionPagerTest, TitleNumberIsReplaced) {
    struct Case {
        const char* titulo;
        int numero;
        const char* shown;
    };
    // The whole number at the end is replaced, not its last digit: "Crests 10" with 9 gives
    // "Crests 9". A title without a number gets one after a space, and an empty title becomes the
    // bare number.
    const Case cases[] = {{"Crests 1", 2, "Crests 2"},
                          {"Crests 9", 10, "Crests 10"},
                          {"Crests 10", 9, "Crests 9"},
                          {"Crests", 3, "Crests 3"},
                          {"", 1, "1"}};
    for (const Case& c : cases)
        EXPECT_EQ(ScrollSnapRect::TituloConPagina(c.titulo, c.numero), c.shown) << c.titulo;
}

TEST_F(SectionPagerTest, ReturnToTheFirstPageMakesASmallerSectionUsable) {
    auto* pager = BuildSection(9);
    SeccionesManager::nPaginasSeccion = 9;
    pager->LerpToPage(4);
    Settle();
    // A section of two levels opens while the pager is on page 5.
    SeccionesManager::nPaginasSeccion = 2;
    // Page index 4 lies outside a section of two pages, so the move is ignored and the pager stays
    // put.
    pager->NextScreen();
    EXPECT_EQ(pager->CurrentPage(), 4);
    Audio::ClearHistory();
    pager->ReiniciarScrollSnap();
    // The return is delayed: after 60 frames, about one second, the page is unchanged, and after
    // 120 it is 0.
    Frames(60);
    EXPECT_EQ(pager->CurrentPage(), 4);
    Frames(60);
    EXPECT_EQ(pager->CurrentPage(), 0);
    Settle();
    EXPECT_EQ(Content().anchoredPosition.x, 4320);
    EXPECT_EQ(Audio::PlayCount("page"), 0);
    // The reset moves the pager without a sound and without rewriting the title, which still shows
    // page index 4. Code that opens a section has to set the title itself.
    EXPECT_EQ(pager->txtTitulo->text, "Crests 5");
    pager->NextScreen();
    EXPECT_EQ(pager->CurrentPage(), 1);
}

TEST_F(SectionPagerTest, APagerJustPastTheSectionsPagesIgnoresMoves) {
    // On page 3 of a section of two pages: the pager waits for its reset.
    auto* pager = BuildSection(9);
    SeccionesManager::nPaginasSeccion = 9;
    pager->LerpToPage(2);
    Settle();
    SeccionesManager::nPaginasSeccion = 2;
    Audio::ClearHistory();
    // Index 2 equals the section's page count and is already out of range, so even the move back
    // towards a valid page is ignored.
    pager->PreviousScreen();
    pager->NextScreen();
    EXPECT_EQ(pager->CurrentPage(), 2);
    EXPECT_EQ(pager->txtTitulo->text, "Crests 3");
    EXPECT_EQ(Audio::PlayCount("page"), 0);
    // One page short of the end, moves work.
    SeccionesManager::nPaginasSeccion = 3;
    // Index 2 is the last page of three, which puts the pager in range again.
    pager->PreviousScreen();
    EXPECT_EQ(pager->CurrentPage(), 1);
}

TEST_F(SectionPagerTest, EachPageShowsItsOwnLevelsCountAndBar) {
    auto* pager = BuildSection(9);
    GameObject* bar = engine.ScreenRoot().AddChild("Bar");
    bar->anchoredPosition = {0, -800};
    auto* mask = bar->AddComponent<Image>();
    pager->barraDeProgreso = bar->AddComponent<crossbar::ProgressBar>();
    pager->barraDeProgreso->mask = mask;
    SeccionesManager::nPaginasSeccion = 9;
    // Neighbouring levels differ, so a count taken from another level shows.
    SeccionesManager::puntuaciones[0] = {28, 7, 0, 14, 21, 30, 1, 26, 27};  // section 1
    struct Case {
        int page;
        const char* points;
        float fill;
        bool complete;
    };
    // The total belongs to the level: index 5 is complete at 30 and index 7 at 26, while 27 at
    // index 8 is one short of 28. The fill is points over total, so 7/28 gives 0.25. The order
    // jumps about, so a complete level is followed by an incomplete one and the colour has to
    // change back.
    const Case cases[] = {
        {1, "7/28", 0.25f, false}, {3, "14/28", 0.5f, false},       {0, "28/28", 1.0f, true},
        {2, "0/28", 0.0f, false},  {5, "30/30", 1.0f, true},        {4, "21/28", 0.75f, false},
        {7, "26/26", 1.0f, true},  {8, "27/28", 27.0f / 28, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // None of the rows expects 0.6, so a bar that was not updated fails the comparison.
        mask->SetFillAmount(0.6f);
        pager->LerpToPage(c.page);
        EXPECT_EQ(pager->txtPuntos->text, c.points);
        EXPECT_FLOAT_EQ(mask->FillAmount(), c.fill);
        EXPECT_EQ(mark->color,
                  c.complete ? crossbar::Funciones::HexColor("#FFD200") : Color::White());
    }
    // The scores are static and would reach later tests, so nine zeros are put back.
    SeccionesManager::puntuaciones[0].assign(9, 0);
}

}  // namespace
