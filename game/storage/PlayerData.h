#pragma once
// The stored form of the player record: what the player file holds.
#include <cstdint>

#include "game/storage/Player.h"

namespace crossbar {

struct PlayerData {
    std::int32_t aciertos = 0;
    std::int32_t coins = 0;

    PlayerData() = default;
    explicit PlayerData(const Player& player) : aciertos(player.aciertos), coins(player.coins) {}
};

}  // namespace crossbar
