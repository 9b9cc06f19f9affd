#pragma once
// A headless game in process for the benchmarks: the services of a headless
// run over a fresh temporary data folder, the bundled catalog as it is, the
// real screens, and the script driver to walk them as a player would. The
// log is captured and kept off standard error so the tables stay readable.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Platform.h"
#include "app/ScriptDriver.h"
#include "bench/FullProgress.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "game/RegisterStatics.h"
#include "game/ads/Bonificado.h"
#include "game/content/Catalog.h"
#include "game/localization/LocalizationManager.h"
#include "game/puzzle/GameManager.h"
#include "game/screens/InicioController.h"
#include "game/screens/NivelController.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/PrefKeys.h"
#include "scenes/Screens.h"
#include "tests/support/InProcessGame.h"

namespace crossbar::bench {

// The bundled catalog, read once per process.
inline std::shared_ptr<const Data> BundledCatalog() {
    static const auto catalog = std::make_shared<const Data>(
        Catalog::Load(std::string(CROSSBAR_ASSETS_DIR) + "/catalog.json").data);
    return catalog;
}

class BenchWorld {
public:
    explicit BenchWorld(bool fullProgress = false)
        : game_(SetupFor(fullProgress, &log)),
          engine(game_.engine.get()),
          driver(game_.driver.get()) {}

    // Runs a driver command; false (and the benchmark skipped) unless it is ok.
    bool Run(benchmark::State& state, const std::string& line) {
        std::string out = driver->Execute(line);
        log.Clear();
        if (out.rfind("ok", 0) == 0) return true;
        state.SkipWithError((line + " -> " + out).c_str());
        return false;
    }

    // From the start-up screen to the section menu, consent given.
    bool ToMenu(benchmark::State& state) {
        return Run(state, "press LocalizationManager.LoadLocalizedText localizedText_en.json") &&
               Run(state, "wait-screen 1") && Run(state, "press Funciones.SetGDPR") &&
               Run(state, "pref set " + std::string(PrefKeys::tutPistas) + " 1");
    }
    // From the menu into level 1 of section 1, then its first quiz.
    bool ToLevel(benchmark::State& state) {
        return Run(state, "press SeccionesManager.CargarSeccion 1") && Run(state, "wait 2") &&
               Run(state, "press SeccionesManager.CargarNivel 1") && Run(state, "wait-screen 2");
    }
    bool ToPuzzle(benchmark::State& state) {
        return Run(state, "press NivelController.ElementoElegido 0") && Run(state, "wait-screen 3");
    }

    support::InProcessGame& Game() { return game_; }

    // The capture is made before the game, whose driver reads it.
    engine::LogCapture log;

private:
    static support::InProcessGame::Setup SetupFor(bool fullProgress, engine::LogCapture* log) {
        support::InProcessGame::Setup setup;
        setup.name = "bench";
        setup.catalog = BundledCatalog();
        setup.seed = 3;
        if (fullProgress) setup.beforeScreens = [] { WriteFullProgress(*BundledCatalog()); };
        setup.log = log;
        setup.echoLog = false;
        return setup;
    }

    support::InProcessGame game_;

public:
    engine::Engine* engine;
    app::ScriptDriver* driver;
};

}  // namespace crossbar::bench
