// Drawing costs: a busy screen drawn offscreen (warm caches, as every frame
// after the first), the first drawing of recipe pictures, and laying out
// labels that change text every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/pictures/PictureLibrary.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

const char* const kPictures[] = {"crest-barcelona", "crest-arsenal", "flag-es", "flag-br",
                                 "ui-button",       "ui-slot",       "ui-star", "ui-coin",
                                 "shirt-red",       "emoji-26bd"};

// A grid of images (one in seven rotated, one in five half transparent) and
// labels with an emoji.
void BuildBusyScreen(Engine& engine, bool changingText, int images = 300, int labels = 100) {
    engine.RegisterScreen(0, [=](GameObject& canvas) {
        for (int i = 0; i < images; ++i) {
            GameObject* o = canvas.AddChild("image");
            o->anchorMin = o->anchorMax = {0, 0};
            o->anchoredPosition = {40.0f + (i % 15) * 70, 60.0f + (i / 15) * 90};
            o->sizeDelta = {64, 64};
            o->rotation = (i % 7 == 0) ? 15.0f : 0.0f;
            auto* image = o->AddComponent<Image>();
            image->picture = PictureLibrary::Get(kPictures[i % 10]);
            image->color = {1, 1, 1, (i % 5 == 0) ? 0.5f : 1.0f};
        }
        for (int i = 0; i < labels; ++i) {
            GameObject* o = canvas.AddChild("label");
            o->anchorMin = o->anchorMax = {0, 0};
            o->anchoredPosition = {110.0f + (i % 5) * 215, 40.0f + (i / 5) * 92};
            o->sizeDelta = {200, 60};
            std::string text =
                changingText ? "0" : "Etiqueta " + std::to_string(i % 20) + " \u26bd";
            o->AddComponent<Label>(text, 28 + (i % 3) * 6);
        }
    });
    engine.Start(0);
    engine.Frame(1 / 60.0f);
}

void BM_BusyScreenWarm(benchmark::State& state) {
    Engine engine;
    BuildBusyScreen(engine, false, static_cast<int>(state.range(2)),
                    static_cast<int>(state.range(3)));
    Offscreen offscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    offscreen.Draw(engine.Roots());  // fills the caches
    for (auto _ : state)
        offscreen.Draw(engine.Roots());
    state.counters["images"] = offscreen.SceneRenderer()->LastStats().images;
    state.counters["labels"] = offscreen.SceneRenderer()->LastStats().labels;
}
BENCHMARK(BM_BusyScreenWarm)
    ->Args({1080, 1920, 300, 100})
    ->Args({540, 960, 300, 100})
    ->Args({1080, 1920, 300, 0})
    ->Args({1080, 1920, 0, 100})
    ->Unit(benchmark::kMillisecond);

// Scores and timers change their text every frame: each change is a new layout.
void BM_LabelsChangingEveryFrame(benchmark::State& state) {
    Engine engine;
    BuildBusyScreen(engine, true);
    Offscreen offscreen(540, 960);
    std::vector<Label*> labels = engine.ScreenRoot().GetComponentsInChildren<Label>();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (Label* label : labels)
            label->text = std::to_string(frame);
        offscreen.Draw(engine.Roots());
    }
}
BENCHMARK(BM_LabelsChangingEveryFrame)->Unit(benchmark::kMillisecond);

void BM_DrawRecipe(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        RecipeImage image;
        PictureRecipes::Draw(name, 1, image);
        benchmark::DoNotOptimize(image.bitmap.Bytes().data());
    }
}
BENCHMARK_CAPTURE(BM_DrawRecipe, crest, "crest-barcelona")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawRecipe, flag_us, "flag-us")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawRecipe, button, "ui-button")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawRecipe, pitch, "ui-pitch")->Unit(benchmark::kMillisecond);
// The screens' ground, the size of the screen: the start-up screen's costliest picture.
BENCHMARK_CAPTURE(BM_DrawRecipe, ground, "ui-background")->Unit(benchmark::kMillisecond);

// A screenshot from nothing: new target, every texture made again.
void BM_ColdScreenshot(benchmark::State& state) {
    Engine engine;
    BuildBusyScreen(engine, false);
    for (auto _ : state) {
        Offscreen offscreen;
        offscreen.Draw(engine.Roots());
    }
}
BENCHMARK(BM_ColdScreenshot)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: clearing the target and filling the canvas.
void BM_EmptyScreen(benchmark::State& state) {
    Engine engine;
    engine.RegisterScreen(0, [](GameObject&) {});
    engine.Start(0);
    Offscreen offscreen;
    for (auto _ : state)
        offscreen.Draw(engine.Roots());
}
BENCHMARK(BM_EmptyScreen)->Unit(benchmark::kMillisecond);

}  // namespace
