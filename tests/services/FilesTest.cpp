/*
 * Checks the files service in both its forms: the one on disk, run against a temporary folder, and
 * the one in memory that stands in for it in tests. The disk tests look at folder listings as well
 * as file contents, because a save that leaves a stray temporary file behind is a failure even
 * when the bytes are right. Two tests change state shared by the whole process, a resource limit
 * with its signal and the environment, and put it back before they end.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DiskFiles.h"
#include "engine/services/MemoryFiles.h"
#include "tests/services/TempFolder.h"

using namespace engine;

namespace {

class DiskFilesTest : public testing::Test {
protected:
    // Must stay declared before data, whose initialiser reads its path; members are initialised in
    // the order of declaration.
    TempFolder root;
    std::string data = root.Path() + "/files";
};

TEST_F(DiskFilesTest, CreatesTheDataFolderAndDropsTrailingSeparators) {
    DiskFiles files(root.Path() + "/deep/files//", root.Path() + "/assets/");
    EXPECT_TRUE(std::filesystem::is_directory(root.Path() + "/deep/files"));
    EXPECT_EQ(files.DataPath(), root.Path() + "/deep/files");
    EXPECT_EQ(files.AssetsPath(), root.Path() + "/assets");
}

TEST_F(DiskFilesTest, WritesReadsAndDeletesWholeFiles) {
    DiskFiles files(data, root.Path());
    const std::string path = data + "/player.kvd";
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once. The ten bytes are three unprintable ones, a space and "binary".
    std::string bytes("\0\x01\xff binary", 10);
    EXPECT_FALSE(files.Exists(path));
    // A missing file reads as no value, which differs from an empty file's empty string.
    EXPECT_EQ(files.Read(path), std::nullopt);
    ASSERT_TRUE(files.Write(path, bytes));
    EXPECT_TRUE(files.Exists(path));
    EXPECT_EQ(files.Read(path), bytes);
    ASSERT_TRUE(files.Write(path, "short"));  // replaces, never appends
    EXPECT_EQ(files.Read(path), "short");
    files.Delete(path);
    EXPECT_FALSE(files.Exists(path));
    files.Delete(path);                // deleting what is not there does nothing
    EXPECT_FALSE(files.Exists(data));  // a folder is not a file
}

TEST_F(DiskFilesTest, FilesBesideTheDataFolderLeaveOnlyNamesThatBeginWithIt) {
    DiskFiles files(data, root.Path());
    // No separator after the folder's path, so this names "filesLogos1.kvd" next to the folder,
    // not a file inside it. The second write replaces the first, and the listings show that
    // neither left a temporary file in either place.
    ASSERT_TRUE(files.Write(data + "Logos1.kvd", "x"));
    ASSERT_TRUE(files.Write(data + "Logos1.kvd", "y"));
    EXPECT_EQ(root.Names(), (std::vector<std::string>{"files", "filesLogos1.kvd"}));
    EXPECT_TRUE(root.Names("/files").empty());
}

// Only the data folder itself is created by the service; a write does not make folders missing
// further down the path.
TEST_F(DiskFilesTest, AWriteIntoAMissingFolderFailsAndLeavesNothing) {
    DiskFiles files(data, root.Path());
    LogCapture log;
    EXPECT_FALSE(files.Write(data + "/missing/player.kvd", "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing/player.kvd"));
    EXPECT_TRUE(root.Names("/files").empty());
}

TEST_F(DiskFilesTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
    DiskFiles files(data, root.Path());
    const std::string path = data + "/player.kvd";
    ASSERT_TRUE(files.Write(path, "old contents"));

    // A file size limit makes the write of the temporary file fail part way,
    // as a full disk would (the limit binds even for root).
    rlimit saved;
    // Kept so that the limit can be put back. Only the soft limit is lowered below, since a
    // process without privileges could not raise the hard one again.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error instead, and that is the case wanted here.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // One mebibyte against a limit of 4096 bytes, so the write cannot finish. The result is stored
    // and checked only after the limit is back, as it would bind any other file the process
    // writes.
    bool written = files.Write(path, std::string(1 << 20, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(files.Read(path), "old contents");
    // The half-written temporary file must be gone too.
    EXPECT_EQ(root.Names("/files"), std::vector<std::string>{"player.kvd"});
}

TEST(DiskFilesDefault, FollowsTheDesktopConventions) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate what getenv returned. From here on the
    // pointers only tell whether a variable was set.
    std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    setenv("HOME", "/home/someone", 1);
    // The trailing separator must not show up doubled in the result.
    setenv("XDG_DATA_HOME", "/xdg/data/", 1);
    EXPECT_EQ(DiskFiles::DefaultDataPath(), "/xdg/data/crossbar/files");
    setenv("XDG_DATA_HOME", "relative/data", 1);  // ignored, as the convention says
    EXPECT_EQ(DiskFiles::DefaultDataPath(), "/home/someone/.local/share/crossbar/files");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DiskFiles::DefaultDataPath(), "/home/someone/.local/share/crossbar/files");

    // A variable that was unset is removed again instead of being left set to an empty string.
    savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

// The limit is inclusive: ten bytes can be read with a limit of 10 but not of 9.
TEST(MemoryFilesTest, ReadsUpToTheLimitAndNoByteMore) {
    MemoryFiles files("/d/files", "/a");
    files.Write("/d/files/a", std::string(10, 'x'));
    struct Case {
        std::size_t limit;
        ReadFault fault;
    };
    for (const Case& c :
         {Case{11, ReadFault::None}, Case{10, ReadFault::None}, Case{9, ReadFault::TooLarge}}) {
        // Starts as a value no case expects, so the check fails if Read leaves it untouched on
        // success.
        ReadFault fault = ReadFault::Unreadable;
        EXPECT_EQ(files.Read("/d/files/a", c.limit, &fault).has_value(), c.fault == ReadFault::None)
            << c.limit;
        EXPECT_EQ(fault, c.fault) << c.limit;
    }
}

TEST(MemoryFilesTest, KeepsBytesByPathAndCanFailWrites) {
    MemoryFiles files("/d/files", "/a");
    EXPECT_EQ(files.DataPath(), "/d/files");
    ASSERT_TRUE(files.Write("/d/files/player.kvd", "one"));
    EXPECT_EQ(files.Read("/d/files/player.kvd"), "one");
    files.SetWritesFail(true);
    LogCapture log;
    EXPECT_FALSE(files.Write("/d/files/player.kvd", "two"));
    // A failed write leaves the stored bytes as they were.
    EXPECT_EQ(files.Read("/d/files/player.kvd"), "one");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "player.kvd"));
    // Writes are still set to fail here, yet a delete goes through.
    files.Delete("/d/files/player.kvd");
    EXPECT_FALSE(files.Exists("/d/files/player.kvd"));
}

}  // namespace
