#pragma once
// Reads, writes and deletes the player file and the level progress files in
// the data folder given by the installed engine::Files. A file that is missing,
// damaged or holds something else loads as none. A damaged one, one larger
// than its kind can be, or one that fails to read is moved aside to
// "<name>.corrupt-<n>" with a warning, and a well-formed stream of another
// type silently, so that the next save cannot destroy what may still be
// recovered. Writes replace the
// file whole and atomically, so a crash mid-save keeps the old file.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/storage/PlayerData.h"

namespace crossbar {

class Player;

class SaveSystem {
public:
    SaveSystem() = delete;

    // Clamps the live record's coins to the purse (0 to Purse::kMaxCoins), then
    // stores it in the player file.
    static void SavePlayer(Player& player);
    // The stored player; none when there is no readable player file. A missing
    // file logs "Save file not found in" followed by its path.
    static std::optional<PlayerData> LoadPlayer();

    // Stores a level's progress list in the progress file named `extension`.
    static void SaveAciertos(const std::vector<std::string>& lista, const std::string& extension);
    // Reads the list; null when there is no readable list. The list comes as a shared object
    // because the section menu and the current selection hold the very same list, which the puzzle
    // screen changes. Null entries stored in the file read as empty strings.
    static std::shared_ptr<std::vector<std::string>> LoadAciertos(const std::string& extension);
    // Deletes the progress file named `extension` if there is one.
    static void DeleteAciertos(const std::string& extension);

    // Where the files lie. The progress files are named by the data folder's
    // path followed directly by the file name, so they lie beside the data
    // folder, not in it: that is where stored progress has always been found.
    static std::string PlayerPath();
    static std::string AciertosPath(const std::string& extension);
};

}  // namespace crossbar
