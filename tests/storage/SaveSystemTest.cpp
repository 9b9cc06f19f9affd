#include "game/storage/SaveSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/storage/Nrbf.h"
#include "game/storage/Player.h"
#include "tests/storage/StorageBytes.h"
#include "tests/storage/StorageFiles.h"

using namespace storage_test;
using crossbar::Player;
using crossbar::PlayerData;
using crossbar::SaveSystem;
using engine::LogLevel;
using Lista = std::vector<std::string>;

namespace {

const std::string kData = "/home/p/.local/share/crossbar/files";
const std::string kPlayerPath = kData + "/player.kvd";

class SaveSystemTest : public ::testing::Test {
protected:
    InstalledFiles files;
    engine::LogCapture log;
};

}  // namespace

TEST_F(SaveSystemTest, PlayerFileLiesInTheDataFolder) {
    Player player;
    player.coins = 15;
    player.SavePlayer();
    ASSERT_EQ(files->files.size(), 1u);
    EXPECT_EQ(files->files.begin()->first, kPlayerPath);
    EXPECT_EQ(files->files.begin()->second, GoldenPlayerFile());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveSystemTest, SavingClampsTheCoinsOfTheLiveRecord) {
    struct Case {
        std::int32_t coins, saved;
    };
    const Case cases[] = {{17, 15}, {-2, 0}, {15, 15}, {0, 0}, {8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Player player;
        player.aciertos = 21;
        player.coins = c.coins;
        SaveSystem::SavePlayer(player);
        EXPECT_EQ(player.coins, c.saved);
        EXPECT_EQ(player.aciertos, 21);

        std::optional<PlayerData> stored = SaveSystem::LoadPlayer();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->coins, c.saved);
        EXPECT_EQ(stored->aciertos, 21);
    }
}

TEST_F(SaveSystemTest, LoadingKeepsStoredValuesAsTheyAre) {
    PlayerData outOfRange;
    outOfRange.aciertos = 120;
    outOfRange.coins = 40;
    files->files[kPlayerPath] = crossbar::nrbf::WritePlayerData(outOfRange);

    Player player;
    player.LoadPlayer();
    EXPECT_EQ(player.aciertos, 120);
    EXPECT_EQ(player.coins, 40);
}

TEST_F(SaveSystemTest, MissingPlayerFileIsLoggedAndLeavesTheRecord) {
    Player player;
    player.aciertos = 4;
    player.coins = 3;
    player.LoadPlayer();
    EXPECT_EQ(player.aciertos, 4);
    EXPECT_EQ(player.coins, 3);

    std::vector<engine::LogLine> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "Save file not found in" + kPlayerPath);
}

TEST_F(SaveSystemTest, UnreadablePlayerFileLoadsAsNoneAndOnlyDamageIsLogged) {
    struct Case {
        std::string bytes;
        bool damaged;
    };
    // A whole record of another class is someone else's data, however it
    // goes on; one cut inside its name is damage.
    std::string otherClass = GoldenPlayerFile();
    const std::size_t name = otherClass.find("PlayerData");
    ASSERT_NE(name, std::string::npos);
    otherClass[name + 9] = 'b';
    const Case notAPlayer[] = {{GoldenProgressFile(), false},
                               {otherClass, false},
                               {otherClass.substr(0, name + 10), false},
                               {otherClass.substr(0, name + 9), true},
                               {GoldenPlayerFile().substr(0, 100), true},
                               {"", true}};
    for (const Case& c : notAPlayer) {
        files->files[kPlayerPath] = c.bytes;
        Player player;
        player.coins = 3;
        player.LoadPlayer();
        EXPECT_EQ(player.coins, 3);
        EXPECT_FALSE(SaveSystem::LoadPlayer());
        EXPECT_EQ(log.Contains(LogLevel::Warning, "is damaged"), c.damaged) << c.bytes.size();
        log.Clear();
    }
}

TEST_F(SaveSystemTest, ProgressFileLiesBesideTheDataFolder) {
    SaveSystem::SaveAciertos({"ABC*", "DEF"}, "Logos1.kvd");
    ASSERT_EQ(files->files.size(), 1u);
    // No separator: the name begins with the data folder's own name.
    EXPECT_EQ(files->files.begin()->first, kData + "Logos1.kvd");
    EXPECT_EQ(files->files.begin()->second, GoldenProgressFile());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveSystemTest, ProgressListRoundTripsAndLogsItsPathFirst) {
    const Lista lista = {"ESPAÑA*", "ALEMANIA", "BRASIL*"};
    SaveSystem::SaveAciertos(lista, "Selecciones1.kvd");

    std::shared_ptr<Lista> loaded = SaveSystem::LoadAciertos("Selecciones1.kvd");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, lista);
    std::vector<engine::LogLine> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, kData + "Selecciones1.kvd");
}

TEST_F(SaveSystemTest, MissingOrUnreadableProgressFileIsNoneButStillLogsItsPath) {
    EXPECT_EQ(SaveSystem::LoadAciertos("Logos2.kvd"), nullptr);
    files->files[kData + "Logos3.kvd"] = GoldenPlayerFile();
    EXPECT_EQ(SaveSystem::LoadAciertos("Logos3.kvd"), nullptr);
    files->files[kData + "Logos4.kvd"] = GoldenProgressFile().substr(0, 30);
    EXPECT_EQ(SaveSystem::LoadAciertos("Logos4.kvd"), nullptr);

    std::vector<engine::LogLine> lines = log.Take();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, kData + "Logos2.kvd");
    EXPECT_EQ(lines[1].text, kData + "Logos3.kvd");
    EXPECT_EQ(lines[2].text, kData + "Logos4.kvd");
    // The player file where a list belongs is another root; the cut one is damage.
    EXPECT_EQ(lines[3].level, LogLevel::Warning);
    EXPECT_EQ(lines[3].text,
              "The progress file " + kData + "Logos4.kvd is damaged; read as no progress");
}

TEST_F(SaveSystemTest, NullEntriesLoadAsEmptyText) {
    files->files[kData + "Mix1.kvd"] = Array(3, Str(2, "ABC*") + Null() + Ref(2));
    std::shared_ptr<Lista> loaded = SaveSystem::LoadAciertos("Mix1.kvd");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, (Lista{"ABC*", "", "ABC*"}));
}

TEST_F(SaveSystemTest, DeleteRemovesOnlyThatProgressFile) {
    SaveSystem::SaveAciertos({"A*"}, "Logos1.kvd");
    SaveSystem::SaveAciertos({"B"}, "Emojis.kvd");
    Player player;
    player.SavePlayer();

    SaveSystem::DeleteAciertos("Logos1.kvd");
    SaveSystem::DeleteAciertos("Logos2.kvd");  // never written: nothing happens
    EXPECT_FALSE(files->Exists(kData + "Logos1.kvd"));
    EXPECT_TRUE(files->Exists(kData + "Emojis.kvd"));
    EXPECT_TRUE(files->Exists(kPlayerPath));
    EXPECT_EQ(files->files.size(), 2u);
}
