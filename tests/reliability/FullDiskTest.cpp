// Saves that cannot be written — a full disk, a folder the game may not
// write — are logged, the game plays on with what it holds, and the files
// already there stay exactly as they were, with no temporary file left.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/reliability/GameProcess.h"
#include "tests/reliability/QuizBot.h"
#include "tests/reliability/SavedFiles.h"
#include "tests/services/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class UnwritableSaves : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::path(folder.Path()) / "files";
        // One answer played normally, so that every kind of file is there.
        GameProcess game(Args());
        QuizBot bot(game);
        bot.ToMenu();
        bot.OpenLevel(1, 1);
        bot.OpenQuiz(0);
        bot.Solve();
        ASSERT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        ASSERT_EQ(game.Quit(), 0);
        saved = SavedFiles::Read(data);
        ASSERT_TRUE(saved.player);
        ASSERT_EQ(saved.progress.size(), 1u);
        ASSERT_TRUE(saved.preferences);
    }

    std::vector<std::string> Args() const {
        return {"--data-dir", data.string(), "--seed", "9", "--date", "2026-12-23"};
    }

    // Plays a second answer, a hint, a rewarded advert and a preference on a
    // game whose saves all fail, and checks what it says and keeps.
    // `said` are the texts the log must hold; `told`, when given, what the
    // player is told on screen.
    void PlayWithoutSaves(GameProcess& game, const std::vector<std::string>& said,
                          const std::string& told = "") {
        QuizBot bot(game);
        bot.ToMenu();
        nlohmann::json notice = bot.Value("get SavesNotice.texto");
        if (told.empty()) {
            EXPECT_EQ(notice, "");
        } else {
            ASSERT_TRUE(notice.is_string());
            EXPECT_NE(notice.get<std::string>().find(told), std::string::npos) << notice;
            EXPECT_EQ(bot.Value("get SavesNotice.mostrado"), true);
            bot.Must("press SavesNotice.Cerrar");
        }
        bot.OpenLevel(1, 1);
        bot.OpenQuiz(1);
        bot.Must("press GameManager.MostrarLetra");
        bot.Must("key back");
        bot.Must("wait-screen 2");
        bot.OpenQuiz(1);
        bot.Solve();
        bot.May("ads load");
        bot.Must("ads reward");
        bot.Must("pref set novedad 1");
        // The game goes on with what it holds.
        EXPECT_EQ(bot.Player()["aciertos"], saved.player->aciertos + 1);
        EXPECT_EQ(bot.Value("pref get novedad")["int"], 1);
        std::string log = bot.Must("log");
        for (const std::string& line : said)
            EXPECT_NE(log.find(line), std::string::npos) << line << " not in " << log;
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        EXPECT_EQ(game.Quit(), 0);

        SavedFiles after = SavedFiles::Read(data);
        EXPECT_TRUE(after.bytes == saved.bytes) << "a file changed";
        EXPECT_TRUE(after.temporary.empty()) << ::testing::PrintToString(after.temporary);
    }

    TempFolder folder;
    fs::path data;
    SavedFiles saved;
};

}  // namespace

TEST_F(UnwritableSaves, OnAFullDiskAreLoggedAndTheOldFilesStay) {
    // No file of ours is this small: every save runs out of room part way.
    GameProcess game(Args(), "/dev/null", 16);
    PlayWithoutSaves(game, {"Cannot save ", "player.kvd", "filesLogos1.kvd", "preferences.json"});
}

TEST_F(UnwritableSaves, InAReadOnlyFolderAreLoggedAndTheOldFilesStay) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the full disk stands for it";
    ::chmod(data.c_str(), 0555);
    ::chmod(folder.Path().c_str(), 0555);
    {
        // Nothing is tried in a folder that cannot be written: said once in
        // the log, and once on screen.
        GameProcess game(Args());
        PlayWithoutSaves(game,
                         {"The data folder " + data.string() +
                          " cannot be written; nothing is saved in this run"},
                         "cannot be written: nothing you do in this game will be kept");
    }
    ::chmod(folder.Path().c_str(), 0755);
    ::chmod(data.c_str(), 0755);
}
