/*
 * Renders small scenes offscreen and checks chosen pixels, to pin down how images, labels and
 * buttons end up on the canvas. A test hands a builder to the fixture, which registers it as
 * screen 0, starts the engine and runs one frame. The test then takes a bitmap and compares
 * colours at canvas positions picked so that a wrong result would land a different colour there.
 * Several tests change the scene objects between two bitmaps, so the pointers caught while
 * building must still be valid when the second one is taken.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

// Scenes built in the test body, then drawn offscreen at 1080 x 1920, so a
// pixel is a layout unit (y flipped: canvas y is 1920 - row).
class Drawing : public ::testing::Test {
protected:
    // The frame at the end runs before the test gets control, so changes made after this call are
    // not seen by it. The builder is copied into the screen's callback, but what it captures by
    // reference still belongs to the test.
    void Build(std::function<void(GameObject&)> build) {
        engine.RegisterScreen(0, [build](GameObject& canvas) { build(canvas); });
        engine.Start(0);
        engine.Frame(1 / 60.0f);
    }
    Bitmap Shot() { return RenderScreenshot(engine); }
    // Canvas (300, 1500) reads column 300, row 420. A canvasY of 0 would give row 1920, one past
    // the last, so callers stay above 0.
    static Rgba8 At(const Bitmap& b, float canvasX, float canvasY) {
        return b.At(static_cast<int>(canvasX), static_cast<int>(1920 - canvasY));
    }
    // Both anchors sit at the parent's bottom-left corner, so the centre is measured from there,
    // also for nested boxes. The returned object belongs to the scene.
    static GameObject* Box(GameObject& parent, Vec2 centre, Vec2 size, Color color,
                           const char* picture = "") {
        GameObject* o = parent.AddChild("box");
        o->anchorMin = o->anchorMax = {0, 0};
        o->anchoredPosition = centre;
        o->sizeDelta = size;
        auto* image = o->AddComponent<Image>();
        image->color = color;
        image->picture = PictureLibrary::Get(picture);
        return o;
    }
    // Compares colour alone and ignores alpha. Each channel may differ by the tolerance, which
    // absorbs rounding in blending and scaling.
    static bool Near(Rgba8 p, Rgba8 q, int tolerance = 3) {
        return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
               std::abs(p.b - q.b) <= tolerance;
    }
    // The background the renderer clears the canvas to.
    Rgba8 Background() const {
        // This renderer is made without a target just to read its default colour, so the tests
        // follow a change of that default. Rounding to the nearest byte turns 0.5 into 128.
        Renderer probe(nullptr);
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
        return {byte(probe.background.r), byte(probe.background.g), byte(probe.background.b), 255};
    }
    Engine engine;
};

TEST_F(Drawing, AScreenshotIsAFullSizePngWithTheImagesColours) {
    Build([](GameObject& canvas) {
        Box(canvas, {300, 1500}, {200, 120}, {1, 0, 0, 1});
        Box(canvas, {800, 400}, {100, 100}, {0, 0, 1, 1}, "ui-white");
    });
    // The process id keeps test processes running at the same time from sharing one file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("crossbar-shot-test-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(SaveScreenshot(engine, path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 1080);
    EXPECT_EQ(loaded->h, 1920);
    SDL_FreeSurface(loaded);
    // A finished save must leave no temporary file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    std::filesystem::remove(path);

    Bitmap b = Shot();
    EXPECT_TRUE(Near(At(b, 300, 1500), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(b, 800, 400), {0, 0, 255, 255}));
    // The middle of the canvas lies outside both boxes, so it shows what was cleared there.
    EXPECT_TRUE(Near(At(b, 540, 960), Background()));
}

TEST_F(Drawing, ASavedShotInAMissingFolderFailsAndSaysSo) {
    Build([](GameObject& canvas) { Box(canvas, {300, 300}, {10, 10}, {1, 1, 1, 1}); });
    // Created after the scene is built, so that the single expected line is the one from the
    // failed save.
    LogCapture log;
    EXPECT_FALSE(SaveScreenshot(engine, "/nonexistent-folder/shot.png"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    // Finding the prefix at position 0 means the line starts with it. The reason after the colon
    // depends on the system and is left open.
    EXPECT_EQ(
        log.Lines()[0].text.rfind("Screenshot: cannot write /nonexistent-folder/shot.png: ", 0), 0u)
        << log.Lines()[0].text;
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder"));
}

TEST_F(Drawing, HiddenObjectsAndTheirChildrenAreNotDrawn) {
    GameObject *flat = nullptr, *off = nullptr;
    Build([&](GameObject& canvas) {
        // Scaled to zero height, the parent pulls its child onto its own centre line, so the probe
        // at (200, 200) would catch either of them.
        flat = Box(canvas, {200, 200}, {100, 100}, {1, 0, 0, 1});
        flat->localScale = {1, 0, 1};
        Box(*flat, {50, -100}, {60, 60}, {0, 1, 0, 1});  // centred at (200, 50)
        off = Box(canvas, {600, 200}, {100, 100}, {1, 0, 0, 1});
        off->SetActive(false);
        Box(canvas, {900, 200}, {100, 100}, {1, 0, 0, 0});  // fully transparent
    });
    Bitmap b = Shot();
    for (float x : {200.0f, 600.0f, 900.0f})
        EXPECT_TRUE(Near(At(b, x, 200), Background())) << x;
    // Undoing both changes must bring the boxes back, which shows they were missing for being
    // hidden and not for being misplaced.
    flat->localScale = {1, 1, 1};
    off->SetActive(true);
    b = Shot();
    EXPECT_TRUE(Near(At(b, 200, 200), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(b, 600, 200), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(b, 200, 50), {0, 255, 0, 255}));
}

TEST_F(Drawing, ObjectsWithBrokenTransformsAreSkipped) {
    GameObject* broken = nullptr;
    Build([&](GameObject& canvas) {
        // The box spans 250 to 350 both ways, which puts its green child's centre at (300, 300).
        // That one probe would show red if the parent were drawn and green if the child were.
        broken = Box(canvas, {300, 300}, {100, 100}, {1, 0, 0, 1});
        Box(*broken, {50, 50}, {20, 20}, {0, 1, 0, 1});
        GameObject* huge = canvas.AddChild("huge");
        huge->sizeDelta = {500, 500};
        // No pixel is checked for this oversized label; the drawing just has to get through it.
        huge->AddComponent<Label>("big", 100000);
    });
    // Set after the build, so the first frame still runs with a valid rotation.
    broken->rotation = std::numeric_limits<float>::quiet_NaN();
    Bitmap b = Shot();
    EXPECT_TRUE(Near(At(b, 300, 300), Background()));
}

TEST_F(Drawing, ClippingHidesChildrenOutsideTheirParent) {
    Build([](GameObject& canvas) {
        // The window spans x 440 to 640 and y 860 to 1060; its child spans x 440 to 740 and y 930
        // to 990. So x 540 lies in both, x 660 in the cut-off part, and (630, 1000) in the window
        // above the child.
        GameObject* window = Box(canvas, {540, 960}, {200, 200}, {0, 0, 0, 1});
        window->clipsChildren = true;
        // Anchored at the window's bottom-left corner; spans inside and out.
        Box(*window, {150, 100}, {300, 60}, {1, 1, 0, 1});
    });
    Bitmap b = Shot();
    EXPECT_TRUE(Near(At(b, 540, 960), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(b, 660, 960), Background()));
    EXPECT_TRUE(Near(At(b, 630, 1000), {0, 0, 0, 255}));
}

TEST_F(Drawing, NothingParkedOutsideTheCanvasShowsInTheBars) {
    // A wide target: the canvas, half size, in the middle, bars at the sides.
    for (bool ground : {false, true}) {
        SCOPED_TRACE(ground ? "over an opaque ground" : "over the background");
        // The second pass builds on the same engine, so the blue expected in the middle relies on
        // screen 0 being replaced by the new builder.
        Build([ground](GameObject& canvas) {
            if (ground) Box(canvas, {540, 960}, {1080, 1920}, {0, 0, 1, 1});
            // A panel parked right of the canvas, one across its edge, one below it.
            Box(canvas, {1300, 960}, {300, 300}, {1, 0, 0, 1});
            Box(canvas, {1080, 400}, {300, 300}, {0, 1, 0, 1});
            Box(canvas, {540, -200}, {300, 300}, {1, 0, 0, 1});
        });
        // The height limits the fit: 960 / 1920 is 0.5, so the canvas is 540 pixels wide and
        // leaves 530 on either side. The panel parked at x 1300 would have its centre at pixel 530
        // + 650 = 1180.
        Offscreen wide(1600, 960);
        ASSERT_TRUE(wide.Ok());
        ASSERT_TRUE(wide.Draw(engine.Roots()));
        Bitmap b = wide.Pixels();
        Renderer probe(nullptr);
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
        const Rgba8 bars{byte(probe.letterbox.r), byte(probe.letterbox.g), byte(probe.letterbox.b),
                         255};
        // The canvas spans pixels 530 to 1070; canvas y 960 is row 480.
        EXPECT_TRUE(Near(b.At(1180, 480), bars));
        // The green panel would cover pixels 995 to 1145 at this row. The canvas ends at 1070, so
        // 1075 must be bar while 1065 is still green.
        EXPECT_TRUE(Near(b.At(1075, 780), bars));
        EXPECT_TRUE(Near(b.At(1065, 780), {0, 255, 0, 255}));
        EXPECT_TRUE(Near(b.At(1599, 0), bars));
        EXPECT_TRUE(Near(b.At(10, 959), bars));
        EXPECT_TRUE(Near(b.At(800, 480), ground ? Rgba8{0, 0, 255, 255} : Background()));
    }
}

TEST_F(Drawing, PartlyFilledImagesShowOnlyTheirFilledPart) {
    Build([](GameObject& canvas) {
        // The bar spans x 340 to 740, so a quarter fill ends at 440: 360 is painted and 540 is
        // not. It sets no fill method and so relies on the default being horizontal.
        auto* bar = Box(canvas, {540, 1000}, {400, 40}, {0, 1, 0, 1})->GetComponent<Image>();
        bar->filled = true;
        bar->SetFillAmount(0.25f);
        // The column spans y 300 to 700 and half of it ends at 500, between the probes at 350 and
        // 650.
        auto* column = Box(canvas, {540, 500}, {40, 400}, {0, 1, 0, 1})->GetComponent<Image>();
        column->filled = true;
        column->fillMethod = FillMethod::Vertical;
        column->SetFillAmount(0.5f);
        auto* empty = Box(canvas, {900, 1500}, {100, 100}, {0, 1, 0, 1})->GetComponent<Image>();
        empty->filled = true;
        empty->SetFillAmount(0);
    });
    Bitmap b = Shot();
    // The bar fills from its left end, the column from its bottom.
    EXPECT_TRUE(Near(At(b, 360, 1000), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(b, 540, 1000), Background()));
    EXPECT_TRUE(Near(At(b, 540, 350), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(b, 540, 650), Background()));
    EXPECT_TRUE(Near(At(b, 900, 1500), Background()));
}

TEST_F(Drawing, RotationAndScaleMoveTheCorners) {
    Build([](GameObject& canvas) {
        // Turned by 90 degrees, the bar covers x 530 to 550 and y 760 to 1160. The probe at (700,
        // 960) would be red had it stayed level.
        GameObject* bar = Box(canvas, {540, 960}, {400, 20}, {1, 0, 0, 1});
        bar->rotation = 90;
        // Tripled about its centre, the box reaches from 125 to 275; unscaled it would stop at
        // 225, short of the probe at 265.
        GameObject* grown = Box(canvas, {200, 200}, {50, 50}, {0, 0, 1, 1});
        grown->localScale = {3, 3, 1};
    });
    Bitmap b = Shot();
    EXPECT_TRUE(Near(At(b, 540, 1120), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(b, 700, 960), Background()));
    EXPECT_TRUE(Near(At(b, 265, 265), {0, 0, 255, 255}));
}

TEST_F(Drawing, AButtonThatCannotBePressedIsDimmed) {
    Button* button = nullptr;
    Build([&](GameObject& canvas) {
        GameObject* o = Box(canvas, {540, 960}, {200, 100}, {1, 1, 1, 1});
        button = o->AddComponent<Button>();
    });
    Bitmap lit = Shot();
    button->interactable = false;
    Bitmap dim = Shot();
    Rgba8 bright = At(lit, 540, 960), dull = At(dim, 540, 960);
    EXPECT_EQ(bright.r, 255);
    EXPECT_LT(dull.r, 200);
    // Dimmed must not mean gone: the button stays brighter than the bare background at (100, 100).
    EXPECT_GT(dull.r, At(dim, 100, 100).r);
}

TEST_F(Drawing, AHeldButtonIsDarkenedUntilReleased) {
    Build([&](GameObject& canvas) {
        Box(canvas, {540, 960}, {200, 100}, {1, 1, 1, 1})->AddComponent<Button>();
    });
    Offscreen offscreen;
    // Reuses one offscreen target and draws the current state without running a frame, so input
    // has to be processed before this is called.
    auto shade = [&] {
        offscreen.SceneRenderer()->Draw(engine, Viewport::Fit(1080, 1920));
        return At(offscreen.Pixels(), 540, 960).r;
    };
    EXPECT_EQ(shade(), 255);
    // Queued input takes effect in the next frame, hence the Frame call before the shade is read.
    // The namespace can be named here although the fixture has a member called engine, since
    // lookup before :: skips variables.
    engine::Input::Of(engine).QueuePointerDown({540, 960});
    engine.Frame(1 / 60.0f);
    int held = shade();
    EXPECT_LT(held, 235);
    EXPECT_GT(held, 150);
    engine::Input::Of(engine).QueuePointerUp({540, 960});
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(shade(), 255);
}

TEST_F(Drawing, LabelsDrawTheirTextInsideTheirRectangle) {
    Label* label = nullptr;
    Build([&](GameObject& canvas) {
        GameObject* o = canvas.AddChild("label");
        o->anchorMin = o->anchorMax = {0, 0};
        o->anchoredPosition = {540, 960};
        o->sizeDelta = {600, 200};
        label = o->AddComponent<Label>("GOL \u26bd \u00d1", 80);
        label->color = {1, 1, 0, 1};
    });
    auto count = [](const Bitmap& b, auto predicate) {
        // Walks the whole bitmap and adds 1 for a pixel the predicate accepts. It passes bitmap
        // rows, not canvas heights.
        int n = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                n += predicate(x, y, b.At(x, y));
        return n;
    };
    Rgba8 back = Background();
    Bitmap b = Shot();
    // Counts nearly pure yellow, leaving out the blended edges of the letters.
    int inked = count(b, [&](int, int, Rgba8 p) { return p.r > 200 && p.g > 200 && p.b < 80; });
    // The box covers columns 240 to 839 and rows 860 to 1059; being centred on y 960, it has the
    // same range in rows as in canvas units. Outside it, even a faint edge pixel counts as spilled
    // text.
    int outside = count(b, [&](int x, int y, Rgba8 p) {
        bool inside = x >= 240 && x < 840 && y >= 860 && y < 1060;
        return !inside && !Near(p, back, 2);
    });
    EXPECT_GT(inked, 500);
    EXPECT_EQ(outside, 0);

    // A text far too long for the box shrinks to stay inside it.
    label->text =
        "Una pregunta muy larga que no cabe de ninguna manera en una caja tan pequena como esta";
    b = Shot();
    EXPECT_EQ(count(b,
                    [&](int x, int y, Rgba8 p) {
                        bool inside = x >= 240 && x < 840 && y >= 860 && y < 1060;
                        return !inside && !Near(p, back, 2);
                    }),
              0);
}

TEST_F(Drawing, DrawingAgainMakesNoNewTextures) {
    Build([](GameObject& canvas) {
        Box(canvas, {300, 300}, {200, 200}, {1, 1, 1, 1}, "crest-arsenal");
        Box(canvas, {700, 300}, {200, 200}, {1, 1, 1, 1}, "flag-es");
        GameObject* o = canvas.AddChild("label");
        o->sizeDelta = {400, 100};
        o->AddComponent<Label>("Hola", 40);
    });
    Offscreen offscreen;
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    std::size_t made = offscreen.SceneRenderer()->CachedTextures();
    // Two pictures and one text make three textures.
    EXPECT_EQ(made, 3u);
    Bitmap first = offscreen.Pixels();
    ASSERT_TRUE(offscreen.Draw(engine.Roots()));
    EXPECT_EQ(offscreen.SceneRenderer()->CachedTextures(), made);
    EXPECT_EQ(offscreen.Pixels().Bytes(), first.Bytes());
    Renderer::Stats stats = offscreen.SceneRenderer()->LastStats();
    // The counts cover the last draw alone; two draws added together would give 4 images and 2
    // labels.
    EXPECT_EQ(stats.images, 2);
    EXPECT_EQ(stats.labels, 1);
}

TEST_F(Drawing, SlicedPicturesStretchWithoutGaps) {
    Build([](GameObject& canvas) {
        // The bar's edges meet in the middle of its height: no texels are
        // left for the middle row, which must still be filled.
        Box(canvas, {540, 960}, {460, 50}, {1, 1, 1, 1}, "ui-bar");
        Box(canvas, {540, 600}, {900, 300}, {1, 1, 1, 1}, "ui-panel");
    });
    Bitmap b = Shot();
    for (float x : {400.0f, 540.0f, 700.0f}) {
        EXPECT_GT(At(b, x, 960).r, 200) << x;
        // Checks the neighbouring row too, so a seam one pixel high is caught on either side of
        // the middle.
        EXPECT_GT(At(b, x, 961).r, 200) << x;
    }
    EXPECT_GT(At(b, 540, 600).r, 200);
    // Rounded corners stay rounded: the very corner is not painted.
    EXPECT_TRUE(Near(At(b, 91, 749), Background()));
}

TEST_F(Drawing, PicturesKeepTheirProportionsWhenAsked) {
    Build([](GameObject& canvas) {
        // A 3:2 flag in a tall box: it is drawn 300 x 200 in the middle.
        Box(canvas, {540, 960}, {300, 600}, {1, 1, 1, 1}, "flag-de")
            ->GetComponent<Image>()
            ->preserveAspect = true;
    });
    Bitmap b = Shot();
    // The picture covers y 860 to 1060 while its box reaches up to 1260, so y 1200 must stay
    // unpainted.
    EXPECT_TRUE(Near(At(b, 540, 1200), Background()));
    // A third of 200 is about 67, so the top band runs from about 993 to 1060 and the probe sits
    // well inside it.
    EXPECT_TRUE(Near(At(b, 540, 1020), {26, 26, 26, 255}, 12));  // the black band
}

}  // namespace
