#pragma once
// The designs of the club and national-team crests, read from the crest
// table (assets/crests.json):
//   {"crests": {"arsenal": {"name": "Arsenal", "colors": ["#EF0107", "#FFFFFF"],
//     "shape": "shield", "pattern": "halves", "initials": "AFC", "year": "1886",
//     "stars": 0, "emblem": "cannon"}, ...}}
// The picture "crest-<key>" draws the design of <key>; keys "nt-<country>" are
// national teams. Entries with a fault are logged with their key and left
// out, so their crest is derived from the name like any unknown club's.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class Files;
}

namespace crossbar::art {

enum class CrestShape { Shield, Heater, Round, Oval, Diamond, Hexagon, Square, Pennant };
enum class CrestPattern {
    Plain,
    Stripes,
    Hoops,
    Halves,
    Quarters,
    Sash,
    Chevron,
    Band,
    Cross,
    Border,
    Checks
};
enum class CrestEmblem {
    None,
    Ball,
    Star,
    Crown,
    Castle,
    Anchor,
    Tower,
    Wheel,
    Sun,
    Cross,
    Trefoil,
    Bolt,
    Waves,
    Mountain,
    Leaf,
    Bird,
    Lion,
    Cannon,
    Ship,
    Key,
    Flower,
    Eagle,
    Cockerel,
    CockerelOnBall,
    Head,
    Eiffel,
    Wolf,
    Bat,
    Herons,
    Fish
};

struct CrestDesign {
    std::string name;
    // Primary (the field), secondary (the pattern), and an optional accent
    // for the rim and trim.
    engine::Color primary;
    engine::Color secondary;
    std::optional<engine::Color> accent;
    CrestShape shape = CrestShape::Shield;
    CrestPattern pattern = CrestPattern::Plain;
    std::string initials;  // 0 to 4 capitals
    std::string year;      // written small; may be empty
    int stars = 0;         // 0 to 5, drawn above
    CrestEmblem emblem = CrestEmblem::None;
    // The colours as written, upper-cased, for comparing designs.
    std::vector<std::string> colorTexts;

    // Everything that shows, apart from the name: two crests that share it
    // look the same.
    std::string Signature() const;
};

class CrestTable {
public:
    // Reads a whole table, replacing what was there. Returns false when the
    // text is not a crest table at all; faulty entries are skipped, each
    // logged and listed in Problems().
    bool Load(std::string_view json, std::string_view where = "crests.json");
    // Reads the file through the Files service; a missing or unreadable
    // file is logged as an error and leaves the table empty.
    bool LoadFile(const engine::Files& files, const std::string& path);

    const CrestDesign* Find(std::string_view key) const;
    // Every key, sorted.
    std::vector<std::string> Keys() const;
    std::size_t Size() const { return entries_.size(); }
    bool Loaded() const { return loaded_; }
    // "key: what is wrong", one per skipped entry or field.
    const std::vector<std::string>& Problems() const { return problems_; }
    // Pairs of keys whose designs look the same.
    std::vector<std::pair<std::string, std::string>> SameDesigns() const;

    // The table the crest pictures are drawn from, any read left for later
    // done first.
    static CrestTable& Shared();
    // Has the shared table read from the file as LoadFile does, but only
    // when it is first looked into (Shared) or ReadShared is called: a start
    // that shows no crest never waits for it. `files` must outlive the read,
    // or the read be dropped first (DropSharedRead).
    static void ReadSharedLater(const engine::Files& files, std::string path);
    static void ReadShared() { Shared(); }
    // Forgets a read left for later, leaving the shared table as it is.
    static void DropSharedRead();

    // The words the table's fields take, in the order they are listed to
    // whoever writes the table ("" first among the emblems: none).
    static std::vector<std::string_view> ShapeNames();
    static std::vector<std::string_view> PatternNames();
    static std::vector<std::string_view> EmblemNames();
    static std::optional<CrestShape> ShapeNamed(std::string_view word);
    static std::optional<CrestPattern> PatternNamed(std::string_view word);
    static std::optional<CrestEmblem> EmblemNamed(std::string_view word);
    // Whether a key is lower-case ASCII words joined by '-'.
    static bool WellFormedKey(std::string_view key);
    static bool IsNational(std::string_view key) { return key.substr(0, 3) == "nt-"; }

private:
    static CrestTable& Table();

    std::vector<std::pair<std::string, CrestDesign>> entries_;  // sorted by key
    std::vector<std::string> problems_;
    bool loaded_ = false;
    struct Pending {
        const engine::Files* files;
        std::string path;
    };
    std::optional<Pending> pending_;
};

}  // namespace crossbar::art
