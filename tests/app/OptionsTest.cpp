// The help and version options, and a help that tells of every option.
#include <gtest/gtest.h>

#include <regex>

#include "app/App.h"
#include "app/Options.h"
#include "app/ScriptCommand.h"
#include "app/ScriptDriver.h"
#include "engine/core/Log.h"

using namespace crossbar::app;

// Checks the command-line options, the log capture a run gets and the reading of dates, through
// direct calls with no game started. The option tests parse one flag at a time, then search the
// help text for each long option the usage names. The capture test overfills the log by one line
// to see it trimmed. The date test puts one table through both ParseDate and the script's `date`
// command, so the two cannot drift apart.
TEST(Options, HelpAndVersionAreOptionsOfTheirOwn) {
    std::string error;
    auto help = ParseOptions({"--help"}, error), shortHelp = ParseOptions({"-h"}, error),
         version = ParseOptions({"--version"}, error);
    ASSERT_TRUE(help && shortHelp && version);
    EXPECT_TRUE(help->help && shortHelp->help && !help->version);
    EXPECT_TRUE(version->version && !version->help);
    // regex_match must cover the whole string, so the closing newline is required and nothing may
    // follow it.
    EXPECT_TRUE(std::regex_match(Version(), std::regex("crossbar [0-9]+\\.[0-9]+\\.[0-9]+\n")));
}

TEST(Options, HelpExplainsEveryOptionOfTheUsage) {
    std::string usage = Usage(), help = Help();
    EXPECT_NE(help.find(usage), std::string::npos);
    std::regex option("--[a-z-]+");
    int seen = 0;
    // The iterator points into `usage` and `option`, so both are named locals that outlive the
    // loop.
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it, ++seen) {
        // Each option starts a line of its own in the list below the usage.
        EXPECT_NE(help.find("\n  " + it->str()), std::string::npos) << it->str();
    }
    // With no match the loop body never runs, and the test would pass without checking anything.
    EXPECT_GT(seen, 0);
}

TEST(LogCaptureOfARun, OnlyAScriptKeepsOneAndItIsBounded) {
    // A window has no `log` to drain a capture: one would only grow.
    crossbar::app::Options window;
    EXPECT_EQ(crossbar::app::RunLogCapture(window), nullptr);
    window.headless = true;
    EXPECT_EQ(crossbar::app::RunLogCapture(window), nullptr);

    crossbar::app::Options script;
    script.script = "-";
    auto capture = crossbar::app::RunLogCapture(script);
    ASSERT_NE(capture, nullptr);
    // The echo is a setting of the whole process: off while thousands of lines are written, and on
    // again before the checks.
    engine::Log::SetEchoToStderr(false);
    const std::size_t kept = crossbar::app::ScriptDriver::kLogLines;
    // `<=` writes one line more than the limit, numbered 0 to `kept`, which is enough to set off a
    // drop.
    for (std::size_t k = 0; k <= kept; ++k)
        engine::Log::Info("answer " + std::to_string(k));
    engine::Log::SetEchoToStderr(true);
    std::vector<engine::LogLine> lines = capture->Take();
    // The extra one leaves room for the notice that stands in front of the kept lines.
    EXPECT_LE(lines.size(), kept + 1);
    EXPECT_EQ(lines.front().text,
              "1000 older log lines were dropped (the log keeps the last 10000)");
    EXPECT_EQ(lines.back().text, "answer " + std::to_string(kept));
}

TEST(Options, DatesAreTheCalendarsYearsOneToNineThousandNineHundredAndNinetyNine) {
    struct Case {
        const char* text;
        bool taken;
    };
    // The refused years with a sign or a space are still four characters wide, so a check of
    // length alone would let them in. 2024 is a leap year and 2023 is not, which decides 29
    // February.
    const Case cases[] = {
        {"0001-01-01", true},  {"9999-12-31", true},   {"2024-02-29", true},  {"0000-01-01", false},
        {"-001-01-01", false}, {"+001-01-01", false},  {" 001-01-01", false}, {"2023-02-29", false},
        {"2027-13-01", false}, {"2027-00-10", false},  {"2027-01-00", false}, {"2027-1-01", false},
        {"2027-01--1", false}, {"10000-01-01", false},
    };
    for (const Case& c : cases) {
        std::optional<engine::Date> d = crossbar::app::ParseDate(c.text);
        EXPECT_EQ(d.has_value(), c.taken) << c.text;
        // The script's `date` reads dates the same way.
        std::string error;
        EXPECT_EQ(
            crossbar::app::ParseScriptCommand(std::string("date ") + c.text, error).has_value(),
            c.taken)
            << c.text;
    }
    EXPECT_EQ(crossbar::app::ParseDate("0001-01-01")->year, 1);
}
