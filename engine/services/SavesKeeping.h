#pragma once
// How safely this device keeps the player's progress, for the settings to
// show. On the desktop the saves are files on disk; in a browser they are
// in the site's storage, which the browser may clear under pressure unless
// it granted persistent storage, or may refuse altogether.
namespace engine {

enum class SavesKeeping {
    Safe,        // files on disk, or storage the browser keeps persistently
    BestEffort,  // kept, but the browser may clear it when space runs low
    NotKept,     // nothing is kept (storage refused, or another tab plays)
};

SavesKeeping CurrentSavesKeeping();
void SetSavesKeeping(SavesKeeping keeping);

}  // namespace engine
