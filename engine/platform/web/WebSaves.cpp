/*
 * Keeps a folder of saves in the browser's IndexedDB through Emscripten's IDBFS, which holds the
 * files in memory and copies them only when told to. LoadSaves mounts the folder and starts the
 * read; the page's script answers later through crossbar_saves_loaded, which runs the stored
 * callback. From then on KeepSaves asks the script for a write-back, and crossbar_saves_written
 * logs how it went. Only one write-back runs at a time.
 */
#include "engine/platform/web/WebSaves.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace engine::web {
namespace {

// Waits here because the answer comes back through ccall, which is given only a number and a
// string.
std::function<void(bool)> whenLoaded;
// True after a failed write-back, so that the first success after it is logged and ordinary
// successes stay silent.
bool failing = false;

// The page's side: Module.crossbarSaves tells what the storage is doing
// (kept, busy, how many write-backs went through or failed), for the page
// and its tests; its sync() writes the folder back.
EM_JS(void, crossbar_load_saves, (const char* folderName), {
    var folder = UTF8ToString(folderName);
    var saves = {kept : false, busy : false, again : false, synced : 0, failed : 0};
    Module.crossbarSaves = saves;
    function loaded(ok, why) {
        Module.ccall("crossbar_saves_loaded", null, [ "number", "string" ], [ ok, why ]);
    }
    function describe(err) {
        return String((err && (err.name || err.message)) ? (err.name + ": " + err.message) : err);
    }
    saves.sync = function() {
        if (!saves.kept) return;
        if (saves.busy) {
            // However many saves arrive during a write-back, they leave one flag and so cost one
            // more write-back, which takes in all of them.
            saves.again = true;
            return;
        }
        saves.busy = true;
        try {
            FS.syncfs(
                false, function(err) {
                    saves.busy = false;
                    if (err)
                        saves.failed++;
                    else
                        saves.synced++;
                    Module.ccall("crossbar_saves_written", null, [ "number", "string" ],
                                 [ err ? 0 : 1, err ? describe(err) : "" ]);
                    if (saves.again) {
                        saves.again = false;
                        saves.sync();
                    }
                });
        } catch (err) {
            // When syncfs throws, busy has to be cleared here, or each later save would only set
            // the flag and return.
            saves.busy = false;
            saves.failed++;
            Module.ccall("crossbar_saves_written", null, [ "number", "string" ],
                         [ 0, describe(err) ]);
        }
    };
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
        // True copies from IndexedDB into memory; the write-back passes false for the other
        // direction.
        FS.syncfs(
            true, function(err) {
                if (err) {
                    loaded(0, describe(err));
                    return;
                }
                saves.kept = true;
                loaded(1, "");
            });
    } catch (err) {
        loaded(0, describe(err));
    }
});

EM_JS(void, crossbar_keep_saves, (), {
    if (Module.crossbarSaves) Module.crossbarSaves.sync();
});

// Tells the player, over the page, that nothing will be kept.
EM_JS(void, crossbar_notice_unsaved, (), {
    if (Module.crossbarNotice) Module.crossbarNotice("unsaved");
});

}  // namespace

void LoadSaves(const std::string& folder, std::function<void(bool kept)> ready) {
    // Stored before the script runs, since a mount that throws answers within the call below.
    whenLoaded = std::move(ready);
    crossbar_load_saves(folder.c_str());
}

void KeepSaves() {
    crossbar_keep_saves();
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
        engine::web::crossbar_notice_unsaved();
    }
    if (auto ready = std::move(engine::web::whenLoaded)) ready(ok != 0);
}

EMSCRIPTEN_KEEPALIVE void crossbar_saves_written(int ok, const char* why) {
    using engine::Log;
    if (!ok) {
        Log::Warning(std::string("Saves: cannot write the saves to the browser's storage (") + why +
                     "); trying again at the next save");
        engine::web::failing = true;
    } else if (engine::web::failing) {
        Log::Info("Saves: written to the browser's storage again");
        engine::web::failing = false;
    }
}
}
