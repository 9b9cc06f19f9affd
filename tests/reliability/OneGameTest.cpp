// The real game against what the world does around it: a second game on the
// same data folder, a kill right after a first start, a disk that fills and
// frees again, and a player file whose counts stand at the top of their range.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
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

TEST_F(OneGame, AnAnswerThatCouldNotBeSavedIsSavedOnceTheDiskHasRoom) {
    // A full disk while the answer is given, room again a while later: the
    // answer and its coin reach the files at the next frame, or at quit.
    for (const char* then : {"frames 1", "quit"}) {
        SCOPED_TRACE(then);
        fs::remove_all(folder.Path());
        fs::create_directories(data);
        ReturningPlayer(3, 5);
        GameProcess game(Args(), "/dev/null", 16);
        QuizBot bot(game);
        bot.ToMenu();
        ASSERT_TRUE(bot.OpenLevel(1, 1));
        ASSERT_TRUE(bot.OpenQuiz(0));
        bot.Solve();
        bot.Must("frames 600");
        for (int screen : {2, 1}) {
            bot.Must("key back");
            bot.Must("wait-screen " + std::to_string(screen));
        }
        EXPECT_EQ(StoredPlayer()->aciertos, 3) << "the disk was full";

        rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        ASSERT_EQ(::prlimit(game.Pid(), RLIMIT_FSIZE, &room, nullptr), 0);
        if (std::string(then) == "quit") {
            EXPECT_EQ(game.Quit(), 0);
        } else {
            bot.Must(then);
            EXPECT_EQ(StoredPlayer()->aciertos, 4);
            EXPECT_EQ(game.Quit(), 0);
        }
        auto stored = StoredPlayer();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->aciertos, 4);
        EXPECT_EQ(stored->coins, 6);
        auto progress =
            crossbar::nrbf::ReadStringArray(Load(fs::path(folder.Path()) / "filesLogos1.kvd"));
        ASSERT_TRUE(progress);
        EXPECT_NE((*progress)[0].find('*'), std::string::npos);
        auto stats = nlohmann::json::parse(Load(data / "estadisticas.json"), nullptr, false);
        EXPECT_EQ(stats.value("correctas", 0), 1);
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    }
}

// A game that cannot make sure it is alone on its data folder plays, writes
// nothing there, and tells the player so on screen, once.
TEST_F(OneGame, WhateverLiesAtTheLocksNameTwoGamesNeverWriteOneFolder) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& lock)> lay;
    };
    const Case cases[] = {
        {"a link",
         [&](const fs::path& lock) {
             Store(fs::path(folder.Path()) / "elsewhere", "");
             fs::create_symlink(fs::path(folder.Path()) / "elsewhere", lock);
         }},
        {"a dangling link",
         [&](const fs::path& lock) {
             fs::create_symlink(fs::path(folder.Path()) / "nowhere", lock);
         }},
        {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.Path());
        fs::create_directories(data);
        ReturningPlayer(3, 5);
        c.lay(data / "crossbar.lock");
        const std::string player = Load(data / "player.kvd");
        const std::string preferences = Load(data / "preferences.json");
        GameProcess first(Args());
        GameProcess second(Args());
        for (GameProcess* game : {&first, &second}) {
            QuizBot bot(*game);
            bot.ToMenu();
            nlohmann::json notice = bot.Value("get SavesNotice.texto");
            ASSERT_TRUE(notice.is_string());
            EXPECT_NE(notice.get<std::string>().find("nothing you do in it will be kept"),
                      std::string::npos)
                << notice;
            EXPECT_EQ(bot.Value("get SavesNotice.mostrado"), true);
            bot.Must("press SavesNotice.Cerrar");
            ASSERT_TRUE(bot.OpenLevel(1, 1));
            ASSERT_TRUE(bot.OpenQuiz(0));
            bot.Solve();
            bot.Must("pref set novedad 1");
            bot.Must("frames 2");
            EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        }
        EXPECT_EQ(first.Quit(), 0);
        EXPECT_EQ(second.Quit(), 0);
        EXPECT_EQ(Load(data / "player.kvd"), player);
        EXPECT_EQ(Load(data / "preferences.json"), preferences);
        EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "filesLogos1.kvd"));
        EXPECT_FALSE(fs::exists(data / "estadisticas.json"));
        EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "nowhere"));
    }
}

TEST_F(OneGame, AGameWhoseLockIsTakenAwayStopsWritingAndSaysSo) {
    ReturningPlayer(3, 5);
    GameProcess first(Args());
    QuizBot bot(first);
    bot.ToMenu();
    EXPECT_EQ(bot.Value("get SavesNotice.texto"), "");
    EXPECT_EQ(bot.Value("get SavesNotice.mostrado"), false);
    // The lock removed while the first game runs; a second game starts and
    // takes the folder.
    fs::remove(data / "crossbar.lock");
    GameProcess second(Args());
    QuizBot other(second);
    other.ToMenu();
    ASSERT_TRUE(other.failures.empty()) << ::testing::PrintToString(other.failures);
    const std::string player = Load(data / "player.kvd");

    // The first game's next answer finds the folder lost: not written, and said.
    ASSERT_TRUE(bot.OpenLevel(1, 1));
    ASSERT_TRUE(bot.OpenQuiz(0));
    bot.Solve();
    EXPECT_EQ(Load(data / "player.kvd"), player);
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "filesLogos1.kvd"));
    nlohmann::json notice = bot.Value("get SavesNotice.texto");
    ASSERT_TRUE(notice.is_string());
    EXPECT_NE(notice.get<std::string>().find("Another game opened the data folder"),
              std::string::npos)
        << notice;
    EXPECT_EQ(bot.Value("get SavesNotice.mostrado"), true);
    // Put away, it stays away.
    bot.Must("press SavesNotice.Cerrar");
    bot.Must("frames 2");
    EXPECT_EQ(bot.Value("get SavesNotice.mostrado"), false);
    EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    EXPECT_EQ(first.Quit(), 0);

    // The second game plays on and saves.
    ASSERT_TRUE(other.OpenLevel(1, 1));
    ASSERT_TRUE(other.OpenQuiz(0));
    other.Solve();
    EXPECT_EQ(StoredPlayer()->aciertos, 4);
    EXPECT_EQ(second.Quit(), 0);
}

TEST_F(OneGame, LostPreferencesKeepTheCoinsTheEmojiLevelAndTheStreak) {
    // A player of 30 answers and 15 coins who voted (the emoji level is
    // open) and has a daily streak of 3 ending yesterday.
    fs::create_directories(data);
    Store(data / "player.kvd", PlayerFile(30, 15));
    nlohmann::json prefs = nlohmann::json::parse(crossbar::test::DecidedPreferences());
    prefs["voto"] = 1;
    Store(data / "preferences.json", prefs.dump());
    {
        GameProcess game(Args());
        QuizBot bot(game);
        bot.ToMenu();
        EXPECT_EQ(bot.Value("get SeccionesManager.nivelEmojis")["shown"], true);
        EXPECT_EQ(game.Quit(), 0);
    }
    auto stats = nlohmann::json::parse(Load(data / "estadisticas.json"));
    stats["diarioFecha"] = "2026-12-22";
    stats["diarioRacha"] = 3;
    stats["diarioMejor"] = 3;
    Store(data / "estadisticas.json", stats.dump());
    const std::string player = Load(data / "player.kvd");

    // The preferences cut in half.
    const std::string whole = Load(data / "preferences.json");
    Store(data / "preferences.json", whole.substr(0, whole.size() / 2));
    GameProcess game(Args());
    QuizBot bot(game);
    bot.ToMenu();
    EXPECT_EQ(bot.Player()["coins"], 15);
    EXPECT_EQ(bot.Value("pref get jugador2020")["int"], 2);
    EXPECT_EQ(bot.Value("get SeccionesManager.nivelEmojis")["shown"], true);
    EXPECT_EQ(bot.Value("get Estadisticas.rachaActual"), 3);
    EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(Load(data / "player.kvd"), player);
}

TEST_F(OneGame, EveryLogLineOfAStartSaysWhatHappened) {
    // No bare path, no debugging prefix, no line for each level file read.
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "in the editor" : "as played");
        fs::remove_all(folder.Path());
        ReturningPlayer(3, 5);
        std::vector<std::string> args = Args();
        if (editor) args.push_back("--editor");
        GameProcess game(args);
        QuizBot bot(game);
        bot.ToMenu();
        nlohmann::json lines = bot.Value("log");
        ASSERT_TRUE(lines.is_array());
        for (const auto& line : lines) {
            const std::string text = line.get<std::string>();
            const std::string said = text.substr(text.find(": ") + 2);
            EXPECT_NE(said.front(), '/') << text;
            EXPECT_EQ(said.rfind("ABC", 0), std::string::npos) << text;
            EXPECT_EQ(text.find(".kvd"), std::string::npos) << text;
            EXPECT_NE(said.find(' '), std::string::npos) << text;
        }
        EXPECT_EQ(game.Quit(), 0);
    }
}
