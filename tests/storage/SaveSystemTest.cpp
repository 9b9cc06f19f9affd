#include "game/storage/SaveSystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/FileLimits.h"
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

// Must equal what MapFiles::DataPath returns, or files planted under it would not be found by the
// code under test.
const std::string kData = "/home/p/.local/share/crossbar/files";
const std::string kPlayerPath = kData + "/player.kvd";

class SaveSystemTest : public ::testing::Test {
protected:
    // In `files->files` the arrow reaches the MapFiles and the second name is its map, so tests
    // can read or plant content without going through Read and Write.
    InstalledFiles files;
    engine::LogCapture log;
};

}  // namespace

TEST_F(SaveSystemTest, PlayerFileLiesInTheDataFolder) {
    Player player;
    // 15 is the top of the allowed coins, so saving leaves it alone, and together with the
    // untouched 0 answers it gives the reference bytes.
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
    // The allowed range is 0 to 15: 17 comes down to 15, -2 goes up to 0, both ends and the 8
    // between them stay.
    const Case cases[] = {{17, 15}, {-2, 0}, {15, 15}, {0, 0}, {8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Player player;
        player.aciertos = 21;
        player.coins = c.coins;
        SaveSystem::SavePlayer(player);
        // The clamp changes the caller's record as well as the file. The 21 answers, above the
        // coin ceiling, show that it touches coins alone.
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
    // Written with the serializer directly, because SavePlayer would clamp the 40 coins to 15
    // before they reached the file.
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
    // goes on; one cut inside its name is damage. A PlayerData of other
    // members is another class of that name.
    std::string otherClass = GoldenPlayerFile();
    const std::size_t name = otherClass.find("PlayerData");
    ASSERT_NE(name, std::string::npos);
    otherClass[name + 9] = 'b';
    std::string otherMembers = GoldenPlayerFile();
    const std::size_t coins = otherMembers.find("coins");
    ASSERT_NE(coins, std::string::npos);
    otherMembers[coins] = 'k';
    std::string oneMember = GoldenPlayerFile();
    // The member count, just after the class name.
    oneMember[name + 10] = '\x01';
    const Case notAPlayer[] = {{GoldenProgressFile(), false},
                               {otherClass, false},
                               {otherClass.substr(0, name + 10), false},
                               {otherMembers, false},
                               {oneMember, false},
                               {otherMembers.substr(0, coins + 4), true},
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
        // Another root is set aside without a word.
        if (!c.damaged) {
            EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << c.bytes.size();
        }
        // Either is moved aside at the first read, before a save could
        // replace it, so the second read finds none.
        EXPECT_EQ(files->files.count(kPlayerPath), 0u);
        EXPECT_EQ(files->files[kPlayerPath + ".corrupt-1"], c.bytes);
        files->files.erase(kPlayerPath + ".corrupt-1");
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

TEST_F(SaveSystemTest, ProgressListRoundTripsWithoutALogLine) {
    const Lista lista = {"ESPAÑA*", "ALEMANIA", "BRASIL*"};
    SaveSystem::SaveAciertos(lista, "Selecciones1.kvd");

    std::shared_ptr<Lista> loaded = SaveSystem::LoadAciertos("Selecciones1.kvd");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, lista);
    // The menu reads all 29 at every start: a line for each would say
    // nothing that happened.
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(SaveSystemTest, MissingOrUnreadableProgressFileIsNoneAndOnlyDamageIsLogged) {
    EXPECT_EQ(SaveSystem::LoadAciertos("Logos2.kvd"), nullptr);
    files->files[kData + "Logos3.kvd"] = GoldenPlayerFile();
    EXPECT_EQ(SaveSystem::LoadAciertos("Logos3.kvd"), nullptr);
    files->files[kData + "Logos4.kvd"] = GoldenProgressFile().substr(0, 30);
    EXPECT_EQ(SaveSystem::LoadAciertos("Logos4.kvd"), nullptr);

    std::vector<engine::LogLine> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    // The player file where a list belongs is another root; the cut one is damage.
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "The progress file " + kData +
                                 "Logos4.kvd is damaged (not a list of answers); kept as " + kData +
                                 "Logos4.kvd.corrupt-1, read as no progress");
    // Both are kept aside as they were, before any save can replace them; a
    // stream of another root is someone else's data, set aside silently.
    EXPECT_EQ(files->files.count(kData + "Logos4.kvd"), 0u);
    EXPECT_EQ(files->files[kData + "Logos4.kvd.corrupt-1"], GoldenProgressFile().substr(0, 30));
    EXPECT_EQ(files->files.count(kData + "Logos3.kvd"), 0u);
    EXPECT_EQ(files->files[kData + "Logos3.kvd.corrupt-1"], GoldenPlayerFile());
}

TEST_F(SaveSystemTest, NullEntriesLoadAsEmptyText) {
    // The array itself is object 1, so its first text has id 2. The third entry refers back to
    // that id and must load as the same text again.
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
    // The total also shows that deleting the absent file created nothing and that the deleted one
    // left no copy under another name.
    EXPECT_EQ(files->files.size(), 2u);
}

TEST_F(SaveSystemTest, FilesLargerThanTheirKindAreDamagedAndNotRead) {
    // The largest each kind can be, and one byte more. A file at the limit is
    // read (and here found not to be a stream); one past it is not read at all.
    struct Case {
        std::string path;
        std::size_t size;
        // The text expected in the parentheses of the warning; it tells a file refused for its
        // size from one that was read and not recognized.
        std::string reason;
    };
    const std::string progress = kData + "Logos1.kvd";
    const Case cases[] = {
        {kPlayerPath, engine::file_limits::kPlayer, "not a stored player"},
        {kPlayerPath, engine::file_limits::kPlayer + 1, "larger than 4096 bytes"},
        {progress, engine::file_limits::kProgress, "not a list of answers"},
        {progress, engine::file_limits::kProgress + 1, "larger than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.size));
        // Two cases share each path. Without this the second would find .corrupt-1 taken and be
        // set aside as .corrupt-2.
        files->files.clear();
        files->files[c.path] = std::string(c.size, 'x');
        if (c.path == kPlayerPath)
            EXPECT_FALSE(SaveSystem::LoadPlayer());
        else
            EXPECT_FALSE(SaveSystem::LoadAciertos("Logos1.kvd"));
        EXPECT_TRUE(log.Contains(
            LogLevel::Warning, "is damaged (" + c.reason + "); kept as " + c.path + ".corrupt-1"));
        EXPECT_EQ(files->files.count(c.path), 0u);
        // The copy keeps its full size, so a player file of 4097 bytes survives whole even though
        // it was refused unread.
        EXPECT_EQ(files->files[c.path + ".corrupt-1"].size(), c.size);
        log.Clear();
    }
}

TEST_F(SaveSystemTest, ADamagedPlayerFileIsKeptAsideBeforeTheNextSave) {
    // The repro: 500 answers and 12 coins, the last byte lost. After one more
    // answer the old file must still be there to recover from.
    PlayerData stored;
    stored.aciertos = 500;
    stored.coins = 12;
    const std::string whole = crossbar::nrbf::WritePlayerData(stored);
    // The lost byte is the end marker, so both values are still present, yet the loader must
    // refuse the file as a whole.
    files->files[kPlayerPath] = whole.substr(0, whole.size() - 1);

    Player player;
    player.LoadPlayer();
    // The failed load leaves the new player at its default, which is what makes the following save
    // dangerous to the old data.
    EXPECT_EQ(player.aciertos, 0);
    player.aciertos = 1;
    player.coins = 1;
    player.SavePlayer();
    EXPECT_EQ(files->files[kPlayerPath + ".corrupt-1"], whole.substr(0, whole.size() - 1));
    // The save wrote a new file at the path that setting the old one aside had freed.
    EXPECT_EQ(crossbar::nrbf::ReadPlayerData(files->files[kPlayerPath])->aciertos, 1);
}

TEST(SaturatingAdd, HoldsAtTheEndsOfTheRange) {
    struct Case {
        std::int32_t a, b, sum;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Sums past an end stick to it, as kMax + 4 gives kMax. kMax - 3 plus 3 lands exactly on the
    // end and plus 2 stops one short, so neither is cut. Opposite ends cannot overflow and give
    // -1.
    const Case cases[] = {
        {kMax - 1, 1, kMax},     {kMax, 1, kMax},      {kMax, 4, kMax},  {kMax - 3, 3, kMax},
        {kMax - 3, 2, kMax - 1}, {kMin + 1, -1, kMin}, {kMin, -3, kMin}, {14, 1, 15},
        {kMax, kMin, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crossbar::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}
