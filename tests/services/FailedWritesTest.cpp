// The files service's failed writes: kept whole, replaced by a later save of
// the same file, dropped by a delete, written by the first retry that finds
// room; and a guard that says no keeps every file as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/services/DiskFiles.h"
#include "engine/services/MemoryFiles.h"
#include "tests/services/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Warnings(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const LogLine& line : log.Lines())
        n += line.level == LogLevel::Warning && line.text.find(text) != std::string::npos;
    return n;
}

TEST(FailedWrites, AFailedSaveWaitsWholeAndTheFirstRetryWithRoomWritesIt) {
    TempFolder folder;
    DiskFiles files(folder.Path(), folder.Path());
    const std::string player = folder.Path() + "/player.kvd";
    const std::string list = folder.Path() + "Logos1.kvd";
    // A folder in each file's place makes its saves fail, as a full disk
    // would; taking it away is the disk finding room again.
    fs::create_directory(player);
    fs::create_directory(list);
    LogCapture log;
    EXPECT_FALSE(files.Write(player, "one"));
    EXPECT_FALSE(files.Write(player, "two"));
    EXPECT_FALSE(files.Write(list, "progress"));
    EXPECT_TRUE(files.WriteWaiting(player));
    EXPECT_TRUE(files.WriteWaiting(list));
    // Retries while there is no room try nothing and say nothing more.
    files.RetryFailedWrites();
    files.RetryFailedWrites();
    EXPECT_EQ(Warnings(log, "Cannot save " + player), 1);
    EXPECT_EQ(Warnings(log, "Cannot save " + list), 1);

    fs::remove(player);
    files.RetryFailedWrites();
    // The newest bytes, not the first ones.
    EXPECT_EQ(Load(player), "two");
    EXPECT_FALSE(files.WriteWaiting(player));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Saved " + player + " after all"));
    EXPECT_TRUE(files.WriteWaiting(list));

    // A file deleted since its save failed is not brought back.
    fs::remove(list);
    files.Delete(list);
    EXPECT_FALSE(files.WriteWaiting(list));
    files.RetryFailedWrites();
    EXPECT_FALSE(fs::exists(list));
    // A save that works drops what waited: a retry never writes older bytes over it.
    fs::remove(player);
    fs::create_directory(player);
    EXPECT_FALSE(files.Write(player, "three"));
    fs::remove(player);
    EXPECT_TRUE(files.Write(player, "four"));
    files.RetryFailedWrites();
    EXPECT_EQ(Load(player), "four");
}

TEST(FailedWrites, TheTestDoubleKeepsThemTheSameWay) {
    MemoryFiles files;
    files.SetWritesFail(true);
    EXPECT_FALSE(files.Write("/data/files/player.kvd", "one"));
    EXPECT_FALSE(files.Write("/data/files/player.kvd", "two"));
    EXPECT_FALSE(files.Write("/data/filesLogos1.kvd", "list"));
    files.RetryFailedWrites();
    EXPECT_TRUE(files.Contents().empty());
    files.Delete("/data/filesLogos1.kvd");
    files.SetWritesFail(false);
    files.RetryFailedWrites();
    EXPECT_EQ(files.Contents(),
              (std::map<std::string, std::string>{{"/data/files/player.kvd", "two"}}));
}

TEST(FailedWrites, AGuardThatSaysNoKeepsEveryFileAsItIs) {
    TempFolder folder;
    const std::string data = folder.Path() + "/files";
    fs::create_directories(data);
    std::ofstream(data + "/player.kvd") << "old";
    std::ofstream(data + "/stale.kvd.tmp-999999999-0") << "left by a killed save";
    bool mayWrite = false;
    DiskFiles files(data, folder.Path(), [&mayWrite] { return mayWrite; });
    LogCapture log;
    EXPECT_FALSE(files.Write(data + "/player.kvd", "new"));
    EXPECT_FALSE(files.SetAside(data + "/player.kvd"));
    files.Delete(data + "/player.kvd");
    EXPECT_FALSE(files.WriteWaiting(data + "/player.kvd"));
    files.RetryFailedWrites();
    EXPECT_EQ(Load(data + "/player.kvd"), "old");
    // Not even another run's leftovers are tidied.
    EXPECT_EQ(folder.Names("/files"),
              (std::vector<std::string>{"player.kvd", "stale.kvd.tmp-999999999-0"}));
    EXPECT_TRUE(log.Lines().empty());
    // Once it says yes, writes go through.
    mayWrite = true;
    EXPECT_TRUE(files.Write(data + "/player.kvd", "new"));
    EXPECT_EQ(Load(data + "/player.kvd"), "new");
}

}  // namespace
