/*
 * Turns the text of the crest table into designs by key and adds a message for each broken rule it
 * finds. Text that is not JSON, or has no "crests" object, ends the read with an empty map.
 * Otherwise each entry is checked member by member, and one fault does not stop the checks that
 * follow. Only once an entry's colours and pattern are known to be well formed is it asked whether
 * its second colour shows. The comparison between designs runs last, because it needs the whole
 * map.
 */
#include "game/content/CrestTableCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/pictures/Palette.h"
#include "engine/services/Json.h"
#include "game/art/CrestTable.h"

namespace crossbar {
namespace {

// Read reports a member outside this list as unknown, so a new member has to be added here as well
// as read there.
constexpr std::array<std::string_view, 8> kMembers{"name",     "colors", "shape", "pattern",
                                                   "initials", "year",   "stars", "emblem"};

template <typename Names>
bool OneOf(const Names& names, const std::string& value) {
    return std::find(names.begin(), names.end(), value) != names.end();
}

// Empty entries are skipped, so the emblem message can spell out the "" choice itself.
std::string Listed(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view name : names)
        if (!name.empty()) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// The length is tested first, which makes text[0] valid for an empty string. "#1a2B3c" passes;
// "#fff" fails on its length.
bool IsRgb(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return false;
    return std::all_of(text.begin() + 1, text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// Two colours tell apart on the crest when their brightness differs this
// much: the crest inks its emblem in the first of the trim and the second
// colour that does.
constexpr float kInkContrast = 0.35f;
// A field this bright takes the second colour for its rim when no trim is given.
constexpr float kLightField = 0.8f;

}  // namespace

// Expects colours in "#RRGGBB" form, which Read makes sure of before calling. A design with fewer
// than two colours counts as showing it, as there is no second colour to miss.
bool CrestTableCheck::SecondColourShows(const CrestDesign& d, bool national) {
    if (d.colors.size() < 2) return true;
    if (d.pattern != "plain") return true;
    const engine::Color field = engine::Hex(d.colors[0]), second = engine::Hex(d.colors[1]);
    const float light = engine::Luminance(field);
    // A club's bright field without a trim colour is rimmed in the second
    // colour; a national badge's rim is always gold.
    if (!national && d.colors.size() == 2 && light > kLightField) return true;
    if (d.emblem.empty()) return false;
    // The emblem is inked in the trim if the trim stands out, else in the
    // second colour if that does.
    auto standsOut = [&](engine::Color c) {
        return std::fabs(engine::Luminance(c) - light) > kInkContrast;
    };
    // A trim that stands out takes the emblem, leaving the second colour unseen. With a field
    // brightness of 0.5, a trim at 0.9 differs by 0.4, more than 0.35, so the result is false.
    // With the trim at 0.7 the second colour decides: 0.1 shows, 0.3 does not. A trim equal to the
    // second colour goes on to the last test, since inking in either is the same.
    if (d.colors.size() == 3 && standsOut(engine::Hex(d.colors[2])) &&
        engine::Hex(d.colors[2]) != second)
        return false;
    return standsOut(second);
}

std::map<std::string, CrestDesign> CrestTableCheck::Read(std::string_view text,
                                                         std::string_view file,
                                                         std::vector<std::string>& faults) {
    std::map<std::string, CrestDesign> designs;
    const auto shapes = art::CrestTable::ShapeNames();
    const auto patterns = art::CrestTable::PatternNames();
    const auto emblems = art::CrestTable::EmblemNames();
    const std::string prefix = std::string(file) + ": ";
    nlohmann::json root;
    std::string error;
    if (!engine::ParseJson(text, root, error)) {
        faults.push_back(prefix + "not valid JSON: " + error);
        return designs;
    }
    // The order matters: contains() guards the lookup, which on a non-const object would otherwise
    // insert a null "crests".
    if (!root.is_object() || !root.contains("crests") || !root["crests"].is_object()) {
        faults.push_back(prefix + "expected an object with an object \"crests\"");
        return designs;
    }
    for (const auto& item : root["crests"].items()) {
        // Named, not bound: lambdas below capture them.
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        // An empty member name puts the fault on the key itself: "file: key: why" instead of
        // "file: key.member: why".
        auto fault = [&](const std::string& member, const std::string& why) {
            faults.push_back(prefix + key + (member.empty() ? "" : "." + member) + ": " + why);
        };
        if (!art::CrestTable::WellFormedKey(key))
            fault("", "a key is lower case letters and digits joined by \"-\"");
        if (!value.is_object()) {
            fault("", "expected an object");
            // An entry that is not an object gets no design, so it takes no part in the comparison
            // at the end.
            continue;
        }
        for (const auto& [member, ignored] : value.items())
            if (!OneOf(kMembers, member)) fault(member, "unknown member");
        CrestDesign d;
        // On a fault the target keeps its empty default and reading goes on. The presence test
        // must come first, because indexing a const JSON object with an absent key is undefined.
        auto textOf = [&](const char* member, std::string& out) {
            if (!value.contains(member)) return fault(member, "missing");
            if (!value[member].is_string()) return fault(member, "expected a string");
            out = value[member].get<std::string>();
        };
        textOf("name", d.name);
        if (value.contains("name") && d.name.empty()) fault("name", "empty");
        textOf("shape", d.shape);
        if (value.contains("shape") && !OneOf(shapes, d.shape))
            fault("shape", "\"" + d.shape + "\" is not one of " + Listed(shapes));
        textOf("pattern", d.pattern);
        if (value.contains("pattern") && !OneOf(patterns, d.pattern))
            fault("pattern", "\"" + d.pattern + "\" is not one of " + Listed(patterns));
        textOf("emblem", d.emblem);
        if (!OneOf(emblems, d.emblem))
            fault("emblem", "\"" + d.emblem + "\" is not \"\" or one of " + Listed(emblems));
        textOf("initials", d.initials);
        // True for empty initials, which are allowed.
        bool capitals = std::all_of(d.initials.begin(), d.initials.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
        if (d.initials.size() > 4 || !capitals)
            fault("initials", "\"" + d.initials + "\" is not 0 to 4 capitals or digits");
        textOf("year", d.year);
        bool year = d.year.size() == 4 && std::all_of(d.year.begin(), d.year.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
        if (!d.year.empty() && !year) fault("year", "\"" + d.year + "\" is not \"\" or a year");

        if (!value.contains("stars")) {
            fault("stars", "missing");
        } else if (!value["stars"].is_number_integer() || value["stars"].get<long long>() < 0 ||
                   value["stars"].get<long long>() > 5) {
            fault("stars", "expected a whole number from 0 to 5");
        } else {
            // The range was tested as long long, so a number too big for int is refused before
            // this narrowing. A value written as 2.0 is refused too, being a float to the parser.
            // After a fault stars stays 0.
            d.stars = value["stars"].get<int>();
        }

        if (!value.contains("colors")) {
            fault("colors", "missing");
        } else if (!value["colors"].is_array() || value["colors"].size() < 2 ||
                   value["colors"].size() > 3) {
            fault("colors", "expected 2 or 3 colours");
        } else {
            for (std::size_t i = 0; i < value["colors"].size(); ++i) {
                const nlohmann::json& c = value["colors"][i];
                // A colour that is not a string is shown as its JSON text, so the message can
                // still quote it.
                std::string colour = c.is_string() ? c.get<std::string>() : c.dump();
                if (!c.is_string() || !IsRgb(colour))
                    fault("colors[" + std::to_string(i) + "]", colour + " is not \"#RRGGBB\"");
                d.colors.push_back(colour);
            }
        }
        // Malformed colours or an unknown pattern have their own faults by now; testing them first
        // keeps bad text away from the colour conversion.
        if (d.colors.size() >= 2 && std::all_of(d.colors.begin(), d.colors.end(), IsRgb) &&
            OneOf(patterns, d.pattern) && !SecondColourShows(d, art::CrestTable::IsNational(key)))
            fault("pattern", "\"plain\" never shows the second colour " + d.colors[1] +
                                 " (give the crest a pattern, or an emblem inked in it)");
        // Stored even when faults were found, so a caller must look at the faults before relying
        // on a design.
        designs[key] = std::move(d);
    }

    // Designs that look the same: everything but the name equal.
    auto look = [](const CrestDesign& d) {
        // The tuple holds references, so nothing is copied and the comparison is by value. A new
        // member that changes the drawing belongs here too.
        return std::tie(d.colors, d.shape, d.pattern, d.initials, d.year, d.stars, d.emblem);
    };
    // Each pair is compared once, and the later key in map order is the one reported. Three equal
    // designs a, b and c give three faults: b as a, c as a, and c as b.
    for (auto a = designs.begin(); a != designs.end(); ++a)
        for (auto b = std::next(a); b != designs.end(); ++b)
            if (look(a->second) == look(b->second))
                faults.push_back(prefix + b->first + ": the same design as " + a->first);
    return designs;
}

}  // namespace crossbar
