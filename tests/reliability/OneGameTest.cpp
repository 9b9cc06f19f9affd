// The real game against what the world does around it: a second game on the
// same data folder, a kill right after a first start, a disk that fills and
// frees again, and a player file whose counts stand at the top of their range.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "game/storage/Nrbf.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/QuizBot.h"
#include "tests/services/TempFolder.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using crossbar::test::Load;
using crossbar::test::Store;

std::string PlayerFile(std::int32_t aciertos, std::int32_t coins) {
    crossbar::PlayerData p;
    p.aciertos = aciertos;
    p.coins = coins;
    return crossbar::nrbf::WritePlayerData(p);
}

class OneGame : public ::testing::Test {
protected:
    void SetUp() override { data = fs::path(folder.Path()) / "files"; }

    std::vector<std::string> Args() const {
        return {"--data-dir", data.string(), "--seed", "3", "--date", "2026-12-23"};
    }

    // A returning player who has decided everything: a start saves nothing.
    void ReturningPlayer(std::int32_t aciertos, std::int32_t coins) {
        fs::create_directories(data);
        Store(data / "player.kvd", PlayerFile(aciertos, coins));
        Store(data / "preferences.json", crossbar::test::DecidedPreferences());
    }

    std::optional<crossbar::PlayerData> StoredPlayer() const {
        return crossbar::nrbf::ReadPlayerData(Load(data / "player.kvd"));
    }

    TempFolder folder;
    fs::path data;
};

}  // namespace

TEST_F(OneGame, ASecondGameOnTheFolderAnswersEveryCommandErrorAndTouchesNothing) {
    ReturningPlayer(3, 5);
    GameProcess first(Args());
    QuizBot bot(first);
    bot.ToMenu();
    ASSERT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    const std::string player = Load(data / "player.kvd");
    const std::string preferences = Load(data / "preferences.json");

    const std::string busy = "error the game is already open on the data folder " + data.string();
    {
        const fs::path err = fs::path(folder.Path()) / "second-stderr.txt";
        GameProcess second(Args(), err.string());
        for (const char* line : {"screen", "pref set novedad 1", "press Funciones.SetGDPR"})
            EXPECT_EQ(second.Command(line), busy) << line;
        EXPECT_EQ(second.Quit(), 1);
        EXPECT_NE(Load(err).find("crossbar: the game is already open on the data folder"),
                  std::string::npos);
    }
    // The first game plays on, and the second changed nothing.
    EXPECT_EQ(bot.Screen(), 1);
    EXPECT_EQ(bot.Value("pref get novedad")["int"], 0);
    EXPECT_EQ(Load(data / "player.kvd"), player);
    EXPECT_EQ(Load(data / "preferences.json"), preferences);

    // A game killed outright leaves no lock behind: the kernel drops it.
    first.Kill();
    GameProcess third(Args());
    EXPECT_EQ(third.Command("screen"), "ok 0");
    EXPECT_EQ(third.Quit(), 0);
}

TEST_F(OneGame, ANewPlayersCoinsAreSavedWithTheirGrant) {
    // The first start on an empty folder: the menu decides the player is new
    // and grants 8 coins. Killed right then, the grant must still be there,
    // since the choice it came with is never made again.
    GameProcess game(Args());
    QuizBot bot(game);
    bot.ToMenu();
    EXPECT_EQ(bot.Player()["coins"], 8);
    ASSERT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    game.Kill();
    auto stored = StoredPlayer();
    ASSERT_TRUE(stored) << "no player file after the grant";
    EXPECT_EQ(stored->coins, 8);
    EXPECT_EQ(stored->aciertos, 0);

    GameProcess again(Args());
    QuizBot next(again);
    next.ToMenu();
    EXPECT_EQ(next.Player()["coins"], 8);
    EXPECT_EQ(next.Value("pref get jugador2020")["int"], 2);
    EXPECT_EQ(again.Quit(), 0);
}

TEST_F(OneGame, APreferenceThatCouldNotBeSavedIsSavedOnceTheDiskHasRoom) {
    // The next frame after the disk frees, or the end of the run, whichever
    // comes first.
    for (const char* then : {"frames 1", "quit"}) {
        SCOPED_TRACE(then);
        fs::remove_all(data);
        ReturningPlayer(3, 5);
        // Every write past 16 bytes fails, as on a full disk.
        GameProcess game(Args(), "/dev/null", 16);
        QuizBot bot(game);
        bot.ToMenu();
        bot.Must("pref set novedad 1");
        bot.Must("frames 2");
        EXPECT_EQ(Load(data / "preferences.json").find("novedad"), std::string::npos);

        rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        ASSERT_EQ(::prlimit(game.Pid(), RLIMIT_FSIZE, &room, nullptr), 0);
        if (std::string(then) == "quit") {
            EXPECT_EQ(game.Quit(), 0);
        } else {
            bot.Must(then);
            EXPECT_NE(Load(data / "preferences.json").find("novedad"), std::string::npos);
            EXPECT_EQ(game.Quit(), 0);
        }
        auto prefs = nlohmann::json::parse(Load(data / "preferences.json"), nullptr, false);
        EXPECT_EQ(prefs.value("novedad", 0), 1);
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    }
}

TEST_F(OneGame, CountsAtTheTopOfTheirRangeStayThere) {
    // 2,147,483,647 answers and coins: one more answer, and its coin, would
    // overflow.
    ReturningPlayer(INT32_MAX, INT32_MAX);
    GameProcess game(Args());
    QuizBot bot(game);
    bot.ToMenu();
    ASSERT_TRUE(bot.OpenLevel(1, 1));
    ASSERT_TRUE(bot.OpenQuiz(0));
    bot.Solve();
    EXPECT_EQ(bot.Player()["aciertos"], INT32_MAX);
    EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    EXPECT_EQ(game.Quit(), 0);
    auto stored = StoredPlayer();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->aciertos, INT32_MAX);
    EXPECT_EQ(stored->coins, 15);
}
