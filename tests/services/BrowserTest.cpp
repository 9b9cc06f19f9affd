/*
 * Checks which addresses may reach the user's browser and what becomes of the others. A table
 * tests the address rule alone, RecordingBrowser shows that only accepted addresses are listed as
 * opened, and DesktopBrowser is run against real programs. Those programs are small shell scripts
 * written into a temporary folder. They run as separate processes, so each leaves its result in a
 * file that the test polls for with a time limit.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DesktopBrowser.h"
#include "engine/services/RecordingBrowser.h"
#include "tests/services/TempFolder.h"

using namespace engine;

namespace {

struct AddressCase {
    const char* url;
    bool browsable;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter of
// a failing row as its address, not as a dump of bytes.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << '"' << c.url << '"';
}

class BrowserAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(BrowserAddress, OnlyHttpAndHttpsPagesAreOpened) {
    EXPECT_EQ(IsBrowsableAddress(GetParam().url), GetParam().browsable) << GetParam().url;
}

// The accepted rows show that the scheme may be in capitals and that shell characters such as $(
// and ; are no reason to refuse. The refused rows cover other schemes, a missing scheme, an empty
// host (three slashes in a row leave nothing between the second and the third), and spaces or
// control characters anywhere, a leading space included. "--help" stands for text that an opener
// could take as an option.
INSTANTIATE_TEST_SUITE_P(
    Table, BrowserAddress,
    testing::Values(AddressCase{"https://crossbar.example/privacy", true},
                    AddressCase{"http://crossbar.example", true},
                    AddressCase{"HTTPS://crossbar.example/a?b=c#d", true},
                    AddressCase{"https://crossbar.example/?q=$(id);x|y`z`", true},
                    AddressCase{"file:///etc/passwd", false},
                    AddressCase{"javascript:alert(1)", false}, AddressCase{"", false},
                    AddressCase{"https://", false}, AddressCase{"http:///etc/passwd", false},
                    AddressCase{"https://a.example/with space", false},
                    AddressCase{"https://a.example/\nnext", false},
                    AddressCase{"https://a.example/\x7f", false},
                    AddressCase{" https://a.example", false},
                    AddressCase{"mailto:someone@a.example", false}, AddressCase{"--help", false},
                    AddressCase{"crossbar.example", false}));

TEST(RecordingBrowserTest, RecordsWhatItOpensAndRefusesTheRest) {
    RecordingBrowser browser;
    LogCapture log;
    EXPECT_TRUE(browser.Open("https://crossbar.example/privacy"));
    EXPECT_FALSE(browser.Open("file:///etc/passwd"));
    EXPECT_FALSE(browser.Open("javascript:alert(1)"));
    EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://crossbar.example/privacy"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "javascript:alert(1)"));
}

TEST(RecordingBrowserTest, ARefusedAddressCannotForgeLogLines) {
    RecordingBrowser browser;
    LogCapture log;
    EXPECT_FALSE(browser.Open("x\nerror: forged"));
    // The input holds a line break, so one entry without a break shows that the address was
    // altered before it was logged. The ASSERT also keeps the index below from reading an empty
    // list.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
}

class DesktopBrowserTest : public testing::Test {
protected:
    // An opener that writes its argument count and arguments to a file.
    std::string MakeOpener() {
        std::string path = folder.Path() + "/opener";
        // The script writes the argument count on one line and then the first argument with no
        // line break after it, which gives "1\n" plus the address for a correct call. It fills a
        // .part file and renames it, so the polling test never reads half an answer. The unnamed
        // stream closes at the end of this statement, before the script is made executable and
        // run.
        std::ofstream(path) << "#!/bin/sh\n{ echo \"$#\"; printf '%s' \"$1\"; } > \"" << output
                            << ".part\" && mv \"" << output << ".part\" \"" << output << "\"\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // Looks every 5 ms for the opener's file. After 10 seconds it gives nullopt, which equals no
    // string, so a missing opener run fails the test instead of hanging it.
    std::optional<std::string> WaitForOutput() {
        auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < guard) {
            if (auto text = ReadWholeFile(output)) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

    // The folder must stay declared before the output path, because members are initialised in
    // that order and the path is built from the folder.
    TempFolder folder;
    std::string output = folder.Path() + "/opened";
};

TEST_F(DesktopBrowserTest, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    DesktopBrowser browser(MakeOpener());
    // A shell would run the touch command inside this address. ${IFS} takes the place of the
    // space, since an address with a real space is refused before any opener starts.
    const std::string url = "https://crossbar.example/?q=$(touch${IFS}pwned);a|b&c='d'";
    ASSERT_TRUE(browser.Open(url));
    EXPECT_EQ(WaitForOutput(), "1\n" + url);
    // A file made by the injected command would land in the working directory of the process that
    // ran it, so both the test's own directory and the temporary folder are checked.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/pwned"));
}

TEST_F(DesktopBrowserTest, RefusesWithoutStartingAnything) {
    DesktopBrowser browser(MakeOpener());
    LogCapture log;
    EXPECT_FALSE(browser.Open("file:///etc/passwd"));
    EXPECT_FALSE(browser.Open("javascript:alert(1)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused"));
    // The first address that reaches the opener is the allowed one.
    ASSERT_TRUE(browser.Open("https://crossbar.example/ok"));
    EXPECT_EQ(WaitForOutput(), "1\nhttps://crossbar.example/ok");
}

TEST_F(DesktopBrowserTest, TheOpenerIsReapedOnceItEndsWhileTheGameRunsOn) {
    // An opener that leaves its process id and ends at once.
    std::string path = folder.Path() + "/quick-opener";
    // In a shell $$ is the process id of the script itself, which is the entry to look for under
    // /proc.
    std::ofstream(path) << "#!/bin/sh\necho $$ > \"" << output << ".part\" && mv \"" << output
                        << ".part\" \"" << output << "\"\n";
    ::chmod(path.c_str(), 0755);
    DesktopBrowser browser(path);
    ASSERT_TRUE(browser.Open("https://crossbar.example/privacy"));
    std::optional<std::string> pid = WaitForOutput();
    ASSERT_TRUE(pid);
    // echo ends the id with a line break, which would spoil the /proc path. The empty check comes
    // first because back() on an empty string is undefined.
    while (!pid->empty() && pid->back() == '\n')
        pid->pop_back();
    // A zombie keeps its /proc entry until its parent waits for it.
    const std::string proc = "/proc/" + *pid;
    // The browser object is still alive and gets no further call here, so the opener has to be
    // reaped without help from a later Open or the destructor.
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::exists(proc) && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(std::filesystem::exists(proc)) << "opener " << *pid << " left unreaped";
}

TEST_F(DesktopBrowserTest, AMissingOpenerIsAWarningNotACrash) {
    DesktopBrowser browser(folder.Path() + "/no-such-opener");
    LogCapture log;
    // The address is a valid one, so the refusal can only come from the failed start, and Open
    // must report it in its own return value.
    EXPECT_FALSE(browser.Open("https://crossbar.example"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no-such-opener"));
}

}  // namespace
