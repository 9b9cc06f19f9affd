// Plays the bundled catalog through the real game, every quiz to its correct
// answer by the pool's buttons, with a fixed seed, then checks every progress
// file, the totals, the player record and the game's memory. The catalog is
// may be partly filled, so the test takes whatever it holds. Levels it does
// not play (not filled, or left out of the slice) are given to the player as
// already complete (their progress files written full), so that the locks
// they would open by their totals open all the same; playing the whole full
// catalog gives nothing.
//
// CI plays a slice, the first level of each section with quizzes and the
// emoji level; CROSSBAR_SOAK=all plays every level (scripts/soak).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "game/content/Catalog.h"
#include "game/content/LevelTable.h"
#include "game/content/Quiz.h"
#include "game/content/Seccion.h"
#include "game/storage/Nrbf.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/QuizBot.h"
#include "tests/reliability/SavedFiles.h"
#include "tests/services/TempFolder.h"

namespace fs = std::filesystem;
using crossbar::LevelRow;

namespace {

bool WholeCatalog() {
    const char* v = std::getenv("CROSSBAR_SOAK");
    return v && std::string(v) == "all";
}

// The total a level opens from; the emoji level opens by the vote instead.
int LockOf(const LevelRow& row) {
    if (row.seccion == 0) return 0;
    return crossbar::Seccion::GetAciertosLock(row.seccion)[row.nivel - 1];
}

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::path(folder.Path()) / "files";
        fs::create_directories(data);
        catalog = crossbar::Catalog::Load(CROSSBAR_TEST_DIR "/../assets/catalog.json").data;
        std::vector<int> slicedSections;
        for (const LevelRow& row : crossbar::LevelTable::Rows()) {
            const auto* list = catalog.List(row.lista);
            bool filled = list && !list->empty();
            bool first = std::find(slicedSections.begin(), slicedSections.end(), row.seccion) ==
                         slicedSections.end();
            if (filled) slicedSections.push_back(row.seccion);
            if (filled && (WholeCatalog() || first)) {
                toPlay.push_back(row);
                quizzes += static_cast<int>(list->size());
            } else if (row.seccion != 0) {
                // Given as complete: its file full of solved entries.
                int n = crossbar::Seccion::GetAciertos(row.seccion)[row.nivel - 1];
                std::vector<std::string> full(static_cast<std::size_t>(n), "GIVEN*");
                std::ofstream(data.string() + std::string(row.archivo), std::ios::binary)
                    << crossbar::nrbf::WriteStringArray(full);
                given += n;
            }
        }
        // Consent given, the vote cast (the emoji level shows, no rating
        // prompt), and a returning player, to whom no completion panel is offered.
        std::ofstream(data / "preferences.json")
            << R"({"gdpr": 1, "voto": 1, "jugador2020": 1, "nConexion": 3, "DateTime": 23})";

        // Under AddressSanitizer freed memory is held back for a while (its
        // quarantine), which reads as growth: the game of this test frees at
        // once. Leaks are still reported when it exits.
        const char* asan = std::getenv("ASAN_OPTIONS");
        savedAsan = asan ? std::optional<std::string>(asan) : std::nullopt;
        std::string options = savedAsan.value_or("");
        options += (options.empty() ? "" : ":");
        options += "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    void TearDown() override {
        if (savedAsan)
            ::setenv("ASAN_OPTIONS", savedAsan->c_str(), 1);
        else
            ::unsetenv("ASAN_OPTIONS");
    }

    TempFolder folder;
    fs::path data;
    crossbar::Data catalog;
    std::vector<LevelRow> toPlay;
    int quizzes = 0, given = 0;
    std::optional<std::string> savedAsan;
};

}  // namespace

TEST_F(SoakTest, EveryQuizPlayedToItsAnswer) {
    ASSERT_FALSE(toPlay.empty());
    const std::string log = folder.Path() + "/game-stderr.txt";
    GameProcess game({"--data-dir", data.string(), "--seed", "20261223", "--date", "2026-12-23"},
                     log);
    QuizBot bot(game);
    bot.ToMenu();
    const long startKb = game.ResidentKb();
    long warmKb = -1;

    int played = 0, playedInSections = 0;
    std::vector<LevelRow> left = toPlay;
    while (!left.empty() && !HasFailure()) {
        // The open level with the lowest lock goes first: its answers may open the next.
        std::sort(left.begin(), left.end(),
                  [](const LevelRow& a, const LevelRow& b) { return LockOf(a) < LockOf(b); });
        const LevelRow row = left.front();
        left.erase(left.begin());
        SCOPED_TRACE("section " + std::to_string(row.seccion) + " level " +
                     std::to_string(row.nivel) + " (" + std::string(row.lista) + ")");
        ASSERT_LE(LockOf(row), given + playedInSections) << "the level is still locked";

        bot.OpenLevel(row.seccion, row.nivel);
        const crossbar::Quiz& first = catalog.List(row.lista)->front();
        if (crossbar::KindOf(first) == crossbar::QuizKind::NationalKit)
            bot.OpenMarker(first.pos);
        else
            bot.OpenQuiz(0);
        const int size = static_cast<int>(catalog.List(row.lista)->size());
        int solved = 0;
        bool more = true;
        while (more && solved < size && bot.failures.empty()) {
            more = bot.Solve();
            ++solved;
        }
        ASSERT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        EXPECT_EQ(solved, size);
        EXPECT_EQ(bot.Screen(), 2) << "the level screen once the level is done";
        played += solved;
        if (row.seccion != 0) playedInSections += solved;
        bot.Must("key back");
        bot.Must("wait-screen 1");
        if (warmKb < 0) warmKb = game.ResidentKb();
    }
    ASSERT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    EXPECT_EQ(played, quizzes);

    // The totals the menu counted again when it started (the emoji level
    // belongs to no section), and the live player.
    EXPECT_EQ(bot.Value("get SeccionesManager.scoreTotal"), given + playedInSections);
    const int coins = std::min(played, 15);
    EXPECT_EQ(bot.Player(), (nlohmann::json{{"aciertos", played}, {"coins", coins}}));
    const long endKb = game.ResidentKb();
    EXPECT_EQ(game.Quit(), 0) << "a leak or a sanitizer report? see " << log;

    SavedFiles files = SavedFiles::Read(data);
    EXPECT_TRUE(files.faults.empty()) << ::testing::PrintToString(files.faults);
    ASSERT_TRUE(files.player);
    EXPECT_EQ(files.player->aciertos, played);
    EXPECT_EQ(files.player->coins, coins);
    for (const LevelRow& row : toPlay) {
        const std::string name = data.filename().string() + std::string(row.archivo);
        ASSERT_TRUE(files.progress.count(name)) << name;
        const auto& lista = files.progress[name];
        const auto& quizzesOfLevel = *catalog.List(row.lista);
        ASSERT_EQ(lista.size(), quizzesOfLevel.size()) << name;
        for (std::size_t k = 0; k < lista.size(); ++k)
            EXPECT_EQ(lista[k], quizzesOfLevel[k].acierto + "*") << name << "[" << k << "]";
    }
    EXPECT_EQ(files.Solved(), given + played);

    // Memory after the first level (caches warm) against the end: a run
    // through the whole catalog holds on to nothing per quiz.
    ASSERT_GT(warmKb, 0);
    EXPECT_LE(endKb, warmKb + warmKb / 20) << "kB at the start " << startKb << ", warm " << warmKb;
    std::cout << "[ figures  ] " << played << " quizzes played in " << toPlay.size() << " levels ("
              << given << " given); VmRSS " << startKb << " kB at the menu, " << warmKb
              << " kB after the first level, " << endKb << " kB at the end\n";
}
