// The real game carries its progress in a backup through the script driver:
// made on one data folder, restored on a fresh one, it gives back every save
// byte for byte and the menu shows it at once; a damaged, foreign or too
// large backup is refused with its reason and changes nothing at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/storage/Backup.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/QuizBot.h"
#include "tests/services/TempFolder.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using crossbar::test::Load;
using crossbar::test::Store;
namespace backup = crossbar::backup;

// Every file under `folder`, by its path inside it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[fs::relative(e.path(), folder).string()] = Load(e.path());
    return out;
}

class BackupRestore : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(folder.Path());
        backups = root / "backups";
        fs::create_directories(backups);
    }

    std::vector<std::string> Args(const std::string& player) const {
        return {"--data-dir", (root / player / "files").string(), "--seed", "9", "--date",
                "2026-12-23"};
    }

    // A player with one quiz solved, the news seen and the sound off.
    void Play(QuizBot& bot) {
        bot.ToMenu();
        bot.OpenLevel(1, 1);
        bot.OpenQuiz(0);
        bot.Solve();
        bot.Must("key back");
        bot.Must("wait-screen 2");
        bot.Must("key back");
        bot.Must("wait-screen 1");
        bot.Must("pref set novedad 1");
        bot.Must("pref set silencio 1");
    }

    TempFolder folder;
    fs::path root;
    fs::path backups;
};

TEST_F(BackupRestore, ABackupRestoresOnAFreshFolderByteForByteAndTheMenuShowsItAtOnce) {
    const std::string one = (backups / "one.backup").string();
    nlohmann::json score, player;
    {
        GameProcess game(Args("a"));
        QuizBot bot(game);
        Play(bot);
        EXPECT_EQ(bot.Must("backup " + one), "ok");
        score = bot.Value("get SeccionesManager.scoreTotal");
        player = bot.Player();
        ASSERT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        ASSERT_EQ(game.Quit(), 0);
    }
    ASSERT_EQ(player["aciertos"], 1);
    const std::string two = (backups / "two.backup").string();
    {
        GameProcess game(Args("b"));
        QuizBot bot(game);
        bot.ToMenu();
        EXPECT_EQ(bot.Player()["aciertos"], 0);
        EXPECT_EQ(bot.Must("restore " + one), "ok");
        // The menu opened anew on what was restored.
        EXPECT_EQ(bot.Screen(), 1);
        EXPECT_EQ(bot.Value("get SeccionesManager.scoreTotal"), score);
        EXPECT_EQ(bot.Player(), player);
        EXPECT_EQ(bot.Value("pref get novedad")["int"], 1);
        // The sound and the consent are this device's own.
        EXPECT_EQ(bot.Value("pref get silencio")["int"], 0);
        EXPECT_EQ(bot.Value("pref get gdpr")["int"], 1);
        EXPECT_EQ(bot.Must("backup " + two), "ok");
        ASSERT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        ASSERT_EQ(game.Quit(), 0);
    }
    EXPECT_EQ(Load(two), Load(one));
    for (const char* save : {"files/player.kvd", "filesLogos1.kvd", "files/estadisticas.json"})
        EXPECT_EQ(Load(root / "b" / save), Load(root / "a" / save)) << save;
    // What the fresh folder held before is kept aside, not lost.
    EXPECT_TRUE(fs::exists(root / "b" / "files" / "estadisticas.json.corrupt-1"));
}

TEST_F(BackupRestore, ADamagedForeignOrTooLargeBackupIsRefusedAndNothingChanges) {
    GameProcess game(Args("a"));
    QuizBot bot(game);
    Play(bot);
    const std::string good = (backups / "good.backup").string();
    ASSERT_EQ(bot.Must("backup " + good), "ok");
    const std::string bytes = Load(good);
    ASSERT_GT(bytes.size(), 200u);
    auto resealed = [](std::string s) {
        const std::uint32_t crc = backup::Crc32(std::string_view(s).substr(0, s.size() - 4));
        for (int i = 0; i < 4; ++i)
            s[s.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
        return s;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string newer = bytes;
    newer[16] = 2;
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x10;
    // An entry named to leave the folder: "abcd" made "../x" after the fact.
    std::string leaving = backup::Write({{"abcd", "x"}});
    leaving.replace(25, 4, "../x");
    std::string tooLarge = bytes + std::string(backup::kMaxBytes + 1 - bytes.size(), '\0');
    const std::vector<Case> cases = {
        {"truncated", bytes.substr(0, bytes.size() - 100), "checksum does not match"},
        {"bad-checksum", flipped, "checksum does not match"},
        {"wrong-magic", "PK\x03\x04 a zip file, say" + bytes.substr(24), "not a Crossbar backup"},
        {"newer-version", resealed(newer), "made by a newer Crossbar"},
        {"too-large", tooLarge, "too large"},
        {"entry-outside-the-saves", resealed(leaving), "no proper name"},
        {"foreign-entry", backup::Write({{"passwd", "root:x:0:0"}}), "none of the game's saves"},
    };
    const nlohmann::json score = bot.Value("get SeccionesManager.scoreTotal");
    for (const Case& c : cases) {
        const fs::path file = backups / (std::string(c.name) + ".backup");
        Store(file, c.bytes);
        const auto saves = Files(root / "a");
        const std::string answer = bot.May("restore " + file.string());
        EXPECT_EQ(answer.rfind("error ", 0), 0u) << c.name << ": " << answer;
        EXPECT_NE(answer.find(c.reason), std::string::npos) << c.name << ": " << answer;
        EXPECT_EQ(Files(root / "a"), saves) << c.name;
        EXPECT_EQ(bot.Screen(), 1) << c.name;
        EXPECT_EQ(bot.Value("get SeccionesManager.scoreTotal"), score) << c.name;
    }
    // No file named, and a file that is not there.
    EXPECT_EQ(bot.May("restore"), "error usage: restore FILE");
    EXPECT_EQ(bot.May("restore " + (backups / "none.backup").string()),
              "error there is no file " + (backups / "none.backup").string());
    EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    ASSERT_EQ(game.Quit(), 0);
}

// The player's own road: the settings' two buttons, the file's name typed on
// the backup card (the home folder's "crossbar.backup" to begin with).
TEST_F(BackupRestore, TheSettingsBackUpToTheFileThePlayerNamesAndRestoreFromIt) {
    const fs::path home = root / "home";
    fs::create_directories(home);
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    const std::string typed = (home / "crossbar.bak").string();
    // Edits the offered name down to "crossbar." and types "bak".
    auto name = [&](QuizBot& bot) {
        EXPECT_EQ(bot.Value("get Ajustes.txtArchivo")["text"], (home / "crossbar.backup").string());
        for (int i = 0; i < 6; ++i)
            bot.Must("key backspace");
        bot.Must("type bak");
        EXPECT_EQ(bot.Value("get Ajustes.txtArchivo")["text"], typed);
    };
    nlohmann::json player;
    {
        GameProcess game(Args("a"));
        QuizBot bot(game);
        Play(bot);
        player = bot.Player();
        bot.Must("press Ajustes.Mostrar");
        bot.Must("press Ajustes.HacerCopia");
        name(bot);
        bot.Must("press Ajustes.ConfirmarCopia");
        EXPECT_EQ(bot.Value("get Ajustes.txtCopiaMensaje")["text"],
                  "Your progress is backed up. " + typed);
        // The very file the driver makes.
        bot.Must("backup " + (backups / "driver.backup").string());
        EXPECT_EQ(Load(typed), Load(backups / "driver.backup"));
        ASSERT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        ASSERT_EQ(game.Quit(), 0);
    }
    {
        GameProcess game(Args("b"));
        QuizBot bot(game);
        bot.ToMenu();
        bot.Must("press Ajustes.Mostrar");
        bot.Must("press Ajustes.RestaurarCopia");
        name(bot);
        bot.Must("press Ajustes.ConfirmarCopia");
        bot.Must("frames 3");
        // The menu came anew with the restored progress, and says so.
        EXPECT_EQ(bot.Screen(), 1);
        EXPECT_EQ(bot.Player(), player);
        EXPECT_EQ(bot.Value("get Ajustes.panelCopia")["shown"], true);
        EXPECT_EQ(bot.Value("get Ajustes.txtCopiaMensaje")["text"],
                  "Your progress has been restored.");
        // A file that is no backup: the card says why, and nothing changed.
        Store(home / "crossbar.bak", "hello");
        bot.Must("press Ajustes.CerrarCopia");
        bot.Must("press Ajustes.Mostrar");
        bot.Must("press Ajustes.RestaurarCopia");
        bot.Must("press Ajustes.ConfirmarCopia");
        EXPECT_EQ(bot.Value("get Ajustes.txtCopiaMensaje")["text"],
                  "Nothing was restored: the file is not a Crossbar backup");
        EXPECT_EQ(bot.Player(), player);
        ASSERT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        ASSERT_EQ(game.Quit(), 0);
    }
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
