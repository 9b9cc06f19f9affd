#pragma once
// The shared random generator of the game. Seedable, so a fixed seed replays
// the same boards.
#include <cstdint>

namespace engine {

class Random {
public:
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the
    // range is empty.
    static int Range(int minInclusive, int maxExclusive);
    static void Seed(std::uint64_t seed);
};

}  // namespace engine
