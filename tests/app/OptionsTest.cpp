// The help and version options, and a help that tells of every option.
#include <gtest/gtest.h>

#include <regex>

#include "app/Options.h"

using namespace crossbar::app;

TEST(Options, HelpAndVersionAreOptionsOfTheirOwn) {
    std::string error;
    auto help = ParseOptions({"--help"}, error), shortHelp = ParseOptions({"-h"}, error),
         version = ParseOptions({"--version"}, error);
    ASSERT_TRUE(help && shortHelp && version);
    EXPECT_TRUE(help->help && shortHelp->help && !help->version);
    EXPECT_TRUE(version->version && !version->help);
    EXPECT_TRUE(std::regex_match(Version(), std::regex("crossbar [0-9]+\\.[0-9]+\\.[0-9]+\n")));
}

TEST(Options, HelpExplainsEveryOptionOfTheUsage) {
    std::string usage = Usage(), help = Help();
    EXPECT_NE(help.find(usage), std::string::npos);
    std::regex option("--[a-z-]+");
    int seen = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it, ++seen) {
        // Each option starts a line of its own in the list below the usage.
        EXPECT_NE(help.find("\n  " + it->str()), std::string::npos) << it->str();
    }
    EXPECT_GT(seen, 0);
}
