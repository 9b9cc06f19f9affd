// Feeds arbitrary text to the quiz catalog reader: it may report faults, but
// must never crash, and what it keeps must be readable again from its own
// JSON form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/content/Catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetEchoToStderr(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    crossbar::CatalogLoad load = crossbar::Catalog::Parse(text, "fuzz.json");
    nlohmann::json again;
    for (const auto& name : crossbar::Data::ListNames()) {
        const auto* list = load.data.List(name);
        if (!list) __builtin_trap();
        again[std::string(name)] = *list;
    }
    crossbar::CatalogLoad second = crossbar::Catalog::Parse(again.dump(), "again.json");
    if (second.faults != 0) __builtin_trap();
    return 0;
}
