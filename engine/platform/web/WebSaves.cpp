#include "engine/platform/web/WebSaves.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/services/SavesKeeping.h"

namespace engine::web {
namespace {

std::function<void(bool)> whenLoaded;

EM_JS(void, crossbar_load_saves, (const char* folder, const char* data, const char* assets), {
    Module.crossbarSavesStore.load(UTF8ToString(folder), UTF8ToString(data), UTF8ToString(assets));
});

EM_JS(void, crossbar_file_changed, (const char* path),
      { Module.crossbarSavesStore.changed(UTF8ToString(path)); });

}  // namespace

void LoadSaves(const std::string& folder, const std::string& dataFolder,
               const std::string& assetsFolder, std::function<void(bool kept)> ready) {
    whenLoaded = std::move(ready);
    crossbar_load_saves(folder.c_str(), dataFolder.c_str(), assetsFolder.c_str());
}

void FileChanged(const std::string& path) {
    crossbar_file_changed(path.c_str());
}

}  // namespace engine::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void crossbar_saves_loaded(int ok, const char* why) {
    using engine::Log;
    if (ok) {
        Log::Info("Saves: kept in the browser's storage");
    } else {
        Log::Warning(std::string("Saves: the browser keeps no storage for this page (") + why +
                     "); progress will not be kept");
    }
    if (auto ready = std::move(engine::web::whenLoaded)) ready(ok != 0);
}

// A line of the page's side of the saves, at its level (0 information,
// 1 warning, else error).
EMSCRIPTEN_KEEPALIVE void crossbar_saves_log(int level, const char* text) {
    using engine::Log;
    if (level == 0)
        Log::Info(text);
    else if (level == 1)
        Log::Warning(text);
    else
        Log::Error(text);
}

// How safely the browser keeps the saves: 0 safely (persistent storage),
// 1 until it needs the room, else not at all.
EMSCRIPTEN_KEEPALIVE void crossbar_saves_keeping(int how) {
    using engine::SavesKeeping;
    engine::SetSavesKeeping(how == 0   ? SavesKeeping::Safe
                            : how == 1 ? SavesKeeping::BestEffort
                                       : SavesKeeping::NotKept);
}
}
