#include "app/App.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Platform.h"
#include "app/SavesNotice.h"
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
#include "engine/services/AtomicFile.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Files.h"
#include "engine/services/Services.h"
#include "game/RegisterStatics.h"
#include "game/content/Catalog.h"
#include "game/content/Data.h"
#include "scenes/Screens.h"

namespace crossbar::app {
namespace {

int RunScript(engine::Engine& engine, Platform& platform, engine::LogCapture* log,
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
    ScriptDriver driver(engine, hooks, log);
    if (*o.script == "-") return driver.Run(std::cin, std::cout, false);
    std::ifstream file(*o.script);
    if (!file) {
        std::cerr << "crossbar: cannot read script " << *o.script << "\n";
        return 2;
    }
    return driver.Run(file, std::cout, true);
}

// Another game holds the data folder: say so and touch nothing in it. A
// script has every command answered `error`, a window offers to quit.
int RefuseSecondGame(const Options& o, const std::string& message) {
    std::cerr << "crossbar: " << message << "\n";
    if (o.script) {
        if (*o.script == "-") return RefuseScript(std::cin, std::cout, false, message);
        std::ifstream file(*o.script);
        return RefuseScript(file, std::cout, true, message);
    }
    if (!o.headless) {
        std::string sentence = message + ".";
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
        engine::ShowMessageWithQuit("Crossbar is already open", sentence);
    }
    return 1;
}

// The quiz catalog of the run: --catalog, else the bundled one. Faults inside
// it are logged by the reader, and the rest of the catalog still plays.
std::shared_ptr<const Data> LoadCatalog(const std::string& path,
                                        const std::optional<std::string>& text) {
    return std::make_shared<const Data>(text ? Catalog::Parse(*text, path).data
                                             : Catalog::Load(path).data);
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

// Whether new files can be made in the folder at all: not on a read-only
// file system, and writable by this user.
bool FolderWritable(const std::string& folder) {
    struct statvfs disk;
    if (::statvfs(folder.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY)) return false;
    return ::access(folder.c_str(), W_OK) == 0;
}

std::string Sentence(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// What the player is told about the run's saves, when there is anything to
// tell: nothing is kept from a folder that cannot be written, nor from a game
// that cannot make sure it is alone on the folder or has lost it.
std::string SavesReason(const engine::DataFolderLock& lock, const std::string& folder,
                        bool writable) {
    if (!writable)
        return "The data folder " + folder +
               " cannot be written: nothing you do in this game will be kept.";
    switch (lock.state()) {
        case engine::DataFolderLock::State::Unavailable:
            // The reason itself is in the log.
            return "This game cannot make sure it is the only one on its data folder: nothing "
                   "you do in it will be kept.";
        case engine::DataFolderLock::State::Lost:
            return Sentence(lock.error()) + ": nothing more of this game will be kept.";
        default:
            return "";
    }
}

}  // namespace

std::unique_ptr<engine::LogCapture> RunLogCapture(const Options& o) {
    if (!o.script) return nullptr;
    return std::make_unique<engine::LogCapture>(ScriptDriver::kLogLines);
}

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
    // Read whole before anything else, so that a catalog that cannot be read
    // (a FIFO, a device, /proc/self/mem) is an error of the option.
    std::optional<std::string> catalogText;
    if (o.catalog) {
        engine::FileRead read = engine::ReadFileSafely(*o.catalog, engine::file_limits::kCatalog);
        if (!read.bytes) {
            std::cerr << "crossbar: cannot read catalog " << *o.catalog << ": " << read.error
                      << "\n";
            return 2;
        }
        catalogText = std::move(read.bytes);
    }
    // Held to the end of the run, before anything in the folder is read or
    // changed.
    const std::string folder = DataFolder(o);
    engine::DataFolderLock lock(folder);
    if (lock.state() == engine::DataFolderLock::State::Busy)
        return RefuseSecondGame(o, lock.error());
    // A game that cannot make sure it is alone on the folder writes nothing
    // in it, nor beside it: another game may be saving there.
    const bool writable = FolderWritable(folder);
    const bool alone = lock.state() == engine::DataFolderLock::State::Held;
    // Everything logged from here on is seen by the script's `log`. Only a
    // script reads the log back; a window keeps none of it.
    std::unique_ptr<engine::LogCapture> log = RunLogCapture(o);
    if (!writable)
        engine::Log::Warning("The data folder " + folder +
                             " cannot be written; nothing is saved in this run");
    else if (!alone)
        engine::Log::Warning(Sentence(lock.error()) +
                             ", so another game may be open on the folder; nothing is saved in "
                             "this run");
    bool lostSaid = false;
    Platform platform(o, [&lock, &lostSaid, saves = writable && alone] {
        if (!saves) return false;
        if (lock.StillHeld()) return true;
        if (!lostSaid) {
            lostSaid = true;
            engine::Log::Warning(Sentence(lock.error()) + "; nothing more is saved in this run");
        }
        return false;
    });
    RegisterStatics();
    engine::Engine engine;
    const std::string catalogPath =
        o.catalog ? *o.catalog : engine::Services::FileSystem().AssetsPath() + "/catalog.json";
    // Read once the first screen is shown (it needs none), or sooner where
    // something needs it.
    scenes::RegisterScreens(engine, [catalogPath, catalogText = std::move(catalogText)] {
        return LoadCatalog(catalogPath, catalogText);
    });
    engine.Start(0);
    engine.LongLivedRoot()
        .AddChild("SavesNotice")
        ->AddComponent<SavesNotice>(
            [&lock, &folder, writable] { return SavesReason(lock, folder, writable); });

    if (o.script) return RunScript(engine, platform, log.get(), o);
    if (o.headless) {
        // Headless without a script: nothing advances time, so nothing to do.
        return 0;
    }
    return RunInWindow(engine, platform);
}

}  // namespace crossbar::app
