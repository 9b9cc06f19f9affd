/*
 * Holds the levels as one constant table and answers questions about it by scanning the rows.
 * Rows, Find and EmojiRow give out whole rows, while the remaining methods pull one column into a
 * new vector. Results follow the table's row order, except for the file list, which is sorted by
 * threshold. The emoji row carries section 0, and the section queries use that number to leave it
 * out.
 */
#include "game/content/LevelTable.h"

#include <algorithm>

namespace crossbar {
namespace {

// Section, level, catalog list, progress field, progress file, quizzes to
// solve, and the total over all sections from which the level opens.
constexpr std::array<LevelRow, LevelTable::kRowCount> kRows{{
    {1, 1, "logos1", "logos1", "Logos1.kvd", 28, 0},
    {1, 2, "logos2", "logos2", "Logos2.kvd", 28, 37},
    {1, 3, "logos3", "logos3", "Logos3.kvd", 28, 72},
    {1, 4, "logos4", "logos4", "Logos4.kvd", 28, 117},
    {1, 5, "logos5", "logos5", "Logos5.kvd", 28, 186},
    {1, 6, "logos6", "logos6", "Logos6.kvd", 30, 235},
    {1, 7, "logos8", "logos8", "Logos8.kvd", 28, 346},
    {1, 8, "logos9", "logos9", "Logos9.kvd", 26, 405},
    {1, 9, "logos10", "logos10", "Logos10.kvd", 28, 500},
    {2, 1, "jugadores1", "jugadores1", "Jugadores1.kvd", 27, 15},
    {2, 2, "jugadores2", "jugadores2", "Jugadores2.kvd", 30, 52},
    {2, 3, "jugadores3", "jugadores3", "Jugadores3.kvd", 30, 99},
    {2, 4, "jugadores4", "jugadores4", "Jugadores4.kvd", 30, 149},
    {2, 5, "jugadores5", "jugadores5", "Jugadores5.kvd", 30, 211},
    {2, 6, "jugadores6", "jugadores6", "Jugadores6.kvd", 30, 261},
    {2, 7, "jugadores9", "jugadores9", "Jugadores9.kvd", 26, 372},
    {2, 8, "jugadores10", "jugadores10", "Jugadores10.kvd", 30, 432},
    {3, 1, "preguntas1", "preguntas1", "Preguntas1.kvd", 10, 29},
    {3, 2, "preguntas2", "preguntas2", "Preguntas2.kvd", 10, 137},
    {4, 1, "selecciones1", "selecciones1", "Selecciones1.kvd", 15, 89},
    {4, 2, "jugadores7", "selecciones2", "Jugadores7.kvd", 11, 301},
    {4, 3, "logos7", "selecciones3", "Logos7.kvd", 30, 311},
    {4, 4, "jugadores8", "selecciones4", "Jugadores8.kvd", 11, 330},
    {4, 5, "CopaAmerica1", "selecciones5", "CopaAmerica.kvd", 30, 477},
    {4, 6, "jugadores11", "selecciones6", "Jugadores11.kvd", 11, 525},
    {5, 1, "managers1", "mix1", "Managers.kvd", 27, 166},
    {5, 2, "mix1", "mix2", "Mix1.kvd", 27, 286},
    {6, 1, "equipos1", "equipos1", "Equipos1.kvd", 28, 462},
    {0, 0, "emojis", "emojis", "Emojis.kvd"},
}};

}  // namespace

const std::array<LevelRow, LevelTable::kRowCount>& LevelTable::Rows() {
    return kRows;
}

// Returns a copy of the row; its string views point at literals, so they outlive the copy. Find(4,
// 3) gives the row with list "logos7" and progress field "selecciones3".
std::optional<LevelRow> LevelTable::Find(std::int32_t seccion, std::int32_t nivel) {
    // Section 0 is how the emoji row is marked, not a section one can open.
    if (seccion < 1) return std::nullopt;
    for (const LevelRow& row : kRows)
        if (row.seccion == seccion && row.nivel == nivel) return row;
    return std::nullopt;
}

// Seccion's static tables are filled by calling this and Umbrales during static initialization.
// That works because kRows is constexpr and so is ready before any dynamic initializer runs.
std::vector<std::int32_t> LevelTable::Aciertos(std::int32_t seccion) {
    std::vector<std::int32_t> out;
    // Entry k becomes level k+1 only because the rows of a section stand in level order; keep that
    // order when adding one.
    for (const LevelRow& row : kRows)
        if (seccion >= 1 && row.seccion == seccion) out.push_back(row.aciertos);
    return out;
}

std::vector<std::int32_t> LevelTable::Umbrales(std::int32_t seccion) {
    std::vector<std::int32_t> out;
    for (const LevelRow& row : kRows)
        if (seccion >= 1 && row.seccion == seccion) out.push_back(row.umbral);
    return out;
}

std::vector<std::string_view> LevelTable::ArchivosEnOrdenDeApertura() {
    std::vector<const LevelRow*> rows;
    for (const LevelRow& row : kRows)
        if (row.seccion >= 1) rows.push_back(&row);
    // Sorts pointers, leaving kRows untouched. The result starts Logos1.kvd (0), Jugadores1.kvd
    // (15), Preguntas1.kvd (29), Logos2.kvd (37). Levels sharing a threshold would keep their
    // table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LevelRow* a, const LevelRow* b) { return a->umbral < b->umbral; });
    std::vector<std::string_view> out;
    for (const LevelRow* row : rows)
        out.push_back(row->archivo);
    return out;
}

// Relies on the emoji row being the last in kRows, so new section levels must go above it.
const LevelRow& LevelTable::EmojiRow() {
    return kRows.back();
}

}  // namespace crossbar
