// The renderer's shortcuts for software drawing must not change what is
// drawn (beyond rounding): images that hold still are copied from ready-made composites after
// their first draws, plain one-colour pictures are filled, and what lies out
// of view is not drawn (nor its picture made).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/pictures/PictureLibrary.h"
#include "engine/render/Fonts.h"
#include "engine/render/PictureTextures.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/PixelDifferences.h"

using namespace engine;

namespace {

Image* Box(GameObject& parent, Vec2 centre, Vec2 size, Color color, const char* picture) {
    GameObject* o = parent.AddChild("box");
    o->anchorMin = o->anchorMax = {0, 0};
    o->anchoredPosition = centre;
    o->sizeDelta = size;
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->picture = PictureLibrary::Get(picture);
    return image;
}

using crossbar::support::Differences;

// Builds a scene on an engine of its own and draws it three times; returns
// how many images the third drawing drew, once every picture is known to be
// one colour or not, and expects its pixels to be the first drawing's.
int ImagesDrawnOnceKnown(const std::function<void(GameObject&)>& build) {
    Engine fresh;
    fresh.RegisterScreen(0, build);
    fresh.Start(0);
    fresh.Frame(1 / 60.0f);
    Offscreen first(540, 960);
    Offscreen offscreen(540, 960);
    if (!first.Draw(fresh.Roots()) || !offscreen.Draw(fresh.Roots()) ||
        !offscreen.Draw(fresh.Roots())) {
        ADD_FAILURE() << "could not draw";
        return -1;
    }
    EXPECT_EQ(Differences(offscreen.Pixels(), first.Pixels()), "");
    return offscreen.SceneRenderer()->LastStats().images;
}

class RenderCaches : public ::testing::Test {
protected:
    void Build(std::function<void(GameObject&)> build) {
        engine.RegisterScreen(0, [build](GameObject& canvas) { build(canvas); });
        engine.Start(0);
        engine.Frame(1 / 60.0f);
    }
    // What a renderer drawing this scene for the first time puts down.
    Bitmap FirstDraw(int width, int height) {
        Offscreen fresh(width, height);
        EXPECT_TRUE(fresh.Draw(engine.Roots()));
        return fresh.Pixels();
    }
    Engine engine;
};

// Tinted, translucent, sliced and stretched pictures, a plain one-colour
// panel (opaque and not), and a label, at sizes that land between pixels.
void BusyScene(GameObject& canvas) {
    Box(canvas, {540, 960}, {1080, 1920}, {0.1f, 0.4f, 0.2f, 1}, "ui-white");
    Box(canvas, {540, 700}, {900, 500}, {0, 0, 0, 0.35f}, "ui-white");
    Box(canvas, {300, 1500}, {413.3f, 207.7f}, {0.2f, 0.5f, 0.9f, 1}, "ui-panel");
    Box(canvas, {760, 1500}, {301.5f, 181.2f}, {1, 0.8f, 0.1f, 0.6f}, "ui-button");
    Box(canvas, {300, 1100}, {233.3f, 233.3f}, {1, 1, 1, 1}, "crest-arsenal");
    Box(canvas, {760, 1100}, {250, 170}, {0.8f, 0.8f, 1, 0.8f}, "flag-es");
    GameObject* o = canvas.AddChild("label");
    o->anchorMin = o->anchorMax = {0, 0};
    o->anchoredPosition = {540, 400};
    o->sizeDelta = {600, 120};
    o->AddComponent<Label>("Hola", 50);
}

TEST_F(RenderCaches, SteadyDrawsMatchTheFirstDrawPixelForPixel) {
    Build(BusyScene);
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{333, 592}}) {
        SCOPED_TRACE(width);
        Bitmap first = FirstDraw(width, height);
        Offscreen offscreen(width, height);
        // The first draws go straight, the later ones copy composites.
        for (int draw = 0; draw < 4; ++draw) {
            SCOPED_TRACE(draw);
            ASSERT_TRUE(offscreen.Draw(engine.Roots()));
            EXPECT_EQ(Differences(offscreen.Pixels(), first), "");
        }
    }
}

TEST_F(RenderCaches, AChangedTintOrSizeIsDrawnAsItIsNow) {
    Image* panel = nullptr;
    Build([&](GameObject& canvas) {
        panel = Box(canvas, {540, 960}, {600, 300}, {0.2f, 0.5f, 0.9f, 1}, "ui-panel");
    });
    Offscreen offscreen(540, 960);
    for (int draw = 0; draw < 3; ++draw)
        ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    panel->color = {0.9f, 0.1f, 0.1f, 0.7f};
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    EXPECT_EQ(Differences(offscreen.Pixels(), FirstDraw(540, 960)), "");
    panel->gameObject().sizeDelta = {500, 350};
    for (int draw = 0; draw < 3; ++draw) {
        ASSERT_TRUE(offscreen.Draw(engine.Roots()));
        EXPECT_EQ(Differences(offscreen.Pixels(), FirstDraw(540, 960)), "");
    }
}

// What lies out of view is not drawn. The pictures of a list (a view that
// clips and scrolls its children) within a target's height of its visible
// part are made all the same, so that they are ready when a drag brings them
// in; nothing else out of view is made.
TEST_F(RenderCaches, PicturesOutOfViewAreNotDrawnAndAListsNextOnesAreMadeAhead) {
    // On 540 x 960 the viewport shows rows 330 to 630; the margin is 960
    // rows, so a tile whose top is below row 1590 is out of reach.
    struct Case {
        const char* name;
        Vec2 centre;  // within the viewport (its bottom left corner)
        bool inList, scrolls;
        int drawn, made;
    };
    const Case cases[] = {
        {"inside the viewport", {300, 300}, true, true, 1, 1},
        {"just below its edge", {300, -300}, true, true, 0, 1},
        {"its top on row 1580", {300, -2000}, true, true, 0, 1},
        {"its top on row 1600", {300, -2040}, true, true, 0, 0},
        {"above it, in reach", {300, 1100}, true, true, 0, 1},
        {"below a viewport that does not scroll", {300, -300}, true, false, 0, 0},
        {"off the canvas, in no list", {300, -300}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        fresh.RegisterScreen(0, [&](GameObject& canvas) {
            GameObject* viewport = canvas.AddChild("viewport");
            viewport->anchorMin = viewport->anchorMax = {0, 0};
            viewport->anchoredPosition = {540, 960};
            viewport->sizeDelta = {600, 600};
            viewport->clipsChildren = true;
            if (c.scrolls) viewport->AddComponent<ScrollView>();
            GameObject& parent = c.inList ? *viewport : canvas;
            // Off the canvas: as far below it as the tile below the viewport.
            const Vec2 at = c.inList ? c.centre : Vec2{c.centre.x, c.centre.y - 400};
            Box(parent, at, {200, 200}, {1, 1, 1, 1}, "crest-arsenal");
        });
        fresh.Start(0);
        fresh.Frame(1 / 60.0f);
        Offscreen offscreen(540, 960);
        ASSERT_TRUE(offscreen.Draw(fresh.Roots()));
        EXPECT_EQ(offscreen.SceneRenderer()->LastStats().images, c.drawn);
        EXPECT_EQ(offscreen.SceneRenderer()->CachedTextures(), static_cast<std::size_t>(c.made));
        EXPECT_EQ(offscreen.SceneRenderer()->LastStats().deferred, 0);
    }
}

// The pictures a draw shows come first; those made ahead take what is left of
// its budget, and do not count as waiting.
TEST_F(RenderCaches, PicturesMadeAheadWaitForTheBudgetLeftAfterThoseShown) {
    GameObject* list = nullptr;
    Build([&](GameObject& canvas) {
        GameObject* viewport = canvas.AddChild("viewport");
        viewport->anchorMin = viewport->anchorMax = {0, 0};
        viewport->anchoredPosition = {540, 960};
        viewport->sizeDelta = {600, 600};
        viewport->clipsChildren = true;
        viewport->AddComponent<ScrollView>();
        list = viewport->AddChild("list");
        list->anchorMin = list->anchorMax = {0, 0};
        list->sizeDelta = {600, 600};
        list->anchoredPosition = {300, 300};
        // Drawn before the tile shown, the row below comes first in the list.
        Box(*list, {150, -300}, {200, 200}, {1, 1, 1, 1}, "crest-ajax");
        Box(*list, {450, -300}, {200, 200}, {1, 1, 1, 1}, "crest-roma");
        Box(*list, {300, 300}, {200, 200}, {1, 1, 1, 1}, "crest-arsenal");
    });
    Offscreen offscreen(540, 960);
    // Any picture's making spends the budget: one picture per draw.
    offscreen.SceneRenderer()->SetPictureBudget(1e-9);
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().images, 1) << "the tile shown, made first";
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().deferred, 0);
    // The row below, a picture a draw.
    for (int draw = 0; draw < 2; ++draw) {
        ASSERT_TRUE(offscreen.Draw(engine.Roots()));
        EXPECT_EQ(offscreen.SceneRenderer()->LastStats().deferred, 0);
    }
    // Dragged up: the row below comes into view, its pictures made.
    list->anchoredPosition = {300, 900};
    engine.Frame(1 / 60.0f);
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().images, 2);
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().deferred, 0);
}

TEST_F(RenderCaches, WhatAnOpaquePanelOverEverythingHidesIsNotDrawn) {
    struct Case {
        const char* name;
        Color cover;
        Vec2 size;
        int drawnOnceKnown;
    };
    const Case cases[] = {
        {"opaque over all", {0.2f, 0.3f, 0.4f, 1}, {1080, 1920}, 3},
        // The red panel below hides the first crest all the same.
        {"translucent", {0.2f, 0.3f, 0.4f, 0.9f}, {1080, 1920}, 4},
        {"short of the edge", {0.2f, 0.3f, 0.4f, 1}, {1060, 1920}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Once the panel's picture is known to be one colour, what is below
        // it is left out, and the picture stays the same.
        EXPECT_EQ(ImagesDrawnOnceKnown([&](GameObject& canvas) {
                      Box(canvas, {300, 300}, {200, 200}, {1, 1, 1, 1}, "crest-arsenal");
                      Box(canvas, {540, 960}, {1080, 1920}, {1, 0, 0, 1}, "ui-white");
                      Box(canvas, {540, 960}, c.size, c.cover, "ui-white");
                      Box(canvas, {700, 300}, {200, 200}, {1, 1, 1, 1}, "crest-ajax");
                      Box(canvas, {300, 900}, {200, 100}, {0, 1, 0, 0.5f}, "");
                  }),
                  c.drawnOnceKnown);
    }
}

TEST_F(RenderCaches, PicturesPastTheBudgetArriveOnLaterDraws) {
    Build([](GameObject& canvas) {
        Box(canvas, {300, 300}, {200, 200}, {1, 1, 1, 1}, "crest-arsenal");
        Box(canvas, {700, 300}, {200, 200}, {1, 1, 1, 1}, "crest-ajax");
        Box(canvas, {300, 900}, {200, 200}, {1, 1, 1, 1}, "flag-es");
    });
    Offscreen offscreen(540, 960);
    // Any picture's making spends the budget: one picture per draw.
    offscreen.SceneRenderer()->SetPictureBudget(1e-9);
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().deferred, 2);
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().images, 1);
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().deferred, 1);
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().deferred, 0);
    EXPECT_EQ(Differences(offscreen.Pixels(), FirstDraw(540, 960)), "");
}

TEST_F(RenderCaches, AnOpaqueGroundHidesWhatIsBelowItAndLeavesTheBandAboveIt) {
    struct Case {
        const char* name;
        Vec2 centre;
        int drawnOnceKnown;
    };
    const Case cases[] = {
        {"over all", {540, 960}, 2},
        // Moved down, it leaves a band at the top, where the upper crest
        // shows in part; the lower crest is hidden all the same.
        {"short of the top", {540, 900}, 3},
        {"short of a side", {560, 960}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImagesDrawnOnceKnown([&](GameObject& canvas) {
                      Box(canvas, {300, 300}, {200, 200}, {1, 1, 1, 1}, "crest-arsenal");
                      Box(canvas, {540, 1880}, {200, 200}, {1, 1, 1, 1}, "crest-juventus");
                      Box(canvas, c.centre, {1080, 1920}, {1, 1, 1, 1}, "ui-background");
                      Box(canvas, {700, 300}, {200, 200}, {1, 1, 1, 1}, "crest-ajax");
                  }),
                  c.drawnOnceKnown);
    }
}

// A window makes a new screen's pictures on the frames before its first
// drawing: preparing draws nothing, spreads over calls by its budget, and
// leaves the first drawing nothing to make.
TEST_F(RenderCaches, PreparingMakesTheNextDrawingsPicturesAndTextsAndDrawsNothing) {
    Image* faded = nullptr;
    Build([&](GameObject& canvas) {
        Box(canvas, {300, 300}, {200, 200}, {1, 1, 1, 1}, "crest-arsenal");
        Box(canvas, {700, 300}, {200, 200}, {1, 1, 1, 1}, "crest-ajax");
        // About to fade in: prepared all the same.
        faded = Box(canvas, {300, 900}, {200, 200}, {1, 1, 1, 0}, "flag-es");
        GameObject* o = canvas.AddChild("label");
        o->anchorMin = o->anchorMax = {0, 0};
        o->anchoredPosition = {540, 1400};
        o->sizeDelta = {600, 120};
        o->AddComponent<Label>("Hola", 50);
    });
    Offscreen offscreen(540, 960);
    Renderer& renderer = *offscreen.SceneRenderer();
    ASSERT_TRUE(offscreen.Draw({}));
    const Bitmap before = offscreen.Pixels();
    const Viewport viewport = Viewport::Fit(540, 960);
    // Any making spends the budget: one picture or text per call.
    int calls = 1;
    while (!renderer.Prepare(engine, viewport, 1e-9) && calls < 10)
        ++calls;
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(renderer.CachedTextures(), 4u);
    EXPECT_EQ(Differences(offscreen.Pixels(), before), "");

    renderer.SetPictureBudget(1e-9);
    faded->color.a = 1;
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    EXPECT_EQ(renderer.LastStats().deferred, 0);
    EXPECT_EQ(renderer.LastStats().images, 3);
    EXPECT_EQ(renderer.LastStats().labels, 1);
    EXPECT_EQ(Differences(offscreen.Pixels(), FirstDraw(540, 960)), "");
}

TEST_F(RenderCaches, AResizedPictureShowsAMadeSizeUntilItsOwnIsMade) {
    std::vector<Image*> crests;
    Build([&](GameObject& canvas) {
        crests.push_back(Box(canvas, {540, 1400}, {100, 100}, {1, 1, 1, 1}, "crest-arsenal"));
        crests.push_back(Box(canvas, {540, 600}, {100, 100}, {1, 1, 1, 1}, "crest-ajax"));
    });
    Offscreen offscreen(1080, 1920);
    offscreen.SceneRenderer()->SetPictureBudget(1e-9);
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    ASSERT_EQ(offscreen.SceneRenderer()->LastStats().deferred, 0);
    // Four times larger needs larger sizes of both pictures, and the budget
    // makes one per draw: the other is drawn from the size it had meanwhile,
    // so it never vanishes.
    for (Image* crest : crests)
        crest->gameObject().sizeDelta = {400, 400};
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().images, 2);
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().deferred, 1);
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    EXPECT_EQ(offscreen.SceneRenderer()->LastStats().deferred, 0);
    EXPECT_EQ(Differences(offscreen.Pixels(), FirstDraw(1080, 1920)), "");
}

}  // namespace

// A tint fading over the whole target while a check mark fades in beneath it
// and a label moves above it: the draws that blend the tint from the pixels
// kept from beneath it show what a first drawing of each frame shows, and so
// do those after the tint has gone and come back smaller.
TEST_F(RenderCaches, ATintBlendedFromThePixelsBeneathItMatchesTheFirstDraw) {
    Image *check = nullptr, *tint = nullptr;
    GameObject* moving = nullptr;
    Build([&](GameObject& canvas) {
        BusyScene(canvas);
        check = Box(canvas, {800, 300}, {200, 200}, {1, 1, 1, 0}, "ui-check");
        tint = Box(canvas, {540, 960}, {1080, 1920}, {0.15f, 0.75f, 0.35f, 0}, "ui-white");
        moving = &Box(canvas, {100, 200}, {150, 150}, {1, 1, 1, 1}, "crest-ajax")->gameObject();
    });
    Offscreen offscreen(540, 960);
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    for (int frame = 1; frame <= 12; ++frame) {
        tint->color.a = 0.05f * frame;
        // A few frames with nothing beneath changing, then some with.
        if (frame > 4) check->color.a = 0.08f * frame;
        moving->anchoredPosition = {100.0f + 7 * frame, 200};
        // Smaller for the last frames: the kept pixels no longer fit.
        if (frame > 9) tint->gameObject().sizeDelta = {1080, 900};
        engine.Frame(1 / 60.0f);
        ASSERT_TRUE(offscreen.Draw(engine.Roots()));
        EXPECT_EQ(Differences(offscreen.Pixels(), FirstDraw(540, 960)), "") << "frame " << frame;
    }
}

// The picture cache keeps within its byte budget by dropping the sizes used
// longest ago, never one the current draw uses, and makes a dropped one
// again when it is asked for.
TEST(PictureBudget, DropsTheLeastRecentlyUsedAndMakesItAgain) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(target);
    {
        PictureTextures cache(target, Fonts::Shared());
        const PictureRef a = PictureLibrary::Get("crest-arsenal");
        const PictureRef b = PictureLibrary::Get("crest-ajax");
        const PictureRef c = PictureLibrary::Get("crest-chelsea");
        auto draw = [&](const PictureRef& picture) {
            cache.BeginDraw();
            return cache.Get(picture, 100, 100).serial;
        };
        const std::uint64_t first = draw(a);
        const std::size_t one = cache.Bytes();
        ASSERT_GT(one, 0u);
        draw(b);
        const std::size_t two = cache.Bytes();
        // Room for these two, not for a third.
        cache.SetByteBudget(two);
        EXPECT_EQ(cache.Bytes(), two);
        const std::uint64_t third = draw(c);
        EXPECT_LE(cache.Bytes(), two);
        EXPECT_EQ(draw(c), third) << "kept: used last";
        EXPECT_NE(draw(a), first) << "dropped first, being the oldest, and made again";
        EXPECT_EQ(draw(c), third) << "b was older than c, and went for a";
        // A budget smaller than one picture still keeps what this draw uses.
        cache.SetByteBudget(1);
        cache.BeginDraw();
        const PictureTextures::Found kept = cache.Get(b, 100, 100);
        EXPECT_TRUE(kept.texture);
        EXPECT_GT(cache.Bytes(), 0u);
        EXPECT_LE(cache.Bytes(), one * 2);
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}
