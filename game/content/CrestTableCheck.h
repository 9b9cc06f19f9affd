#pragma once
// Reads the crest table (assets/crests.json) strictly for the catalog checker:
// {"crests": {"<key>": {"name", "colors", "shape", "pattern", "initials",
// "year", "stars", "emblem"}}}. Every fault of a design is named with its key
// and member; two keys with the same design (all but the name equal) are a
// fault too, since the player could not tell the two clubs apart, and so is
// a plain crest that never shows its second colour.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace crossbar {

struct CrestDesign {
    std::string name;
    std::vector<std::string> colors;
    std::string shape, pattern, initials, year, emblem;
    int stars = 0;
};

class CrestTableCheck {
public:
    // The designs read from `text`; faults are appended as "<file>: <key>.<member>: reason".
    static std::map<std::string, CrestDesign> Read(std::string_view text, std::string_view file,
                                                   std::vector<std::string>& faults);
    // Whether the crest drawn from the design shows its second colour
    // somewhere: in the pattern, the rim of a club's bright field, or the
    // emblem. National badges (`national`) have a gold rim of their own.
    static bool SecondColourShows(const CrestDesign& d, bool national);
};

}  // namespace crossbar
