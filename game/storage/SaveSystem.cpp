#include "game/storage/SaveSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Services.h"
#include "game/storage/Nrbf.h"
#include "game/storage/Player.h"

namespace crossbar {

std::string SaveSystem::PlayerPath() {
    return engine::Services::FileSystem().DataPath() + "/player.kvd";
}

std::string SaveSystem::AciertosPath(const std::string& extension) {
    return engine::Services::FileSystem().DataPath() + extension;
}

void SaveSystem::SavePlayer(Player& player) {
    player.coins = std::clamp(player.coins, 0, kMaxCoins);
    // A failed write is logged by Files and keeps the old file.
    engine::Services::FileSystem().Write(PlayerPath(), nrbf::WritePlayerData(PlayerData(player)));
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
    engine::Files& files = engine::Services::FileSystem();
    const std::string path = PlayerPath();
    if (!files.Exists(path)) {
        engine::Log::Info("Save file not found in" + path);
        return std::nullopt;
    }
    std::optional<std::string> bytes = files.Read(path);
    if (!bytes) return std::nullopt;
    std::optional<PlayerData> data = nrbf::ReadPlayerData(*bytes);
    // Another kind of root is silently none; a damaged file is worth a line.
    if (!data && !nrbf::HoldsOtherRootThanPlayer(*bytes))
        engine::Log::Warning("The player file " + path + " is damaged; read as no stored player");
    return data;
}

void SaveSystem::SaveAciertos(const std::vector<std::string>& lista, const std::string& extension) {
    engine::Services::FileSystem().Write(AciertosPath(extension), nrbf::WriteStringArray(lista));
}

std::shared_ptr<std::vector<std::string>> SaveSystem::LoadAciertos(const std::string& extension) {
    engine::Files& files = engine::Services::FileSystem();
    const std::string path = AciertosPath(extension);
    engine::Log::Info(path);
    if (!files.Exists(path)) return nullptr;
    std::optional<std::string> bytes = files.Read(path);
    if (!bytes) return nullptr;
    std::optional<std::vector<std::string>> lista = nrbf::ReadStringArray(*bytes);
    if (!lista) {
        if (!nrbf::HoldsOtherRootThanStringArray(*bytes))
            engine::Log::Warning("The progress file " + path + " is damaged; read as no progress");
        return nullptr;
    }
    return std::make_shared<std::vector<std::string>>(std::move(*lista));
}

void SaveSystem::DeleteAciertos(const std::string& extension) {
    engine::Files& files = engine::Services::FileSystem();
    const std::string path = AciertosPath(extension);
    if (files.Exists(path)) files.Delete(path);
}

}  // namespace crossbar
