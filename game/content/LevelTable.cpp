#include "game/content/LevelTable.h"

namespace crossbar {
namespace {

constexpr std::array<LevelRow, LevelTable::kRowCount> kRows{{
    {1, 1, "logos1", "logos1", "Logos1.kvd"},
    {1, 2, "logos2", "logos2", "Logos2.kvd"},
    {1, 3, "logos3", "logos3", "Logos3.kvd"},
    {1, 4, "logos4", "logos4", "Logos4.kvd"},
    {1, 5, "logos5", "logos5", "Logos5.kvd"},
    {1, 6, "logos6", "logos6", "Logos6.kvd"},
    {1, 7, "logos8", "logos8", "Logos8.kvd"},
    {1, 8, "logos9", "logos9", "Logos9.kvd"},
    {1, 9, "logos10", "logos10", "Logos10.kvd"},
    {2, 1, "jugadores1", "jugadores1", "Jugadores1.kvd"},
    {2, 2, "jugadores2", "jugadores2", "Jugadores2.kvd"},
    {2, 3, "jugadores3", "jugadores3", "Jugadores3.kvd"},
    {2, 4, "jugadores4", "jugadores4", "Jugadores4.kvd"},
    {2, 5, "jugadores5", "jugadores5", "Jugadores5.kvd"},
    {2, 6, "jugadores6", "jugadores6", "Jugadores6.kvd"},
    {2, 7, "jugadores9", "jugadores9", "Jugadores9.kvd"},
    {2, 8, "jugadores10", "jugadores10", "Jugadores10.kvd"},
    {3, 1, "preguntas1", "preguntas1", "Preguntas1.kvd"},
    {3, 2, "preguntas2", "preguntas2", "Preguntas2.kvd"},
    {4, 1, "selecciones1", "selecciones1", "Selecciones1.kvd"},
    {4, 2, "jugadores7", "selecciones2", "Jugadores7.kvd"},
    {4, 3, "logos7", "selecciones3", "Logos7.kvd"},
    {4, 4, "jugadores8", "selecciones4", "Jugadores8.kvd"},
    {4, 5, "CopaAmerica1", "selecciones5", "CopaAmerica.kvd"},
    {4, 6, "jugadores11", "selecciones6", "Jugadores11.kvd"},
    {5, 1, "managers1", "mix1", "Managers.kvd"},
    {5, 2, "mix1", "mix2", "Mix1.kvd"},
    {6, 1, "equipos1", "equipos1", "Equipos1.kvd"},
    {0, 0, "emojis", "emojis", "Emojis.kvd"},
}};

}  // namespace

const std::array<LevelRow, LevelTable::kRowCount>& LevelTable::Rows() {
    return kRows;
}

std::optional<LevelRow> LevelTable::Find(std::int32_t seccion, std::int32_t nivel) {
    // Section 0 is how the emoji row is marked, not a section one can open.
    if (seccion < 1) return std::nullopt;
    for (const LevelRow& row : kRows)
        if (row.seccion == seccion && row.nivel == nivel) return row;
    return std::nullopt;
}

const LevelRow& LevelTable::EmojiRow() {
    return kRows.back();
}

}  // namespace crossbar
