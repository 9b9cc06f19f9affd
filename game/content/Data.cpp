/*
 * Resolves a quiz list's name to the Data member that holds it, using one compile-time table of
 * names and member pointers. The macro takes both halves of a row from one spelling, so they
 * cannot drift apart. Both List overloads scan that table and apply the match to their own object,
 * while ListNames returns the names alone, in the same row order.
 */
#include "game/content/Data.h"

namespace crossbar {
namespace {

struct NamedList {
    std::string_view name;
    // A pointer to member rather than an address, so the one constant table serves any Data
    // object.
    std::vector<Quiz> Data::*list;
};

// clang-format off
#define CROSSBAR_LIST(name) NamedList{#name, &Data::name}
// clang-format on

constexpr std::array<NamedList, Data::kListCount> kLists{{
    CROSSBAR_LIST(logos1),      CROSSBAR_LIST(logos2),       CROSSBAR_LIST(logos3),
    CROSSBAR_LIST(logos4),      CROSSBAR_LIST(logos5),       CROSSBAR_LIST(logos6),
    CROSSBAR_LIST(logos8),      CROSSBAR_LIST(logos9),       CROSSBAR_LIST(logos10),
    CROSSBAR_LIST(jugadores1),  CROSSBAR_LIST(jugadores2),   CROSSBAR_LIST(jugadores3),
    CROSSBAR_LIST(jugadores4),  CROSSBAR_LIST(jugadores5),   CROSSBAR_LIST(jugadores6),
    CROSSBAR_LIST(jugadores9),  CROSSBAR_LIST(jugadores10),  CROSSBAR_LIST(preguntas1),
    CROSSBAR_LIST(preguntas2),  CROSSBAR_LIST(selecciones1), CROSSBAR_LIST(jugadores7),
    CROSSBAR_LIST(logos7),      CROSSBAR_LIST(jugadores8),   CROSSBAR_LIST(CopaAmerica1),
    CROSSBAR_LIST(jugadores11), CROSSBAR_LIST(managers1),    CROSSBAR_LIST(mix1),
    CROSSBAR_LIST(equipos1),    CROSSBAR_LIST(emojis),
}};

#undef CROSSBAR_LIST

constexpr std::array<std::string_view, Data::kListCount> NamesOf(
    const std::array<NamedList, Data::kListCount>& lists) {
    std::array<std::string_view, Data::kListCount> names{};
    for (std::size_t i = 0; i < lists.size(); ++i)
        names[i] = lists[i].name;
    return names;
}

// Built at compile time from string literals, so the reference ListNames returns stays valid for
// the whole run.
constexpr std::array<std::string_view, Data::kListCount> kNames = NamesOf(kLists);

}  // namespace

const std::array<std::string_view, Data::kListCount>& Data::ListNames() {
    return kNames;
}

// Matching is exact and case-sensitive: "CopaAmerica1" finds its list, "copaamerica1" gives null.
std::vector<Quiz>* Data::List(std::string_view name) {
    for (const NamedList& entry : kLists)
        if (entry.name == name) return &(this->*entry.list);
    return nullptr;
}

const std::vector<Quiz>* Data::List(std::string_view name) const {
    for (const NamedList& entry : kLists)
        if (entry.name == name) return &(this->*entry.list);
    return nullptr;
}

}  // namespace crossbar
