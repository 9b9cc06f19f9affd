/*
 * Hands the record to SaveSystem for storing, and copies a loaded one back field by field.
 */
#include "game/storage/Player.h"

#include "game/storage/SaveSystem.h"

namespace crossbar {

void Player::SavePlayer() {
    SaveSystem::SavePlayer(*this);
}

void Player::LoadPlayer() {
    if (std::optional<PlayerData> data = SaveSystem::LoadPlayer()) {
        aciertos = data->aciertos;
        coins = data->coins;
    }
}

}  // namespace crossbar
