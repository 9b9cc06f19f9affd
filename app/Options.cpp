/*
 * Turns the program's arguments into an Options value and supplies the usage, help and version
 * texts. ParseOptions goes through the words once from left to right and gives up at the first bad
 * one, leaving its message in error. Only the form of a value is checked here; the files and
 * folders named are opened later in the run. ParseDate also serves the script's `date` command, so
 * the command line and a script accept the same dates.
 */
#include "app/Options.h"

#include <charconv>

namespace crossbar::app {

std::string Usage() {
    return "usage: crossbar [--headless] [--script FILE|-] [--data-dir DIR]\n"
           "                [--assets DIR] [--catalog FILE] [--seed N]\n"
           "                [--date YYYY-MM-DD] [--editor] [--help] [--version]\n";
}

std::string Help() {
    return "Crossbar, a football word quiz.\n\n" + Usage() +
           "\n"
           "  --headless          no window and no sound; time moves only by script commands\n"
           "  --script FILE|-     run the driver commands of FILE (or of standard input)\n"
           "                      headless; a file stops at its first error with status 1\n"
           "  --data-dir DIR      the folder of saved progress and settings (default:\n"
           "                      $XDG_DATA_HOME/crossbar/files or ~/.local/share/crossbar/files;\n"
           "                      a script without it runs on a fresh temporary folder,\n"
           "                      removed when it ends)\n"
           "  --assets DIR        the read-only game data (default: the installed assets)\n"
           "  --catalog FILE      play this quiz catalog instead of the bundled one\n"
           "  --seed N            seed of the random letters (default: a random seed)\n"
           "  --date YYYY-MM-DD   the date the game sees, in universal time\n"
           "  --editor            behave as inside the authoring tool\n"
           "  --verbose           in the window, write the log's information lines to the\n"
           "                      terminal too (warnings and errors always go there)\n"
           "  --help, -h          show this help and exit\n"
           "  --version           show the version and exit\n"
           "\n"
           "In the window: click or tap the letters, or type them; Backspace takes\n"
           "the last letter back, Escape goes back.\n"
           "\n"
           "Exit status: 0 when done, 1 when a script fails, 2 for a bad option.\n";
}

std::string Version() {
    return std::string("crossbar ") + CROSSBAR_VERSION + "\n";
}

std::optional<engine::Date> ParseDate(const std::string& text) {
    // With the length and both dashes fixed, the three numbers sit at offsets 0, 5 and 8.
    // "2024-3-5" has eight characters and is refused here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Digits only: from_chars would take a sign, and "-001" is no year.
    auto number = [&](std::size_t from, std::size_t len, int& out) {
        auto first = text.data() + from, last = first + len;
        for (auto c = first; c != last; ++c)
            if (*c < '0' || *c > '9') return false;
        auto [p, ec] = std::from_chars(first, last, out);
        return ec == std::errc() && p == last;
    };
    engine::Date d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day))
        return std::nullopt;
    // The calendar's years 1 to 9999: there is no year 0.
    if (d.year < 1) return std::nullopt;
    // February has 29 here so that the table serves every year; the leap test below refuses the
    // 29th in a common year.
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it is used as an index: for month 13 the `||` stops before kDays
    // is read.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > kDays[d.month - 1]) return std::nullopt;
    // 2024 is leap as a multiple of 4; 1900 is not, being a multiple of 100 but not of 400; 2000
    // is.
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    if (d.month == 2 && d.day == 29 && !leap) return std::nullopt;
    return d;
}

// A repeated option overwrites the earlier value, so the last one counts. --help and --version
// only set a flag, and a bad option after them still makes the whole parse fail.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the value and moves i onto it, so the loop's own step passes it.
        // An empty word counts as missing, but one with dashes is taken as it is: `--script
        // --headless` names a script called "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--editor") {
            o.editor = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // "/saves//" becomes "/saves"; the size test keeps "/" from shrinking to nothing.
            while (v.size() > 1 && v.back() == '/')
                v.pop_back();
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetsDir = v;
        } else if (a == "--catalog") {
            if (!value(v)) return std::nullopt;
            o.catalog = v;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            std::uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            // For an unsigned type from_chars takes no minus sign, so "-1" fails at once. A number
            // past 64 bits sets ec, and "12x" is caught because p stops at the x.
            if (ec != std::errc() || p != v.data() + v.size()) {
                error = "--seed needs a non-negative integer, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--date") {
            if (!value(v)) return std::nullopt;
            o.date = ParseDate(v);
            if (!o.date) {
                error = "--date needs a date as YYYY-MM-DD, not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace crossbar::app
