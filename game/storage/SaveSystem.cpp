/*
 * Turns the player record and the string lists into nrbf bytes and back, through the engine's file
 * service. Both loads run alike: ReadStoredFile fetches the bytes within a size limit, an nrbf
 * reader decodes them, and bytes it refuses are moved aside before the caller gets none. No state
 * is kept between calls, and each one builds its path afresh from the data folder.
 */
#include "game/storage/SaveSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Files.h"
#include "engine/services/Services.h"
#include "game/storage/Nrbf.h"
#include "game/storage/Player.h"
#include "game/storage/Purse.h"
#include "game/storage/StoredFile.h"

namespace crossbar {

std::string SaveSystem::PlayerPath() {
    return engine::Services::FileSystem().DataPath() + "/player.kvd";
}

std::string SaveSystem::AciertosPath(const std::string& extension) {
    return engine::Services::FileSystem().DataPath() + extension;
}

void SaveSystem::SavePlayer(Player& player) {
    // Done before the PlayerData is made, so the file and the live player agree: -5 coins become 0
    // in both.
    player.coins = std::clamp(player.coins, 0, Purse::kMaxCoins);
    // A failed write is logged by Files and keeps the old file.
    engine::Services::FileSystem().Write(PlayerPath(), nrbf::WritePlayerData(PlayerData(player)));
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
    const std::string path = PlayerPath();
    constexpr std::string_view kWhat = "The player file";
    constexpr std::string_view kInstead = "read as no stored player";
    StoredRead read = ReadStoredFile(path, engine::file_limits::kPlayer, kWhat, kInstead);
    if (read.missing) {
        engine::Log::Info("Save file not found in" + path);
        return std::nullopt;
    }
    // The file exists but gave no bytes, for instance because it is over the limit. ReadStoredFile
    // has already reported it, so nothing more is logged here.
    if (!read.bytes) return std::nullopt;
    std::optional<PlayerData> data = nrbf::ReadPlayerData(*read.bytes);
    if (data) return data;
    // Another kind of root is silently none, and a damaged file says so;
    // both are set aside before the next save could replace them.
    if (nrbf::HoldsOtherRootThanPlayer(*read.bytes))
        engine::Services::FileSystem().SetAside(path);
    else
        SetDamagedFileAside(path, kWhat, "not a stored player", kInstead);
    return std::nullopt;
}

void SaveSystem::SaveAciertos(const std::vector<std::string>& lista, const std::string& extension) {
    engine::Services::FileSystem().Write(AciertosPath(extension), nrbf::WriteStringArray(lista));
}

std::shared_ptr<std::vector<std::string>> SaveSystem::LoadAciertos(const std::string& extension) {
    const std::string path = AciertosPath(extension);
    constexpr std::string_view kWhat = "The progress file";
    constexpr std::string_view kInstead = "read as no progress";
    StoredRead read = ReadStoredFile(path, engine::file_limits::kProgress, kWhat, kInstead);
    // Unlike in LoadPlayer, a missing file is not logged here: it has no bytes either, so it ends
    // on this line together with an unreadable one.
    if (!read.bytes) return nullptr;
    std::optional<std::vector<std::string>> lista = nrbf::ReadStringArray(*read.bytes);
    if (!lista) {
        // A failed read does not tell damage from a sound stream of another type, so the bytes are
        // examined again to decide whether to warn.
        if (nrbf::HoldsOtherRootThanStringArray(*read.bytes))
            engine::Services::FileSystem().SetAside(path);
        else
            SetDamagedFileAside(path, kWhat, "not a list of answers", kInstead);
        return nullptr;
    }
    return std::make_shared<std::vector<std::string>>(std::move(*lista));
}

void SaveSystem::DeleteAciertos(const std::string& extension) {
    engine::Files& files = engine::Services::FileSystem();
    const std::string path = AciertosPath(extension);
    // Progress that was never saved is no error, so Delete is only asked for a file that is there.
    if (files.Exists(path)) files.Delete(path);
}

}  // namespace crossbar
