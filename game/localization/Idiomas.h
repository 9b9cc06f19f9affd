#pragma once
// The languages the game speaks, in the language pager's page order: each
// one's language file, its flag and its name in itself. The checker, the
// pager and the start-up screen all read this list; the start-up screen lays
// the pager out for its length.
#include <array>
#include <string_view>

namespace crossbar {

struct Idioma {
    std::string_view archivo;  // in the assets folder
    std::string_view bandera;  // a picture name
    std::string_view nombre;
};

inline constexpr std::array<Idioma, 6> kIdiomas{{
    {"localizedText_en.json", "flag-gb-eng", "English"},
    {"localizedText_it.json", "flag-it", "Italiano"},
    {"localizedText_po.json", "flag-pt", "Português"},
    {"localizedText_es.json", "flag-es", "Español"},
    {"localizedText_fr.json", "flag-fr", "Français"},
    {"localizedText_de.json", "flag-de", "Deutsch"},
}};

}  // namespace crossbar
