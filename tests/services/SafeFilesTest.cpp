// Reads, writes and set-asides against what a hostile or damaged data folder
// holds: files far larger than their kind, FIFOs and devices in a file's
// place, files that fail to read, links planted at a target, and a second
// game on the same folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/AtomicFile.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/DiskFiles.h"
#include "tests/services/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next step reads it.
void Store(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string, so compare with non-empty text when the
// file's existence matters.
std::string Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SafeFiles : public testing::Test {
protected:
    TempFolder folder;
    std::string At(const std::string& name) const { return folder.Path() + "/" + name; }
};

TEST_F(SafeFiles, ReadsTakeOnlyRegularFilesUpToTheirKindsSize) {
    // The limit passed below is 100 bytes: exactly 100 is accepted and 101 is refused.
    Store(At("limit"), std::string(100, 'x'));
    Store(At("over"), std::string(101, 'x'));
    // 8 GB that take no room on disk: the size alone says it is too large.
    {
        int fd = ::open(At("sparse").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // The cast comes before the shift because 8 << 30 does not fit in a 32-bit int. ftruncate
        // extends the empty file to 8,589,934,592 bytes without writing data.
        ASSERT_EQ(::ftruncate(fd, off_t{8} << 30), 0);
        ::close(fd);
    }
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
    fs::create_directory(At("folder"));

    // The size is compared only when bytes were read, so the failing rows carry 0.
    struct Case {
        std::string path;
        ReadFault fault;
        std::size_t size;
    };
    // The last row has a NUL inside its name. Passed on as a C string it would be cut to the
    // existing "limit" and read 100 bytes; it must count as Missing instead.
    const Case cases[] = {
        {At("limit"), ReadFault::None, 100},
        {At("over"), ReadFault::TooLarge, 0},
        {At("sparse"), ReadFault::TooLarge, 0},
        // A FIFO would wait for a writer for ever if it were opened.
        {At("fifo"), ReadFault::NotRegular, 0},
        {At("folder"), ReadFault::NotRegular, 0},
        {"/dev/zero", ReadFault::NotRegular, 0},
        {At("missing"), ReadFault::Missing, 0},
        // A regular file whose first read fails.
        {"/proc/self/mem", ReadFault::Unreadable, 0},
        {At("limit") + std::string(1, '\0') + "x", ReadFault::Missing, 0},
    };
    for (const Case& c : cases) {
        FileRead read = ReadFileSafely(c.path, 100);
        EXPECT_EQ(read.fault, c.fault) << c.path;
        // Bytes are present exactly when there is no fault, and a fault comes with an error text.
        EXPECT_EQ(read.bytes.has_value(), c.fault == ReadFault::None) << c.path;
        if (read.bytes) {
            EXPECT_EQ(read.bytes->size(), c.size);
        } else {
            EXPECT_FALSE(read.error.empty()) << c.path;
        }
    }
}

TEST_F(SafeFiles, SettingAsideKeepsEveryDamagedCopy) {
    const std::string path = At("player.kvd");
    std::string error;
    Store(path, "first");
    // The copy takes the next free number, so a second damaged file does not overwrite the first.
    EXPECT_EQ(SetFileAside(path, error), path + ".corrupt-1");
    Store(path, "second");
    EXPECT_EQ(SetFileAside(path, error), path + ".corrupt-2");
    EXPECT_EQ(Load(path + ".corrupt-1"), "first");
    EXPECT_EQ(Load(path + ".corrupt-2"), "second");
    EXPECT_FALSE(fs::exists(path));
    // Nothing left to move.
    EXPECT_EQ(SetFileAside(path, error), std::nullopt);
    EXPECT_NE(error.find("cannot move aside"), std::string::npos) << error;
}

std::vector<std::string>* heard = nullptr;
void Hear(const std::string& path) {
    if (heard) heard->push_back(path);
}

// The web build stores each file the listener names, and only those: every
// finished write, removal and setting aside names its own paths, a failed
// one names none.
TEST_F(SafeFiles, TheListenerHearsEachChangedFileByItsPath) {
    std::vector<std::string> paths;
    heard = &paths;
    SetFileChangeListener(&Hear);
    DiskFiles files(At("files"), At("assets"));
    const std::string player = At("files/player.kvd");
    const std::string level = At("filesLogos1.kvd");
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a new file", [&] { files.Write(player, "one"); }, {player}},
        {"a file replaced", [&] { files.Write(player, "two"); }, {player}},
        {"a file beside the folder", [&] { files.Write(level, "*"); }, {level}},
        {"a file set aside", [&] { files.SetAside(player); }, {player, player + ".corrupt-1"}},
        {"a file removed", [&] { files.Delete(level); }, {level}},
        {"a missing file removed", [&] { files.Delete(level); }, {}},
        {"a write that fails", [&] { files.Write(At("none/x.kvd"), "x"); }, {}},
    };
    for (const Case& c : cases) {
        paths.clear();
        c.change();
        EXPECT_EQ(paths, c.heard) << c.what;
    }
    EXPECT_FALSE(fs::exists(level));
    EXPECT_EQ(Load(player + ".corrupt-1"), "two");
    // A copy that goes to bound the copies' room is heard removed.
    for (int k = 2; k <= 5; ++k) {
        files.Write(player, "again");
        files.SetAside(player);
    }
    files.Write(player, "sixth");
    paths.clear();
    files.SetAside(player);
    EXPECT_EQ(paths,
              (std::vector<std::string>{player, player + ".corrupt-6", player + ".corrupt-2"}));
    EXPECT_FALSE(fs::exists(player + ".corrupt-2"));
    SetFileChangeListener(nullptr);
    heard = nullptr;
}

TEST_F(SafeFiles, TheFirstAndTheNewestDamagedCopiesAreKept) {
    // Damaged again and again: the first copy and the newest four stay, the
    // oldest between them go, and the newest is never the one lost.
    const std::string path = At("player.kvd");
    auto copies = [&] {
        std::vector<std::string> names;
        for (const std::string& name : folder.Names())
            if (name != "player.kvd") names.push_back(name);
        return names;
    };
    struct Step {
        int damage;  // the how-manyth damaged file
        std::vector<std::string> kept;
    };
    const Step steps[] = {
        {4,
         {"player.kvd.corrupt-1", "player.kvd.corrupt-2", "player.kvd.corrupt-3",
          "player.kvd.corrupt-4"}},
        {5,
         {"player.kvd.corrupt-1", "player.kvd.corrupt-2", "player.kvd.corrupt-3",
          "player.kvd.corrupt-4", "player.kvd.corrupt-5"}},
        {6,
         {"player.kvd.corrupt-1", "player.kvd.corrupt-3", "player.kvd.corrupt-4",
          "player.kvd.corrupt-5", "player.kvd.corrupt-6"}},
        {1200,
         {"player.kvd.corrupt-1", "player.kvd.corrupt-1197", "player.kvd.corrupt-1198",
          "player.kvd.corrupt-1199", "player.kvd.corrupt-1200"}},
    };
    int made = 0;
    for (const Step& s : steps) {
        while (made < s.damage) {
            ++made;
            Store(path, "damage " + std::to_string(made));
            std::string error;
            ASSERT_EQ(SetFileAside(path, error), path + ".corrupt-" + std::to_string(made))
                << error;
        }
        std::vector<std::string> kept = s.kept;
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(copies(), kept) << s.damage;
        EXPECT_EQ(Load(path + ".corrupt-1"), "damage 1");
        EXPECT_EQ(Load(path + ".corrupt-" + std::to_string(made)),
                  "damage " + std::to_string(made));
    }
    // A copy of another numbering ("-01", a number too large) is not ours:
    // it stays and does not move the count.
    Store(At("player.kvd.corrupt-01"), "theirs");
    Store(path, "next");
    std::string error;
    EXPECT_EQ(SetFileAside(path, error), path + ".corrupt-1201");
    EXPECT_EQ(Load(At("player.kvd.corrupt-01")), "theirs");
}

TEST_F(SafeFiles, AWriteThatMayOnlyReplaceARegularFileRefusesAnythingElse) {
    const std::string victim = At("victim");
    Store(victim, "keep me");
    fs::create_symlink(victim, At("link"));
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
    fs::create_directory(At("folder"));
    for (const char* name : {"link", "fifo", "folder"}) {
        std::string error;
        EXPECT_FALSE(
            WriteFileAtomically(At(name), "picture", error, ExistingTarget::OnlyARegularFile))
            << name;
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
    // The refusals must have no side effects: the link's target keeps its bytes, and the link and
    // the FIFO are still what they were.
    EXPECT_EQ(Load(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(At("link")));
    EXPECT_TRUE(fs::is_fifo(At("fifo")));

    std::string error;
    // OnlyARegularFile still allows a target that does not exist yet; the next write then replaces
    // the regular file this one made.
    EXPECT_TRUE(
        WriteFileAtomically(At("shot.png"), "new", error, ExistingTarget::OnlyARegularFile));
    EXPECT_TRUE(
        WriteFileAtomically(At("shot.png"), "again", error, ExistingTarget::OnlyARegularFile));
    EXPECT_EQ(Load(At("shot.png")), "again");
    // The saves replace a link itself, never what it names.
    EXPECT_TRUE(WriteFileAtomically(At("link"), "save", error));
    EXPECT_FALSE(fs::is_symlink(At("link")));
    EXPECT_EQ(Load(victim), "keep me");
    // Cut at the NUL, this name would be "a"; the listing below shows that no such file was made.
    EXPECT_FALSE(WriteFileAtomically(At("a") + std::string(1, '\0') + "b", "x", error));
    EXPECT_EQ(error, "a file name cannot hold a NUL byte");
    // The exact listing also shows that neither the refused nor the finished writes left a
    // temporary file behind.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"fifo", "folder", "link", "shot.png", "victim"}));
}

TEST_F(SafeFiles, OneGameAtATimeHoldsTheDataFolder) {
    const std::string data = At("files");
    {
        DataFolderLock first(data);
        EXPECT_EQ(first.state(), DataFolderLock::State::Held) << first.error();
        // The second lock is taken in the same process, so holding must exclude another object as
        // well as another process.
        DataFolderLock second(data);
        EXPECT_EQ(second.state(), DataFolderLock::State::Busy);
        EXPECT_EQ(second.error(), "the game is already open on the data folder " + data);
    }
    // Released with the first game's end.
    DataFolderLock third(data);
    EXPECT_EQ(third.state(), DataFolderLock::State::Held);
}

TEST_F(SafeFiles, AKilledGamesLockNeverBlocks) {
    const std::string data = At("files");
    // The pipe orders the two processes: the parent's read blocks until the child has tried to
    // take the lock and reports 'y' or 'n'.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock held(data);
        char c = held.state() == DataFolderLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        // The child must not return from here, or it would run the rest of the tests as a second
        // process. It waits until SIGKILL ends it, which also means the destructor of its lock
        // does not run.
        for (;;)
            ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(DataFolderLock(data).state(), DataFolderLock::State::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // waitpid has returned by now, so the child is gone and whatever it held open has been closed
    // by the system.
    EXPECT_EQ(DataFolderLock(data).state(), DataFolderLock::State::Held);
    // The lock file outlives its holders, so its presence alone does not mean that the folder is
    // busy.
    EXPECT_TRUE(fs::exists(data + "/crossbar.lock"));
}

TEST_F(SafeFiles, ALockThatCannotBeTakenOnAFileOfItsOwnIsNone) {
    // Whatever lies at the lock's name, no game holds the folder through it.
    struct Case {
        const char* what;
        std::function<void(const std::string& lock)> lay;
        const char* why;
    };
    const Case cases[] = {
        {"a link to a file",
         [&](const std::string& lock) {
             Store(At("elsewhere"), "");
             fs::create_symlink(At("elsewhere"), lock);
         },
         "it is a link"},
        {"a dangling link",
         [&](const std::string& lock) { fs::create_symlink(At("nowhere"), lock); }, "it is a link"},
        {"a folder", [](const std::string& lock) { fs::create_directory(lock); },
         "it is not a regular file"},
        {"a FIFO", [](const std::string& lock) { ::mkfifo(lock.c_str(), 0644); },
         "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = At(std::string("files-") + c.what);
        fs::create_directories(data);
        const std::string lock = data + "/crossbar.lock";
        c.lay(lock);
        DataFolderLock first(data);
        EXPECT_EQ(first.state(), DataFolderLock::State::Unavailable);
        EXPECT_EQ(first.error(), "cannot lock " + lock + " (" + c.why + ")");
        EXPECT_FALSE(first.StillHeld());
        // A second game finds none either: neither may write.
        DataFolderLock second(data);
        EXPECT_EQ(second.state(), DataFolderLock::State::Unavailable);
        EXPECT_FALSE(fs::exists(At("nowhere")));
    }
    if (::geteuid() != 0) {
        // A lock file this user may not open, and a read-only folder
        // without one (root opens and makes both).
        const std::string data = At("files-000");
        fs::create_directories(data);
        Store(data + "/crossbar.lock", "");
        ::chmod((data + "/crossbar.lock").c_str(), 0);
        EXPECT_EQ(DataFolderLock(data).state(), DataFolderLock::State::Unavailable);
        const std::string bare = At("files-555");
        fs::create_directories(bare);
        ::chmod(bare.c_str(), 0555);
        EXPECT_EQ(DataFolderLock(bare).state(), DataFolderLock::State::Unavailable);
        ::chmod(bare.c_str(), 0755);
    }
}

TEST_F(SafeFiles, ALockFileTakenAwayWhileTheGameRunsIsTakenAgainOrLost) {
    const std::string data = At("files");
    const std::string lock = data + "/crossbar.lock";
    DataFolderLock game(data);
    ASSERT_EQ(game.state(), DataFolderLock::State::Held);
    EXPECT_TRUE(game.StillHeld());
    // Removed: taken again on a new file, which then keeps a second game out.
    fs::remove(lock);
    EXPECT_TRUE(game.StillHeld());
    EXPECT_TRUE(fs::exists(lock));
    EXPECT_EQ(DataFolderLock(data).state(), DataFolderLock::State::Busy);
    // Removed, and a second game made and locked a new one before this game
    // looked again: this game has lost the folder, for good.
    fs::remove(lock);
    DataFolderLock second(data);
    ASSERT_EQ(second.state(), DataFolderLock::State::Held);
    EXPECT_FALSE(game.StillHeld());
    EXPECT_EQ(game.state(), DataFolderLock::State::Lost);
    EXPECT_EQ(game.error(), "another game opened the data folder " + data);
    EXPECT_TRUE(second.StillHeld());
    // Replaced by a link: not taken through it.
    DataFolderLock third(At("other"));
    ASSERT_EQ(third.state(), DataFolderLock::State::Held);
    fs::remove(At("other") + "/crossbar.lock");
    fs::create_symlink(lock, At("other") + "/crossbar.lock");
    EXPECT_FALSE(third.StillHeld());
    EXPECT_EQ(third.state(), DataFolderLock::State::Lost);
}

}  // namespace
