/*
 * Turns the JSON crest table into checked designs that are looked up by key. Load parses the text,
 * passes each well-formed key's entry through ReadDesign, and either stores the design or records
 * why it was skipped; it then sorts what is left, and Find's binary search depends on that order.
 * The words for shapes, patterns and emblems live in three constant tables that serve both the
 * lookups and the lists of names. One shared table can have its file read put off: ReadSharedLater
 * only notes the request, and Shared carries it out before handing the table over.
 */
#include "game/art/CrestTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/pictures/Palette.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Files.h"
#include "engine/services/Json.h"

namespace crossbar::art {

using namespace engine;

namespace {

constexpr std::array<std::pair<std::string_view, CrestShape>, 8> kShapes{{
    {"shield", CrestShape::Shield},
    {"heater", CrestShape::Heater},
    {"round", CrestShape::Round},
    {"oval", CrestShape::Oval},
    {"diamond", CrestShape::Diamond},
    {"hexagon", CrestShape::Hexagon},
    {"square", CrestShape::Square},
    {"pennant", CrestShape::Pennant},
}};

constexpr std::array<std::pair<std::string_view, CrestPattern>, 11> kPatterns{{
    {"plain", CrestPattern::Plain},
    {"stripes", CrestPattern::Stripes},
    {"hoops", CrestPattern::Hoops},
    {"halves", CrestPattern::Halves},
    {"quarters", CrestPattern::Quarters},
    {"sash", CrestPattern::Sash},
    {"chevron", CrestPattern::Chevron},
    {"band", CrestPattern::Band},
    {"cross", CrestPattern::Cross},
    {"border", CrestPattern::Border},
    {"checks", CrestPattern::Checks},
}};

// Each word carries its own value, so the order here is free to differ from the enum's: "trefoil"
// follows "lion" here, while Trefoil comes right after Cross in the enum. This order is the one
// EmblemNames returns.
constexpr std::array<std::pair<std::string_view, CrestEmblem>, 30> kEmblems{{
    {"", CrestEmblem::None},
    {"ball", CrestEmblem::Ball},
    {"star", CrestEmblem::Star},
    {"crown", CrestEmblem::Crown},
    {"castle", CrestEmblem::Castle},
    {"anchor", CrestEmblem::Anchor},
    {"tower", CrestEmblem::Tower},
    {"wheel", CrestEmblem::Wheel},
    {"sun", CrestEmblem::Sun},
    {"cross", CrestEmblem::Cross},
    {"bolt", CrestEmblem::Bolt},
    {"waves", CrestEmblem::Waves},
    {"mountain", CrestEmblem::Mountain},
    {"leaf", CrestEmblem::Leaf},
    {"bird", CrestEmblem::Bird},
    {"lion", CrestEmblem::Lion},
    {"trefoil", CrestEmblem::Trefoil},
    {"cannon", CrestEmblem::Cannon},
    {"ship", CrestEmblem::Ship},
    {"key", CrestEmblem::Key},
    {"flower", CrestEmblem::Flower},
    {"eagle", CrestEmblem::Eagle},
    {"cockerel", CrestEmblem::Cockerel},
    {"cockerel-on-ball", CrestEmblem::CockerelOnBall},
    {"head", CrestEmblem::Head},
    {"eiffel", CrestEmblem::Eiffel},
    {"wolf", CrestEmblem::Wolf},
    {"bat", CrestEmblem::Bat},
    {"herons", CrestEmblem::Herons},
    {"fish", CrestEmblem::Fish},
}};

// The returned views point at string literals, so they stay valid for the whole run.
template <typename T, std::size_t N>
std::vector<std::string_view> NamesOf(const std::array<std::pair<std::string_view, T>, N>& table) {
    std::vector<std::string_view> names;
    for (auto& [name, value] : table)
        names.push_back(name);
    return names;
}

// Matches the whole word with its exact case, so "Shield" finds nothing where "shield" does. No
// match gives nullopt, which ReadDesign turns into an "unknown ..." error.
template <typename T, std::size_t N>
std::optional<T> Named(const std::array<std::pair<std::string_view, T>, N>& table,
                       std::string_view word) {
    for (auto& [name, value] : table)
        if (name == word) return value;
    return std::nullopt;
}

// Exactly "#RRGGBB": the table is written by hand and read by tools, so one
// form only.
bool StrictHex(const std::string& text, Color& out) {
    // The length test comes first, so text[0] and the indexes 1 to 6 below are always in range.
    if (text.size() != 7 || text[0] != '#') return false;
    for (std::size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return ParseHexColor(text, out);
}

// Counts bytes and takes ASCII capitals and digits only: "AFC" passes, "Afc" and "ABCDE" fail, and
// empty text passes as no initials.
bool GoodInitials(const std::string& text) {
    if (text.size() > 4) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Reads one entry; false (with `error`) when it cannot be drawn as written.
bool ReadDesign(const Json& value, CrestDesign& d, std::string& error) {
    if (!value.is_object()) {
        error = "is a " + std::string(JsonKindName(value)) + ", not an object";
        return false;
    }
    // These starting words are resolved like written ones further down, so they must stay in the
    // tables above.
    std::string shape = "shield", pattern = "plain", emblem;
    std::int32_t stars = 0;
    // The chain stops at the first member that fails, leaving the error ReadMember gave for it.
    if (!ReadMember(value, "name", d.name, error) || !ReadMember(value, "shape", shape, error) ||
        !ReadMember(value, "pattern", pattern, error) ||
        !ReadMember(value, "initials", d.initials, error) ||
        !ReadMember(value, "year", d.year, error) || !ReadMember(value, "stars", stars, error) ||
        !ReadMember(value, "emblem", emblem, error))
        return false;
    const Json* colors = nullptr;
    if (!FindArrayMember(value, "colors", colors, error)) return false;
    // A null pointer is tested before size() is called, and gives the same message as a list of
    // the wrong length.
    if (!colors || colors->size() < 2 || colors->size() > 3) {
        error = "\"colors\" must list 2 or 3 colours";
        return false;
    }
    std::vector<Color> parsed;
    for (const Json& c : *colors) {
        Color colour;
        if (!c.is_string() || !StrictHex(c.get<std::string>(), colour)) {
            error = "\"colors\" holds " + c.dump() + ", not a \"#RRGGBB\" colour";
            return false;
        }
        parsed.push_back(colour);
        // Upper-casing makes "#ef0107" and "#EF0107" count as one colour in Signature().
        d.colorTexts.push_back(Upper(c.get<std::string>()));
    }
    // The count check above guarantees the first two colours; only the third may be absent, which
    // leaves accent unset.
    d.primary = parsed[0];
    d.secondary = parsed[1];
    if (parsed.size() > 2) d.accent = parsed[2];
    auto s = CrestTable::ShapeNamed(shape);
    auto p = CrestTable::PatternNamed(pattern);
    auto e = CrestTable::EmblemNamed(emblem);
    // The checks from here on don't stop at the first fault, and each overwrites the message
    // before it: an unknown shape together with 9 stars reports only the stars.
    if (!s) error = "unknown shape \"" + shape + "\"";
    if (!p) error = "unknown pattern \"" + pattern + "\"";
    if (!e) error = "unknown emblem \"" + emblem + "\"";
    if (!GoodInitials(d.initials))
        error = "initials \"" + d.initials + "\" are not 0 to 4 capitals";
    if (stars < 0 || stars > 5) error = "stars must be 0 to 5";
    // Counts decoded characters, not bytes, so an accented letter takes one of the 12 places.
    if (DecodeUtf8(d.year).size() > 12) error = "year \"" + d.year + "\" is too long";
    // Any failed lookup has set an error by now, so the dereferences below always have a value.
    // This needs `error` to be empty on entry, or a good entry would be refused; Load passes a new
    // string for each entry.
    if (!error.empty()) return false;
    d.shape = *s;
    d.pattern = *p;
    d.emblem = *e;
    d.stars = stars;
    return true;
}

}  // namespace

// The header's Arsenal example gives "#EF0107,#FFFFFF,0|3|AFC|1886|0|17". The enum numbers shift
// when the enums are reordered, so compare signatures only within one run.
std::string CrestDesign::Signature() const {
    std::string out;
    for (const std::string& c : colorTexts)
        out += c + ",";
    out += std::to_string(static_cast<int>(shape)) + "|" +
           std::to_string(static_cast<int>(pattern)) + "|" + initials + "|" + year + "|" +
           std::to_string(stars) + "|" + std::to_string(static_cast<int>(emblem));
    return out;
}

std::vector<std::string_view> CrestTable::ShapeNames() {
    return NamesOf(kShapes);
}

std::vector<std::string_view> CrestTable::PatternNames() {
    return NamesOf(kPatterns);
}

std::vector<std::string_view> CrestTable::EmblemNames() {
    return NamesOf(kEmblems);
}

std::optional<CrestShape> CrestTable::ShapeNamed(std::string_view word) {
    return Named(kShapes, word);
}

std::optional<CrestPattern> CrestTable::PatternNamed(std::string_view word) {
    return Named(kPatterns, word);
}

std::optional<CrestEmblem> CrestTable::EmblemNamed(std::string_view word) {
    return Named(kEmblems, word);
}

// "nt-spain" passes; "-spain", "spain-", "nt--spain", "Spain" and an empty key fail.
bool CrestTable::WellFormedKey(std::string_view key) {
    if (key.empty() || key.front() == '-' || key.back() == '-') return false;
    char previous = 0;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok || (c == '-' && previous == '-')) return false;
        previous = c;
    }
    return true;
}

bool CrestTable::Load(std::string_view json, std::string_view where) {
    // Clearing comes before parsing, so a failed load leaves the table empty rather than holding
    // old entries, and it still counts as loaded.
    entries_.clear();
    problems_.clear();
    loaded_ = true;
    Json doc;
    std::string error;
    if (!ParseJson(json, doc, error)) {
        problems_.push_back(error);
        Log::Error(std::string(where) + ": " + error);
        return false;
    }
    if (!doc.is_object() || !doc.contains("crests") || !doc["crests"].is_object()) {
        problems_.push_back("no \"crests\" object");
        Log::Error(std::string(where) + ": no \"crests\" object");
        return false;
    }
    for (auto& [key, value] : doc["crests"].items()) {
        CrestDesign design;
        std::string fault;
        // ReadDesign runs only for a good key, and a refusal that comes without a message gets a
        // general one, because an empty fault means the entry is kept.
        if (!WellFormedKey(key))
            fault = "the key is not lower-case words joined by \"-\"";
        else if (!ReadDesign(value, design, fault) && fault.empty())
            fault = "cannot be read";
        if (!fault.empty()) {
            problems_.push_back(key + ": " + fault);
            Log::Warning(std::string(where) + ": crest \"" + key + "\" " + fault + "; skipped");
            continue;
        }
        if (design.name.empty()) design.name = key;
        entries_.emplace_back(key, std::move(design));
    }
    // Find compares keys with the same `<`, so the two must change together.
    std::sort(entries_.begin(), entries_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

bool CrestTable::LoadFile(const Files& files, const std::string& path) {
    std::optional<std::string> text = files.Read(path, file_limits::kCrests);
    if (!text) {
        // Leaves the same state as a failed Load: no entries, one problem, marked as loaded.
        entries_.clear();
        problems_ = {"cannot read " + path};
        loaded_ = true;
        Log::Error("Crests: cannot read " + path + "; every crest is derived from its name");
        return false;
    }
    return Load(*text, path);
}

// lower_bound gives the first key not less than the one sought, so equality must still be checked:
// with "arsenal" and "chelsea" stored, "bari" lands on "chelsea" and gives null. The pointer
// refers into entries_ and is invalid after the next Load.
const CrestDesign* CrestTable::Find(std::string_view key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const auto& e, std::string_view k) { return e.first < k; });
    return it != entries_.end() && it->first == key ? &it->second : nullptr;
}

std::vector<std::string> CrestTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (auto& [key, design] : entries_)
        keys.push_back(key);
    return keys;
}

std::vector<std::pair<std::string, std::string>> CrestTable::SameDesigns() const {
    std::vector<std::pair<std::string, std::string>> same;
    std::map<std::string, std::string> seen;
    for (auto& [key, design] : entries_) {
        // emplace keeps the key already stored, so three alike crests a, b and c give the pairs
        // (a, b) and (a, c), not (b, c).
        auto [it, fresh] = seen.emplace(design.Signature(), key);
        if (!fresh) same.emplace_back(it->second, key);
    }
    return same;
}

// Gives the shared table without doing a pending read, so that setting or dropping a read doesn't
// start one.
CrestTable& CrestTable::Table() {
    static CrestTable table;
    return table;
}

CrestTable& CrestTable::Shared() {
    CrestTable& table = Table();
    if (table.pending_) {
        // The request is taken out and reset before the read, so it is tried once even if the file
        // can't be read, and a nested call to Shared would not start it again.
        const Pending pending = std::move(*table.pending_);
        table.pending_.reset();
        table.LoadFile(*pending.files, pending.path);
    }
    return table;
}

void CrestTable::ReadSharedLater(const Files& files, std::string path) {
    // Keeps only a pointer to `files`. A second call replaces an earlier request, and the table's
    // present entries stay until the read happens.
    Table().pending_ = Pending{&files, std::move(path)};
}

void CrestTable::DropSharedRead() {
    Table().pending_.reset();
}

}  // namespace crossbar::art
