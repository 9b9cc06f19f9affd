/*
 * Hands the record to SaveSystem for storing, and on loading overwrites both fields only when a
 * stored player was read.
 */
#include "game/storage/Player.h"

#include "game/storage/SaveSystem.h"

namespace crossbar {

void Player::SavePlayer() {
    SaveSystem::SavePlayer(*this);
}

bool Player::LoadPlayer() {
    std::optional<PlayerData> data = SaveSystem::LoadPlayer();
    if (!data) return false;
    aciertos = data->aciertos;
    coins = data->coins;
    return true;
}

}  // namespace crossbar
