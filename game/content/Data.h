#pragma once
// The quiz catalog: the 29 quiz lists, one per level. A quiz's position in its
// list is its tile on the level screen and its entry in the level's progress.
#include <array>
#include <string_view>
#include <vector>

#include "game/content/Quiz.h"

namespace crossbar {

struct Data {
    std::vector<Quiz> logos1, logos2, logos3, logos4, logos5, logos6, logos8, logos9, logos10;
    std::vector<Quiz> jugadores1, jugadores2, jugadores3, jugadores4, jugadores5, jugadores6,
        jugadores9, jugadores10;
    std::vector<Quiz> preguntas1, preguntas2;
    std::vector<Quiz> selecciones1, jugadores7, logos7, jugadores8, CopaAmerica1, jugadores11;
    std::vector<Quiz> managers1, mix1;
    std::vector<Quiz> equipos1;
    std::vector<Quiz> emojis;

    static constexpr std::size_t kListCount = 29;

    // The list names in declared order (the catalog file's member names).
    static const std::array<std::string_view, kListCount>& ListNames();

    // The list of that name, or null for a name that is not a list.
    std::vector<Quiz>* List(std::string_view name);
    const std::vector<Quiz>* List(std::string_view name) const;
};

}  // namespace crossbar
