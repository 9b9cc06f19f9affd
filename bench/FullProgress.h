#pragma once
// A player who has solved everything: for every level a progress list of its
// quizzes' answers, each with the solved marker, padded with made-up solved
// answers up to at least kMinEntries, so that the lists are as long as a full
// level whatever the catalog holds today. Used by the benchmarks and by the
// progress filler behind bench/process.py.
#include <algorithm>
#include <string>
#include <vector>

#include "game/content/Data.h"
#include "game/content/LevelTable.h"
#include "game/storage/SaveSystem.h"

namespace crossbar::bench {

inline constexpr std::size_t kMinEntries = 30;

inline std::vector<std::string> FullList(const std::vector<Quiz>& quizzes) {
    std::vector<std::string> entries;
    for (const Quiz& quiz : quizzes)
        entries.push_back(quiz.acierto + "*");
    for (std::size_t i = entries.size(); i < kMinEntries; ++i)
        entries.push_back(".RESUELTA" + std::to_string(i) + "*");
    return entries;
}

// Writes every level's full list through the game's own writer, into the
// data folder of the installed engine::Files.
inline void WriteFullProgress(const Data& catalog) {
    for (const LevelRow& row : LevelTable::Rows()) {
        const std::vector<Quiz>* list = catalog.List(row.lista);
        SaveSystem::SaveAciertos(FullList(list ? *list : std::vector<Quiz>{}),
                                 std::string(row.archivo));
    }
}

}  // namespace crossbar::bench
