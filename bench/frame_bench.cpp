// The cost of one frame of game logic (input, behaviours, sequences, tweens,
// layout; no drawing) on the real screens, headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/scene/Engine.h"
#include "engine/services/HeadlessAds.h"
#include "engine/services/MemoryFiles.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/ScriptedReview.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "game/RegisterStatics.h"
#include "game/content/Catalog.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/InicioController.h"
#include "scenes/Screens.h"

namespace {

// Times Engine::Frame on the start-up screen or the section menu, with nothing drawn. Services
// installs its own members globally, so BM_Frame declares it first and it outlives the engine
// built on it. Setup frames run before the timed loop, which then measures a settled screen.
struct Services {
    engine::MemoryFiles files{"/data/files", "/assets"};
    engine::MemoryPreferences prefs;
    engine::HeadlessAds ads;
    engine::ScriptedReview review;
    engine::Settings settings;
    Services() {
        engine::Services::Install(&files);
        engine::Services::Install(&prefs);
        engine::Services::Install(&ads);
        engine::Services::Install(&review);
        engine::Services::Install(&settings);
        prefs.SetInt("gdpr", 1);
    }
    // The body runs before the members are destroyed, so no installed pointer outlasts its object.
    ~Services() { engine::Services::Clear(); }
};

// Frames of a screen once it has started (index 0 start-up, 1 menu).
void BM_Frame(benchmark::State& state) {
    Services services;
    crossbar::ResetStatics();
    auto catalog = std::make_shared<const crossbar::Data>(
        crossbar::Catalog::Load(CROSSBAR_ASSETS_DIR "/catalog.json").data);
    auto engine = std::make_unique<engine::Engine>();
    crossbar::scenes::RegisterScreens(*engine, catalog);
    engine->Start(0);
    for (int i = 0; i < 3; ++i)
        engine->Frame(1.0f / 60);
    // The menu is reached through the start-up screen's manager, so the frames above must come
    // first; five more let the change finish untimed.
    if (state.range(0) == 1) {
        crossbar::LocalizationManager::instance->LoadLocalizedTextPC("missing.json");
        for (int i = 0; i < 5; ++i)
            engine->Frame(1.0f / 60);
    }
    for (auto _ : state)
        engine->Frame(1.0f / 60);
    state.SetLabel(state.range(0) == 1 ? "section menu" : "start-up");
    // Destroyed by hand so that the screens go before the statics are reset, not at the end of the
    // scope.
    engine.reset();
    crossbar::ResetStatics();
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
