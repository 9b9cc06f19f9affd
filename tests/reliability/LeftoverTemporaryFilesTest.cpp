// A save cut short by a crash leaves its temporary file; the next start
// removes those of processes that are gone, in the data folder and beside it
// under the folder's own name, and nothing else.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DiskFiles.h"
#include "tests/services/TempFolder.h"

namespace {

struct OwnerCase {
    const char* name;
    long owner;  // 0: not a temporary file
};

// A temporary name is the file's own name, ".tmp-", the owner's process id, a dash and a number.
// The last ".tmp-" counts, so "a.tmp-1.tmp-99-2" belongs to 99. An id too large for the type must
// be refused, not wrapped: 4294967297 is 2^32 + 1 and, cut to 32 bits, would pass for process 1.
TEST(TemporaryFileOwner, ReadsOnlyTheNamesOfTemporaryFiles) {
    const OwnerCase cases[] = {
        {"player.kvd.tmp-1234-0", 1234},
        {"filesLogos1.kvd.tmp-7-15", 7},
        {"a.tmp-1.tmp-99-2", 99},
        {"player.kvd", 0},
        {"player.kvd.tmp-", 0},
        {"player.kvd.tmp-12", 0},
        {"player.kvd.tmp-12-", 0},
        {"player.kvd.tmp--3", 0},
        {"player.kvd.tmp-x-1", 0},
        {"player.kvd.tmp-1-2-3", 0},
        {".tmp-5-1", 0},
        {"player.kvd.tmp-0-1", 0},
        {"p.tmp-99999999999999999999-1", 0},
        {"p.tmp-4294967297-1", 0},
    };
    for (const auto& c : cases) {
        auto owner = engine::TemporaryFileOwner(c.name);
        EXPECT_EQ(owner.value_or(0), c.owner) << c.name;
    }
}

// Gives the id of a process that has surely ended: the child leaves at once through _exit, which
// skips the test program's own exit handlers, and waitpid reaps it. Unreaped, it would stay a
// zombie whose id still exists.
long DeadProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(LeftoverTemporaryFiles, TheNextStartRemovesThoseOfEndedRuns) {
    TempFolder root;
    const std::string data = root.Path() + "/files";
    std::filesystem::create_directories(data);
    const std::string dead = std::to_string(DeadProcess());
    const std::string live = std::to_string(::getpid());
    auto touch = [](const std::string& path) { std::ofstream(path) << "x"; };
    touch(data + "/player.kvd");
    touch(data + "/player.kvd.tmp-" + dead + "-3");
    touch(data + "/preferences.json.tmp-" + dead + "-4");
    // This test's own process is the owner and still runs, so the file must survive.
    touch(data + "/player.kvd.tmp-" + live + "-9");
    touch(data + "/notes.tmp-x-1");
    touch(root.Path() + "/filesLogos1.kvd");
    touch(root.Path() + "/filesLogos1.kvd.tmp-" + dead + "-5");
    // Its owner is gone too, but beside the folder only names beginning with the folder's own,
    // "files", are cleared.
    touch(root.Path() + "/other.kvd.tmp-" + dead + "-6");

    // The capture comes before DiskFiles, whose constructor does the clearing and logs it.
    engine::LogCapture log;
    engine::DiskFiles files(data, root.Path());

    EXPECT_EQ(root.Names("/files"), (std::vector<std::string>{"notes.tmp-x-1", "player.kvd",
                                                              "player.kvd.tmp-" + live + "-9"}));
    EXPECT_EQ(root.Names(), (std::vector<std::string>{"files", "filesLogos1.kvd",
                                                      "other.kvd.tmp-" + dead + "-6"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "left by an interrupted save"));
}

}  // namespace
