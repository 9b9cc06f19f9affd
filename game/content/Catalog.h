#pragma once
// Reads the quiz catalog file: one JSON object with a member per quiz list,
// each an array of quiz objects whose members are Quiz field names. Picture
// names go through the picture library. A fault (not JSON, a list that is not
// an array, a quiz that is not an object, an unknown or mistyped member) is
// logged as an error with the file and its place, e.g.
//   catalog.json: logos1[3].numero: expected a number
// and only the faulty part is skipped: the rest of the file still loads.
// A list longer than a progress file can keep is refused whole, and so is
// text nested deeper than a catalog needs (engine::kMaxJsonDepth).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/Data.h"
#include "game/storage/Nrbf.h"

namespace crossbar {

// The most quizzes a level may hold: its progress file's entries.
inline constexpr std::size_t kMaxQuizzesPerLevel = nrbf::kMaxEntries;

struct CatalogLoad {
    Data data;
    // Faults logged while reading; 0 for a clean catalog.
    int faults = 0;
    // For each list read, the position in the file's array of each quiz kept:
    // after a skipped quiz the two numberings differ, and messages use the file's.
    std::map<std::string, std::vector<std::size_t>, std::less<>> filePositions;
};

class Catalog {
public:
    // Reads the file at `path`; an unreadable file is one fault and an empty
    // catalog. Messages name the file as given.
    static CatalogLoad Load(const std::string& path);

    // Reads catalog text; `file` names it in messages.
    static CatalogLoad Parse(std::string_view text, std::string_view file);
};

}  // namespace crossbar
