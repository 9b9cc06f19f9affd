#include "app/App.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Platform.h"
#include "app/ScriptDriver.h"
#include "app/ServiceOverlays.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/services/Files.h"
#include "engine/services/Services.h"
#include "game/RegisterStatics.h"
#include "game/content/Catalog.h"
#include "game/content/Data.h"
#include "scenes/Screens.h"

namespace crossbar::app {
namespace {

int RunScript(engine::Engine& engine, Platform& platform, engine::LogCapture& log,
              const Options& o) {
    ScriptDriver::Hooks hooks;
    platform.AddDriverHooks(hooks);
    hooks.screenshot = [&engine](const std::string& path, int width, int height) {
        return engine::SaveScreenshot(engine, path, width, height);
    };
    // One offscreen target for the run, so its textures are made once; made
    // when a command first needs the frame, as most scripts never do.
    auto offscreen = std::make_shared<std::unique_ptr<engine::Offscreen>>();
    hooks.frame = [&engine, offscreen] {
        if (!*offscreen) *offscreen = std::make_unique<engine::Offscreen>();
        return (*offscreen)->Draw(engine.Roots()) ? (*offscreen)->Pixels() : engine::Bitmap();
    };
    ScriptDriver driver(engine, hooks, &log);
    if (*o.script == "-") return driver.Run(std::cin, std::cout, false);
    std::ifstream file(*o.script);
    if (!file) {
        std::cerr << "crossbar: cannot read script " << *o.script << "\n";
        return 2;
    }
    return driver.Run(file, std::cout, true);
}

// Whether the file can be opened for reading.
bool Readable(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::ifstream(path).is_open();
}

// The quiz catalog of the run: --catalog, else the bundled one. Faults inside
// it are logged by the reader, and the rest of the catalog still plays.
std::shared_ptr<const Data> LoadCatalog(const Options& o) {
    std::string path =
        o.catalog ? *o.catalog : engine::Services::FileSystem().AssetsPath() + "/catalog.json";
    return std::make_shared<const Data>(Catalog::Load(path).data);
}

int RunInWindow(engine::Engine& engine, Platform& platform) {
    auto* overlays =
        engine.LongLivedRoot()
            .AddChild("ServiceOverlays")
            ->AddComponent<ServiceOverlays>(platform.houseAds(), platform.dialogReview());
    engine::WindowOptions window;
    window.bottomStrip = overlays->BannerStrip();
    window.bottomStripHeight = ServiceOverlays::kBannerHeight;
    engine::SdlAudioOutput audio;
    if (audio.Open()) engine::Audio::SetOutput(&audio);
    int status = engine::RunWindow(engine, window);
    engine::Audio::SetOutput(nullptr);
    return status;
}

// A fresh folder for a script's saved files, removed with this object, so
// that a script never plays on the player's own save. The data folder is
// "files" in it; the level files the game keeps beside the data folder land
// in it too.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "crossbar-script-XXXXXX").string();
        if (ec) pattern = "/tmp/crossbar-script-XXXXXX";
        if (::mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~ScratchDataFolder() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    bool Made() const { return !folder_.empty(); }
    std::string DataDir() const { return folder_ + "/files"; }

private:
    std::string folder_;
};

}  // namespace

int Run(const Options& given) {
    Options o = given;
    std::unique_ptr<ScratchDataFolder> scratch;
    if (o.script && !o.dataDir) {
        scratch = std::make_unique<ScratchDataFolder>();
        if (!scratch->Made()) {
            std::cerr << "crossbar: cannot make a temporary data folder for the script\n";
            return 2;
        }
        o.dataDir = scratch->DataDir();
    }
    engine::Application::SetHeadless(o.headless || o.script.has_value());
    // A player's terminal sees what went wrong; what went right only on
    // request. Scripts read every line through `log`.
    if (!engine::Application::IsHeadless() && !o.verbose)
        engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    engine::Application::SetEditor(o.editor);
    engine::Application::SetVersion(CROSSBAR_VERSION);
    if (o.seed) engine::Random::Seed(*o.seed);
    if (o.date) engine::Time::SetFixedDate(*o.date);

    if (o.script && *o.script != "-" && !std::filesystem::is_regular_file(*o.script)) {
        std::cerr << "crossbar: cannot read script " << *o.script << "\n";
        return 2;
    }
    if (o.catalog && !Readable(*o.catalog)) {
        std::cerr << "crossbar: cannot read catalog " << *o.catalog << "\n";
        return 2;
    }
    // Everything logged from here on is seen by the script's `log`.
    engine::LogCapture log;
    Platform platform(o);
    RegisterStatics();
    engine::Engine engine;
    scenes::RegisterScreens(engine, LoadCatalog(o));
    engine.Start(0);

    if (o.script) return RunScript(engine, platform, log, o);
    if (o.headless) {
        // Headless without a script: nothing advances time, so nothing to do.
        return 0;
    }
    return RunInWindow(engine, platform);
}

}  // namespace crossbar::app
