#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace crossbar::app {

struct Options {
    bool headless = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> catalog;
    std::optional<std::uint64_t> seed;
    std::optional<engine::Date> date;
    bool editor = false;
    // In the window, information lines of the log go to the terminal too.
    bool verbose = false;
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name. On a bad option returns
// nothing and sets error to a message for standard error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::optional<engine::Date> ParseDate(const std::string& text);
// The one-paragraph usage (after a bad option), the full help, and the
// version line ("crossbar 1.2.3"), each ending in a newline.
std::string Usage();
std::string Help();
std::string Version();

}  // namespace crossbar::app
