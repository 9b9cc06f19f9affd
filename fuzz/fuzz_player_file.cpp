// Feeds arbitrary bytes to the player file reader. Whatever it accepts must
// survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/storage/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto player = crossbar::nrbf::ReadPlayerData(bytes);
    if (!player) return 0;
    auto again = crossbar::nrbf::ReadPlayerData(crossbar::nrbf::WritePlayerData(*player));
    if (!again || again->aciertos != player->aciertos || again->coins != player->coins) {
        __builtin_trap();
    }
    return 0;
}
