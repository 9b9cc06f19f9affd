#pragma once
// The saves in a web page: the folder holding the data folder and its level
// progress files is kept in the browser's IndexedDB, one record per file
// (engine/platform/web/WebSaves.js, the page's side). It is read in before
// the game starts, once this page holds the game (one page at a time), and
// each file the game changes is written, or removed, there at once, so
// closing the tab or reloading loses nothing that was saved. The files are
// the desktop's own, byte for byte.
//
// When the browser refuses the storage (private browsing, storage blocked)
// the game still plays from memory; the page tells the player once, and the
// log says why. A write that fails (storage full) is logged and made again at
// the next save and every few seconds; IndexedDB then still holds the last
// version of each file it took, each whole.
#include <functional>
#include <string>

namespace engine::web {

// Reads the saves into `folder` (made if missing) once this page holds the
// game, then calls `ready` with whether saves will be kept. `dataFolder`
// (inside `folder`) holds the preferences, whose language the page's own
// texts follow, read from `assetsFolder`'s language files. Call once.
void LoadSaves(const std::string& folder, const std::string& dataFolder,
               const std::string& assetsFolder, std::function<void(bool kept)> ready);

// Writes the file at `path` to the browser's storage, or removes it there
// when it is gone (the file listener). Does nothing when the saves are not
// kept, or when another page has taken the game over.
void FileChanged(const std::string& path);

}  // namespace engine::web
