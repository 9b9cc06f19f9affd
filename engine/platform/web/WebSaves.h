#pragma once
// The saves in a web page: the folder holding the data folder and its level
// progress files is kept in the browser's IndexedDB. It is read in before the
// game starts and written back after every save, so closing the tab or
// reloading loses nothing that was saved. The files are the desktop's own,
// byte for byte.
//
// When the browser refuses the storage (private browsing, storage blocked)
// the game still plays from memory; the page tells the player once, and the
// log says why. A write-back that fails (storage full) is logged and made
// again at the next save; IndexedDB then still holds the last files it took,
// each whole.
#include <functional>
#include <string>

namespace engine::web {

// Mounts IndexedDB at `folder` (made if missing), reads what it holds, then
// calls `ready` with whether saves will be kept. Call once.
void LoadSaves(const std::string& folder, std::function<void(bool kept)> ready);

// Writes the folder back (after a save). A write-back under way is followed
// by one more. Does nothing when the saves are not kept.
void KeepSaves();

}  // namespace engine::web
