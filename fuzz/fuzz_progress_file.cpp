// Feeds arbitrary bytes to the progress file reader. Whatever it accepts must
// survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/storage/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto lista = crossbar::nrbf::ReadStringArray(bytes);
    if (!lista) return 0;
    auto again = crossbar::nrbf::ReadStringArray(crossbar::nrbf::WriteStringArray(*lista));
    if (!again || *again != *lista) __builtin_trap();
    return 0;
}
