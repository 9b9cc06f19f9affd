// Crossbar in a web page. The page's script loads the data file, then calls
// main with the options its address carries (?seed=N&date=YYYY-MM-DD, for
// scripted checks). The saves are read from the browser's storage first, once
// this page holds the game; the game then starts in the canvas and runs one
// frame per animation frame. Module.crossbarScript(line) runs one command of
// the script driver and returns its one line, as the desktop driver prints
// it: the page hands the line's bytes over in a buffer of the game's own
// (crossbar_script_buffer, then crossbar_script_run), never more than one
// byte past the driver's longest line. A backup of the progress leaves as a
// download and comes back through the file picker (Module.crossbarOfferFile
// and Module.crossbarPickFile of the page).
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/ScriptDriver.h"
#include "app/ServiceOverlays.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/web/WebLoop.h"
#include "engine/platform/web/WebSaves.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Files.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "game/RegisterStatics.h"
#include "game/content/Catalog.h"
#include "game/content/Data.h"
#include "game/settings/Ajustes.h"
#include "game/storage/Backup.h"
#include "scenes/Screens.h"

namespace crossbar::app {
namespace {

// The browser's storage holds this folder: the data folder and, beside it,
// the level progress files whose names begin with the data folder's name.
constexpr const char* kSavesFolder = "/crossbar";
constexpr const char* kDataFolder = "/crossbar/files";
constexpr const char* kAssetsFolder = "/assets";

// Everything the page keeps while it is open; never destroyed.
struct Game {
    std::unique_ptr<Platform> platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::SdlAudioOutput> audio;
    std::unique_ptr<engine::Offscreen> offscreen;
    std::unique_ptr<ScriptDriver> driver;
    std::string answer;  // the driver's last line, handed to the page
};

// The line the page hands the driver, written into by the page.
std::string* scriptLine = nullptr;

// A page beside this one, by its full address (the settings' pages are
// opened in a new window, which needs it whole).
EM_JS(int, crossbar_page_address, (const char* name, char* out, int size), {
    var url = new URL(UTF8ToString(name), document.baseURI);
    url.search = "";
    url.hash = "";
    if (lengthBytesUTF8(url.href) + 1 > size) return 0;
    stringToUTF8(url.href, out, size);
    return 1;
});

std::string PageAddress(const char* name) {
    char address[2048];
    return crossbar_page_address(name, address, sizeof address) ? address : "";
}

// The bundled settings name no pages: here the privacy page is served beside
// the game, and the game's address is this page's own.
engine::Settings webSettings;

Options options;
Game* game = nullptr;
// Everything logged from the start on, for the driver's `log`.
engine::LogCapture* capture = nullptr;

// Browsers start sound only from a player's gesture: the device opens
// during the first touch, click or key press, inside the page's handler.
int OpenSoundOnFirstGesture(void*, SDL_Event* event) {
    if (event->type != SDL_FINGERDOWN && event->type != SDL_MOUSEBUTTONDOWN &&
        event->type != SDL_KEYDOWN)
        return 1;
    if (game && !game->audio) {
        game->audio = std::make_unique<engine::SdlAudioOutput>();
        if (game->audio->Open()) engine::Audio::SetOutput(game->audio.get());
    }
    return 1;
}

ScriptDriver::Hooks DriverHooks(Game& g) {
    ScriptDriver::Hooks hooks;
    g.platform->AddDriverHooks(hooks);
    hooks.screenshot = [&g](const std::string& path, int width, int height) {
        return engine::SaveScreenshot(*g.engine, path, width, height);
    };
    hooks.frame = [&g] {
        if (!g.offscreen) g.offscreen = std::make_unique<engine::Offscreen>();
        return g.offscreen->Draw(g.engine->Roots()) ? g.offscreen->Pixels() : engine::Bitmap();
    };
    return hooks;
}

// A step of the start on the page's performance timeline, for the benchmark.
EM_JS(void, crossbar_mark, (const char* step), {
    if (typeof performance != "undefined" && performance.mark)
        performance.mark("crossbar:" + UTF8ToString(step));
});

EM_JS(void, crossbar_started, (), {
    Module.crossbarStarted = true;
    if (Module.onCrossbarStarted) Module.onCrossbarStarted();
});

// The backup's bytes handed to the page's download; 1 when the page took them.
EM_JS(int, crossbar_offer_file, (const char* name, const char* bytes, int size), {
    if (!Module.crossbarOfferFile) return 0;
    return Module.crossbarOfferFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});

// Opens the page's file picker; the file comes back through
// crossbar_backup_picked, one larger than `limit` only as its refusal.
EM_JS(void, crossbar_pick_file, (double limit), {
    if (Module.crossbarPickFile) Module.crossbarPickFile(limit);
});

// Copies the picked file the page holds into `to`, and lets it go.
EM_JS(void, crossbar_copy_picked, (char* to), {
    HEAPU8.set(Module.crossbarPicked, to);
    Module.crossbarPicked = null;
});

void InstallBackupCarrier() {
    Ajustes::Transporte transporte;
    transporte.ofrecer = [](const std::string& nombre, const std::string& bytes) {
        return crossbar_offer_file(nombre.c_str(), bytes.data(), static_cast<int>(bytes.size())) !=
               0;
    };
    transporte.elegir = [] { crossbar_pick_file(static_cast<double>(backup::kMaxBytes)); };
    Ajustes::InstalarTransporte(std::move(transporte));
}

void Start(bool savesKept) {
    crossbar_mark("saves");
    // Every finished save goes to the browser's storage at once.
    if (savesKept) engine::SetFileChangeListener(&engine::web::FileChanged);
    game = new Game;
    Options o = options;
    o.dataDir = kDataFolder;
    o.assetsDir = kAssetsFolder;
    game->platform = std::make_unique<Platform>(o);
    webSettings = engine::Services::BuildSettings();
    if (webSettings.privacyPolicyUrl.empty())
        webSettings.privacyPolicyUrl = PageAddress("privacy.html");
    if (webSettings.gameUrl.empty()) webSettings.gameUrl = PageAddress("./");
    engine::Services::Install(&webSettings);
    RegisterStatics();
    InstallBackupCarrier();
    game->engine = std::make_unique<engine::Engine>();
    std::string catalog = engine::Services::FileSystem().AssetsPath() + "/catalog.json";
    // Read once the start-up screen is shown (it needs none), or sooner
    // where something needs it.
    scenes::RegisterScreens(*game->engine, [catalog] {
        return std::make_shared<const Data>(Catalog::Load(catalog).data);
    });
    game->engine->Start(0);
    auto* overlays = game->engine->LongLivedRoot()
                         .AddChild("ServiceOverlays")
                         ->AddComponent<ServiceOverlays>(game->platform->houseAds(),
                                                         game->platform->dialogReview());
    engine::WindowOptions window;
    window.bottomStrip = overlays->BannerStrip();
    window.bottomStripHeight = ServiceOverlays::kBannerHeight;
    game->driver = std::make_unique<ScriptDriver>(*game->engine, DriverHooks(*game), capture);
    SDL_AddEventWatch(OpenSoundOnFirstGesture, nullptr);
    if (!engine::web::StartLoop(*game->engine, window)) {
        EM_ASM({
            if (Module.crossbarNotice) Module.crossbarNotice("nocanvas");
        });
        return;
    }
    crossbar_started();
}

}  // namespace
}  // namespace crossbar::app

// Room for a line of `size` bytes, which the page writes in; at most one
// byte past the driver's longest line is ever asked for.
extern "C" EMSCRIPTEN_KEEPALIVE char* crossbar_script_buffer(std::size_t size) {
    using crossbar::app::scriptLine;
    if (!scriptLine) scriptLine = new std::string;
    scriptLine->assign(std::min(size, crossbar::app::ScriptDriver::kMaxLineBytes + 1), '\0');
    return scriptLine->data();
}

extern "C" EMSCRIPTEN_KEEPALIVE std::size_t crossbar_script_limit() {
    return crossbar::app::ScriptDriver::kMaxLineBytes;
}

// Runs the line in the buffer (NUL bytes included, as the desktop reads
// them); its answer stays valid until the next line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* crossbar_script_run() {
    using crossbar::app::game;
    using crossbar::app::scriptLine;
    if (!game || !game->driver) return "error the game has not started";
    game->answer = game->driver->Execute(scriptLine ? *scriptLine : std::string());
    return game->answer.c_str();
}

// The page picked a backup: `size` bytes it holds in Module.crossbarPicked,
// or -1 for a file larger than a backup can be, -2 for one it could not read.
// Restored on the main loop, between two frames, as the other services'
// results are.
extern "C" EMSCRIPTEN_KEEPALIVE void crossbar_backup_picked(int size) {
    using namespace crossbar;
    if (size < 0) {
        const std::string why = size == -1 ? "the file is too large to be a Crossbar backup"
                                           : "the file could not be read";
        engine::MainThreadQueue::Main().Post([why] { Ajustes::CopiaNoLeida(why); });
        return;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0) app::crossbar_copy_picked(bytes.data());
    engine::MainThreadQueue::Main().Post(
        [bytes = std::move(bytes)] { Ajustes::CopiaElegida(bytes); });
}

int main(int argc, char** argv) {
    using namespace crossbar::app;
    std::string error;
    auto parsed = ParseOptions({argv + 1, argv + argc}, error);
    if (!parsed) {
        std::cerr << "crossbar: " << error << "\n";
        parsed = Options{};
    }
    options = *parsed;
    options.headless = false;
    options.script.reset();
    engine::Application::SetHeadless(false);
    // The About panel shows it, as on the desktop.
    engine::Application::SetVersion(CROSSBAR_VERSION);
    if (options.seed) engine::Random::Seed(*options.seed);
    if (options.date) engine::Time::SetFixedDate(*options.date);
    crossbar_mark("main");
    capture = new engine::LogCapture;
    engine::web::LoadSaves(kSavesFolder, kDataFolder, kAssetsFolder, Start);
    return 0;
}
