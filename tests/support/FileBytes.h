#pragma once

// Whole files as bytes, and the preferences of a player who has decided
// everything (consent, language, prompts), for tests that lay out a data
// folder before the game starts.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace crossbar::test {

inline std::string Load(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Store(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A returning player's preferences.json: a start asks nothing and saves nothing.
inline std::string DecidedPreferences() {
    return nlohmann::json{{"gdpr", 1},        {"idioma", "localizedText_en.json"},
                          {"jugador2020", 2}, {"nConexion", 3},
                          {"DateTime", 23},   {"voto", 2}}
               .dump(1, '\t') +
           "\n";
}

}  // namespace crossbar::test
