// The game's and the tools' command lines as a user types them: the real
// executables run in a folder of their own, with what they print and leave
// behind looked at from outside.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/services/TempFolder.h"

namespace {

// The status stays -1 unless the shell that ran the command exited normally.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing capture looks like a program
// that printed nothing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `command` (a shell command line) in `folder`, with `environment`
// (NAME=VALUE words) set for it; what it prints goes to files outside it.
Outcome RunIn(const std::string& folder, const std::string& command,
              const std::string& environment = "") {
    // Shared by all runs and kept apart from `folder`, so the captures never show up when a test
    // lists what a program left behind. Each run overwrites both files, which is why their text is
    // copied into the Outcome before returning.
    static TempFolder captures;
    const std::string out = captures.Path() + "/out", err = captures.Path() + "/err";
    // The `&&` keeps the command from running in the wrong place if the folder cannot be entered.
    // The words are joined unquoted, which lets `environment` carry several assignments but means
    // paths must hold no spaces. The dummy SDL drivers come last and so win over the caller's
    // values.
    std::string line = "cd " + folder + " && env " + environment + " SDL_VIDEODRIVER=dummy " +
                       "SDL_AUDIODRIVER=dummy " + command + " >" + out + " 2>" + err;
    int status = std::system(line.c_str());
    Outcome o;
    // std::system returns a packed wait status, so an exit code of 2 has to be unpacked before it
    // can be compared. A program killed by a signal usually reaches here as the shell's 128 plus
    // the signal number, not as -1.
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = ReadAll(out);
    o.err = ReadAll(err);
    return o;
}

std::string Tool(const std::string& name) {
    return std::string(CROSSBAR_TOOLS_DIR) + "/" + name;
}

TEST(ToolCommandLineTest, EveryToolAnswersHelpAndRefusesUnknownOptionsWritingNothing) {
    const char* tools[] = {"crossbar_catalog_check", "crossbar_fill_progress", "crossbar_icon",
                           "crossbar_picture_sheet"};
    struct Case {
        const char* arguments;
        int status;
        bool usageOnStdout;
    };
    // Help wherever it stands; an unknown option or a lone option's missing
    // value before, after or among the words.
    const Case cases[] = {
        {"--help", 0, true},
        {"-h", 0, true},
        {"out.png --help", 0, true},
        {"--no-such-option", 2, false},
        {"out.png --bogus 64", 2, false},
        {"-x out.png", 2, false},
    };
    for (const char* tool : tools) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tool) + " " + c.arguments);
            // A new folder for each case, so a file left by one cannot be blamed on the next.
            TempFolder folder;
            Outcome o = RunIn(folder.Path(), Tool(tool) + " " + c.arguments);
            EXPECT_EQ(o.status, c.status) << o.err;
            const std::string& usage = c.usageOnStdout ? o.out : o.err;
            // Equal positions mean that the first usage line names this very tool. Both searches
            // also agree when neither finds anything, so the next check is needed to rule that
            // out.
            EXPECT_EQ(usage.find(std::string("usage: ") + tool), usage.find("usage: "));
            EXPECT_NE(usage.find("usage: "), std::string::npos) << usage;
            // The streamed message is evaluated when the check fails, and then the list has at
            // least one name for front() to return.
            EXPECT_TRUE(folder.Names().empty()) << folder.Names().front();
        }
    }
}

#ifdef CROSSBAR_BENCH_DIR
TEST(ToolCommandLineTest, TheBenchmarkProgramsAnswerHelpAndRefuseUnknownOptions) {
    // The idle floor opened its window and never returned for --help.
    struct Case {
        const char* command;
        int status;
        const char* says;  // on standard output for help, else on standard error
    };
    const Case cases[] = {
        {"crossbar_idle_floor --help", 0, "usage"},
        {"crossbar_idle_floor -h", 0, "usage"},
        {"crossbar_idle_floor --bogus", 2, "usage"},
        {"crossbar_idle_floor 540", 2, "usage"},
        {"crossbar_idle_floor 540 x", 2, "usage"},
        {"crossbar_idle_floor 1 2 3", 2, "usage"},
        {"crossbar_soak --help", 0, "usage"},
        {"crossbar_soak --bogus", 2, "usage"},
        {"crossbar_soak --quizzes", 2, "usage"},
        {"crossbar_soak --quizzes many", 2, "usage"},
        {"crossbar_soak stray", 2, "usage"},
        {"crossbar_bench --help", 0, "--benchmark_filter"},
        {"crossbar_bench --bogus", 2, "unrecognized"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        TempFolder folder;
        // The time limit turns a program that keeps running into a failed case: timeout then exits
        // with 124, which matches no expected status. The empty input keeps a program from waiting
        // on the terminal.
        Outcome o = RunIn(folder.Path(), "timeout 20 " + std::string(CROSSBAR_BENCH_DIR) + "/" +
                                             c.command + " </dev/null");
        EXPECT_EQ(o.status, c.status) << o.err;
        // The stream is picked by the expected status, so help printed on standard error fails
        // even when its words are right.
        EXPECT_NE((c.status == 0 ? o.out : o.err).find(c.says), std::string::npos)
            << o.out << o.err;
        EXPECT_TRUE(folder.Names().empty());
    }
}
#endif

TEST(ToolCommandLineTest, TheProjectScriptsAnswerHelpAndRefuseWhatTheyDoNotTake) {
    const std::string scripts = std::string(CROSSBAR_TEST_DIR) + "/../scripts/";
    struct Case {
        const char* command;
        int status;
    };
    // Each refusal ends before the script builds or installs anything.
    const Case cases[] = {
        {"test --help", 0},
        {"test --bogus", 2},
        {"check-format -h", 0},
        {"check-format x", 2},
        {"setup --help", 0},
        {"setup --bogus", 2},
        {"screenshots --help", 0},
        {"screenshots x", 2},
        {"fuzz --help", 0},
        {"fuzz ten", 2},
        {"fuzz 5 fuzz_nothing", 2},
        {"soak --help", 0},
        {"soak 10 x", 2},
        {"soak 1 2 3", 2},
        {"play --help", 0},
        {"content-screenshots --help", 0},
        {"content-screenshots x", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        TempFolder folder;
        Outcome o = RunIn(folder.Path(), scripts + c.command);
        EXPECT_EQ(o.status, c.status) << o.out << o.err;
        // Searching backwards from position 0 can match at the very start and nowhere else, so the
        // usage line must come first on its stream, with no other message ahead of it.
        EXPECT_EQ((c.status == 0 ? o.out : o.err).rfind("usage: scripts/", 0), 0u)
            << o.out << o.err;
        EXPECT_TRUE(folder.Names().empty());
    }
}

TEST(ToolCommandLineTest, AToolStillWorksWithItsOwnOptions) {
    TempFolder folder;
    Outcome o = RunIn(folder.Path(), Tool("crossbar_icon") + " 32 icon.png");
    EXPECT_EQ(o.status, 0) << o.err;
    // Comparing the whole list proves both that the icon was written and that nothing else was.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"icon.png"});
    // A size outside its range is refused before anything is drawn.
    TempFolder other;
    EXPECT_EQ(RunIn(other.Path(), Tool("crossbar_icon") + " 8 icon.png").status, 2);
    EXPECT_TRUE(other.Names().empty());
}

TEST(ScriptCommandLineTest, AScriptWithoutADataFolderPlaysOnAScratchFolderRemovedAtItsEnd) {
    // Three folders separate the places a run could write to: the player's home, the system's
    // temporary folder and the working folder with the script.
    TempFolder home, tmp, work;
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the game reads it. The script stores a value, moves on to screen 1 and reads the value back
    // there.
    std::ofstream(work.Path() + "/script.txt")
        << "pref set-string probe written\n"
           "wait 1\n"
           "press Funciones.SetGDPR\n"
           "press LocalizationManager.LoadLocalizedText localizedText_en.json\n"
           "wait-screen 1\n"
           "pref get probe\n"
           "quit\n";
    // Both variables are redirected because a save folder can be derived from either; the two
    // checks on `home` below cover one each.
    const std::string environment =
        "HOME=" + home.Path() + " XDG_DATA_HOME=" + home.Path() + "/data TMPDIR=" + tmp.Path();
    Outcome o =
        RunIn(work.Path(), std::string(CROSSBAR_BINARY) + " --script script.txt", environment);
    // Stops here on failure, since the output and the folders say little about a run that broke
    // off.
    ASSERT_EQ(o.status, 0) << o.out << o.err;
    EXPECT_NE(o.out.find("\"string\":\"written\""), std::string::npos) << o.out;
    // Nothing reached the player's own save folder, nothing is left behind.
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/data/crossbar"));
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/.local/share/crossbar"));
    // TMPDIR points here, so a scratch folder that outlived its run would be listed.
    EXPECT_TRUE(tmp.Names().empty()) << tmp.Names().front();
    EXPECT_EQ(work.Names(), std::vector<std::string>{"script.txt"});

    // The next run starts afresh.
    std::ofstream(work.Path() + "/again.txt") << "pref get probe\nquit\n";
    // Same environment as before, so a value that had survived in any of the three folders could
    // be found again. A preference that was never set reads as an empty string.
    o = RunIn(work.Path(), std::string(CROSSBAR_BINARY) + " --script again.txt", environment);
    EXPECT_NE(o.out.find("\"string\":\"\""), std::string::npos) << o.out;

    // The help says so.
    o = RunIn(work.Path(), std::string(CROSSBAR_BINARY) + " --help", environment);
    EXPECT_NE(o.out.find("temporary folder"), std::string::npos) << o.out;
}

TEST(ScriptCommandLineTest, AScriptWithADataFolderKeepsItsFilesThere) {
    TempFolder home, tmp, work;
    std::ofstream(work.Path() + "/script.txt") << "pref set-string probe written\nquit\n";
    Outcome o = RunIn(
        work.Path(),
        std::string(CROSSBAR_BINARY) + " --script script.txt --data-dir " + work.Path() + "/files",
        "HOME=" + home.Path() + " XDG_DATA_HOME=" + home.Path() + "/data TMPDIR=" + tmp.Path());
    ASSERT_EQ(o.status, 0) << o.err;
    std::ofstream(work.Path() + "/again.txt") << "pref get probe\nquit\n";
    // A second process reads the value, which proves it reached the disk. No environment is passed
    // this time: the data folder option alone has to lead to the stored file.
    o = RunIn(work.Path(), std::string(CROSSBAR_BINARY) + " --script again.txt --data-dir " +
                               work.Path() + "/files");
    EXPECT_NE(o.out.find("\"string\":\"written\""), std::string::npos) << o.out;
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/data/crossbar"));
}

TEST(WindowCommandLineTest, TheTerminalGetsInformationLinesOnlyWhenVerbose) {
    // The window on SDL's dummy display, ended as a desktop ends it; damaged
    // preferences make a warning at start.
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        TempFolder folder;
        std::filesystem::create_directories(folder.Path() + "/files");
        // Written before the start, in a folder made for this pass, so both passes meet the same
        // damaged file.
        std::ofstream(folder.Path() + "/files/preferences.json") << "not json";
        // The game would run until closed, so timeout sends it TERM after 3 seconds. With
        // --preserve-status the game's own exit code comes through in place of 124, so the 0
        // expected below means it took the signal and ended normally; dying from it would give
        // 143.
        Outcome o =
            RunIn(folder.Path(), "timeout --preserve-status -s TERM 3 " +
                                     std::string(CROSSBAR_BINARY) + " --data-dir " + folder.Path() +
                                     "/files" + (verbose ? " --verbose" : ""));
        EXPECT_EQ(o.status, 0) << o.err;
        // Expected in both passes: being quiet holds back information lines, not warnings.
        EXPECT_NE(o.err.find("warning: The preferences"), std::string::npos) << o.err;
        // One comparison checks both directions: an information line must appear with --verbose
        // and must be absent without it.
        EXPECT_EQ(o.err.find("info: ") != std::string::npos, verbose) << o.err;
    }
}

}  // namespace
