#pragma once
// The level table: for each level of a section, and for the emoji level, its
// catalog list, the section menu's progress field, its progress file, its
// quiz count and its unlock threshold. The three names do not always agree
// (section 4 level 3 plays `logos7`, section 5 level 1 stores its progress in
// the field `mix1`), so always go through here. Everything else that lists
// the levels is made from these rows: the section counts and thresholds
// (Seccion), the menu's progress fields and their loading, the reset's files.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace crossbar {

struct LevelRow {
    // Section 1 to 6; 0 for the emoji level, which belongs to no section.
    std::int32_t seccion = 0;
    // Level within the section, from 1; 0 for the emoji level.
    std::int32_t nivel = 0;
    // Member of Data holding the level's quizzes.
    std::string_view lista;
    // Field of SeccionesManager that holds the level's progress list.
    std::string_view campoProgreso;
    // Progress file name, beside the data folder.
    std::string_view archivo;
    // Quizzes to solve: the level is complete when its solved count reaches
    // this. 0 for the emoji level, whose count is its catalog list's size.
    std::int32_t aciertos = 0;
    // The total of solved quizzes over all sections from which the level
    // opens; 0 for the emoji level, which opens otherwise.
    std::int32_t umbral = 0;
};

class LevelTable {
public:
    static constexpr std::size_t kRowCount = 29;

    // Every level: the 28 section levels in section and level order, then the
    // emoji level.
    static const std::array<LevelRow, kRowCount>& Rows();

    // The row of level `nivel` of section `seccion`; none when that level
    // does not exist (level 3 of section 3, section 0 or 7, ...).
    static std::optional<LevelRow> Find(std::int32_t seccion, std::int32_t nivel);

    static const LevelRow& EmojiRow();

    // The quiz counts and the thresholds of a section's levels in level
    // order; empty for any number but a section's.
    static std::vector<std::int32_t> Aciertos(std::int32_t seccion);
    static std::vector<std::int32_t> Umbrales(std::int32_t seccion);

    // The section levels' progress files in the order the levels open (by
    // threshold); the emoji level's is not among them.
    static std::vector<std::string_view> ArchivosEnOrdenDeApertura();
};

}  // namespace crossbar
