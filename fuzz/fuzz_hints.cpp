// Feeds arbitrary bytes to the bought hints' reader as pistas.json. What it must hold is
// in FuzzChecks.h; a broken promise stops the run as a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetEchoToStderr(false), true);
    (void)quiet;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!crossbar::fuzz::CheckHintsFile(input)) __builtin_trap();
    return 0;
}
