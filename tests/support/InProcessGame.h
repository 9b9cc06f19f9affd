#pragma once
// A whole game in this process, headless, as a script run has it: the real
// services over a fresh temporary data folder, the screens of a catalog, and
// the script driver to walk them. The game's statics are reset on the way in
// and on the way out, so that games can follow one another in one process.
// Used by the end-to-end tests and the benchmarks.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/ScriptDriver.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "game/RegisterStatics.h"
#include "game/ads/Bonificado.h"
#include "game/content/Data.h"
#include "game/daily/Diario.h"
#include "game/localization/LocalizationManager.h"
#include "game/puzzle/GameManager.h"
#include "game/screens/InicioController.h"
#include "game/screens/NivelController.h"
#include "game/screens/SeccionesManager.h"
#include "game/stats/Estadisticas.h"
#include "scenes/Screens.h"

namespace crossbar::support {

inline void ResetGameStatics() {
    crossbar::ResetStatics();
    engine::Audio::SetMuted(false);
}

class InProcessGame {
public:
    struct Setup {
        // Part of the temporary folder's name.
        std::string name = "game";
        std::shared_ptr<const Data> catalog;
        std::uint64_t seed = 7;
        // Runs once the services are up and before the screens are made:
        // files to lay down in the data folder first.
        std::function<void()> beforeScreens;
        // Where the driver's `log` reads from; none for the driver's own.
        engine::LogCapture* log = nullptr;
        // Whether log lines are also echoed to standard error.
        bool echoLog = true;
    };

    explicit InProcessGame(const Setup& setup) {
        if (!setup.echoLog) engine::Log::SetEchoToStderr(false);
        ResetGameStatics();
        static int serial = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("crossbar-" + setup.name + "-" + std::to_string(::getpid()) + "-" +
                   std::to_string(++serial));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        app::Options o;
        o.headless = true;
        o.dataDir = DataDir();
        engine::Application::SetHeadless(true);
        engine::Random::Seed(setup.seed);
        engine::Time::SetFixedDate({2026, 12, 23});
        platform_ = std::make_unique<app::Platform>(o);
        RegisterStatics();
        if (setup.beforeScreens) setup.beforeScreens();
        engine = std::make_unique<engine::Engine>();
        scenes::RegisterScreens(*engine, setup.catalog);
        engine->Start(0);
        app::ScriptDriver::Hooks hooks;
        platform_->AddDriverHooks(hooks);
        driver = std::make_unique<app::ScriptDriver>(*engine, hooks, setup.log);
    }
    ~InProcessGame() {
        driver.reset();
        engine.reset();
        platform_.reset();
        ResetGameStatics();
        engine::Time::SetDateSource(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;

    // The temporary folder; the data folder is "files" in it, and the game's
    // own files, named with the data folder as their prefix, land beside it.
    const std::filesystem::path& Folder() const { return folder_; }
    std::string DataDir() const { return (folder_ / "files").string(); }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<app::ScriptDriver> driver;

private:
    std::filesystem::path folder_;
    std::unique_ptr<app::Platform> platform_;
};

}  // namespace crossbar::support
