#pragma once
// The player record: the total of correct answers and the hint coins. The
// section menu attaches one to its object at every start and loads it from the
// player file; the other screens read and change that same record.
#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/scene/Behaviour.h"

namespace crossbar {

// a + b held at the ends of the 32-bit range instead of wrapping: a count
// read from a player file may already stand at the top.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

class Player : public engine::Behaviour {
public:
    // Correct answers ever given; grows by one per correct answer, never lowered.
    std::int32_t aciertos = 0;
    // Hint coins; 0 to Purse::kMaxCoins whenever the record has been saved.
    std::int32_t coins = 0;

    // Writes this record to the player file (clamping the coins first).
    void SavePlayer();
    // Copies the stored values in; a missing or unreadable file leaves the
    // record as it is. Whether there was a stored player.
    bool LoadPlayer();

    std::string ClassName() const override { return "Player"; }
    void Fields(engine::FieldList& f) override {
        f("aciertos", aciertos);
        f("coins", coins);
    }
    // Scripts read the record as an object of its fields.
    nlohmann::json RecordJson() const { return {{"aciertos", aciertos}, {"coins", coins}}; }
};

}  // namespace crossbar
