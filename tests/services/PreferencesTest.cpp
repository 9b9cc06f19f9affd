#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DiskFiles.h"
#include "engine/services/FilePreferences.h"
#include "engine/services/MemoryPreferences.h"
#include "tests/services/TempFolder.h"

using namespace engine;

namespace {

// Both stores answer reads the same way.
template <class Store>
class PreferenceStore : public testing::Test {
protected:
    TempFolder folder;
    DiskFiles files{folder.Path(), folder.Path()};
    Store MakeStore();
};

template <>
MemoryPreferences PreferenceStore<MemoryPreferences>::MakeStore() {
    return MemoryPreferences();
}
template <>
FilePreferences PreferenceStore<FilePreferences>::MakeStore() {
    return FilePreferences(files);
}

using Stores = testing::Types<MemoryPreferences, FilePreferences>;
TYPED_TEST_SUITE(PreferenceStore, Stores);

TYPED_TEST(PreferenceStore, UnwrittenKeysReadZeroAndEmpty) {
    auto store = this->MakeStore();
    EXPECT_EQ(store.GetInt("gdpr"), 0);
    EXPECT_EQ(store.GetString("idioma"), "");
    EXPECT_FALSE(store.HasKey("gdpr"));
}

TYPED_TEST(PreferenceStore, AKeyHoldsTheLastValueWrittenOfEitherType) {
    auto store = this->MakeStore();
    store.SetInt("voto", 2);
    store.SetInt("voto", 1);
    EXPECT_EQ(store.GetInt("voto"), 1);
    EXPECT_EQ(store.GetString("voto"), "");
    store.SetString("voto", "x");
    EXPECT_EQ(store.GetInt("voto"), 0);
    EXPECT_EQ(store.GetString("voto"), "x");
    EXPECT_TRUE(store.HasKey("voto"));
    store.SetInt("min", -2147483647 - 1);
    EXPECT_EQ(store.GetInt("min"), -2147483647 - 1);
}

class FilePreferencesTest : public testing::Test {
protected:
    std::string StorePath() const { return folder.Path() + "/preferences.json"; }
    void WriteStore(const std::string& text) const { std::ofstream(StorePath()) << text; }

    TempFolder folder;
    // Saves go through the files service, as in the game.
    DiskFiles files{folder.Path(), folder.Path()};
};

TEST_F(FilePreferencesTest, ValuesSurviveANewStoreOnTheSameFolder) {
    {
        FilePreferences store(files);
        store.SetString("idioma", "localizedText_es.json");
        store.SetInt("nConexion", 3);
        store.SetString("texto", "Ñandú \"citado\"\n");
    }
    FilePreferences reopened(files);
    EXPECT_EQ(reopened.GetString("idioma"), "localizedText_es.json");
    EXPECT_EQ(reopened.GetInt("nConexion"), 3);
    EXPECT_EQ(reopened.GetString("texto"), "Ñandú \"citado\"\n");
    EXPECT_FALSE(reopened.HasKey("gdpr"));
    // Saved atomically: nothing but the store is left in the folder.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"preferences.json"});
}

TEST_F(FilePreferencesTest, EveryWriteIsOnDiskAtOnce) {
    FilePreferences store(files);
    store.SetInt("gdpr", 1);
    // A second store reads the file while the first is still alive, as after a crash.
    EXPECT_EQ(FilePreferences(files).GetInt("gdpr"), 1);
}

TEST_F(FilePreferencesTest, AnUnreadableStoreIsKeptAsideAndTheGameStartsEmpty) {
    const std::string garbage = "{\"gdpr\": 1, oops";
    WriteStore(garbage);
    LogCapture log;
    FilePreferences store(files);
    EXPECT_FALSE(store.HasKey("gdpr"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "preferences.json.corrupt-1"));
    EXPECT_EQ(ReadWholeFile(StorePath() + ".corrupt-1"), garbage);

    // The store works on, and a second fault does not overwrite the first one kept.
    store.SetInt("gdpr", 1);
    EXPECT_EQ(FilePreferences(files).GetInt("gdpr"), 1);
    WriteStore("[1, 2]");
    FilePreferences again(files);
    EXPECT_FALSE(again.HasKey("gdpr"));
    EXPECT_EQ(ReadWholeFile(StorePath() + ".corrupt-1"), garbage);
    EXPECT_EQ(ReadWholeFile(StorePath() + ".corrupt-2"), "[1, 2]");
}

TEST_F(FilePreferencesTest, MembersOfOtherTypesAreSkippedWithAWarning) {
    WriteStore(R"({"gdpr": 1, "ratio": 0.5, "list": [1], "huge": 9999999999, "idioma": "x"})");
    LogCapture log;
    FilePreferences store(files);
    EXPECT_EQ(store.GetInt("gdpr"), 1);
    EXPECT_EQ(store.GetString("idioma"), "x");
    EXPECT_FALSE(store.HasKey("ratio"));
    EXPECT_FALSE(store.HasKey("list"));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"ratio\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"huge\""));
}

TEST_F(FilePreferencesTest, StringsThatAreNotUtf8DoNotBreakTheStore) {
    FilePreferences store(files);
    store.SetString("bad", "a\xff");
    store.SetInt("gdpr", 1);
    // The run keeps what it was given; the file holds the bad byte replaced.
    EXPECT_EQ(store.GetString("bad"), "a\xff");
    FilePreferences reopened(files);
    EXPECT_EQ(reopened.GetInt("gdpr"), 1);
    EXPECT_EQ(reopened.GetString("bad"), "a\xEF\xBF\xBD");
}

TEST_F(FilePreferencesTest, AFailedSaveIsLoggedAndTheValueHoldsForTheRun) {
    // The store's place is taken by a folder, so the rename cannot succeed.
    std::filesystem::create_directory(StorePath());
    LogCapture log;
    FilePreferences store(files);
    store.SetInt("gdpr", 1);
    EXPECT_EQ(store.GetInt("gdpr"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot save " + StorePath()));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"preferences.json"});
}

TEST_F(FilePreferencesTest, AFailedSaveIsRetriedByTheFirstFlushThatCanWrite) {
    // A folder in the store's place makes every save fail, as a full disk
    // would; taking it away is the disk finding room again.
    std::filesystem::create_directory(StorePath());
    LogCapture log;
    FilePreferences store(files);
    store.SetInt("gdpr", 1);
    ASSERT_TRUE(store.Unsaved());
    store.Flush();
    store.Flush();
    // One warning, not one for each frame's retry.
    int warnings = 0;
    for (const LogLine& line : log.Lines())
        warnings += line.text.find("Cannot save " + StorePath()) != std::string::npos;
    EXPECT_EQ(warnings, 1);

    std::filesystem::remove(StorePath());
    store.Flush();
    EXPECT_FALSE(store.Unsaved());
    EXPECT_EQ(FilePreferences(files).GetInt("gdpr"), 1);
    // Nothing more to write: a flush leaves the file alone.
    std::filesystem::remove(StorePath());
    store.Flush();
    EXPECT_FALSE(std::filesystem::exists(StorePath()));
}

TEST_F(FilePreferencesTest, AStoreTooLargeIsKeptAsideAndOneNotAFileIsLeft) {
    // 8 GB that take no room on disk, where a few keys belong.
    {
        std::ofstream(StorePath()) << "{}";
        std::filesystem::resize_file(StorePath(), std::uintmax_t{8} << 30);
    }
    {
        LogCapture log;
        FilePreferences store(files);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "larger than 4194304 bytes"));
        EXPECT_EQ(std::filesystem::file_size(StorePath() + ".corrupt-1"), std::uintmax_t{8} << 30);
    }
    // A FIFO would hold the game in open() for ever.
    ASSERT_EQ(::mkfifo(StorePath().c_str(), 0644), 0);
    LogCapture log;
    FilePreferences store(files);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "(not a regular file); starting with none"));
    EXPECT_TRUE(std::filesystem::is_fifo(StorePath()));
}

}  // namespace
