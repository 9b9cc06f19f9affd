/*
 * Checks how Settings are filled from JSON, by Settings::Parse straight from a text and by
 * Settings::Load through a file store. Parse answers with true or false and an error text. Load
 * hands back a Settings object even for a faulty or missing file and puts its complaint in the
 * log, so the tests of Load open a LogCapture before the call and look through it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/DiskFiles.h"
#include "engine/services/MemoryFiles.h"
#include "engine/services/Settings.h"
#include "tests/services/TempFolder.h"

using namespace engine;

namespace {

TEST(SettingsTest, TheBundledFileHoldsTheHouseValues) {
    const std::string assets = std::string(CROSSBAR_TEST_DIR) + "/../assets";
    TempFolder data;
    DiskFiles files(data.Path(), assets);
    LogCapture log;
    Settings settings = Settings::Load(files, assets + "/settings.json");
    // Load returns no error, so the empty log is what shows that the file was found and parsed.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(settings.bannerAdUnitId, "crossbar-house-banner");
    EXPECT_EQ(settings.rewardedAdUnitId, "crossbar-house-rewarded");
    // No address stands in for a page that does not exist: the game shows
    // its own privacy text, and a shared result carries no address.
    EXPECT_EQ(settings.privacyPolicyUrl, "");
    EXPECT_EQ(settings.ratingUrl, "");
    EXPECT_EQ(settings.gameUrl, "");
}

TEST(SettingsTest, TheGamesAddressIsASettingLikeThePrivacyPage) {
    Settings settings;
    std::string error;
    ASSERT_TRUE(Settings::Parse(
        R"({"gameUrl": "https://play.example/crossbar", "privacyPolicyUrl": "https://p.example"})",
        settings, error))
        << error;
    EXPECT_EQ(settings.gameUrl, "https://play.example/crossbar");
    EXPECT_EQ(settings.privacyPolicyUrl, "https://p.example");
    EXPECT_FALSE(Settings::Parse(R"({"gameUrl": 7})", settings, error));
    // The message has to name the member, so that the faulty line of a settings file can be found.
    EXPECT_NE(error.find("gameUrl"), std::string::npos) << error;
}

TEST(SettingsTest, MissingMembersStayEmpty) {
    Settings settings;
    std::string error;
    ASSERT_TRUE(Settings::Parse(R"({"ratingUrl": "https://r.example"})", settings, error));
    EXPECT_EQ(settings.ratingUrl, "https://r.example");
    EXPECT_EQ(settings.bannerAdUnitId, "");
}

TEST(SettingsTest, FaultyFilesAreLoggedAndGiveEmptySettings) {
    MemoryFiles files;
    // The second member is well formed: ratingUrl would read "x" if Load kept what it could parse.
    files.Contents()["/assets/bad.json"] = R"({"bannerAdUnitId": 7, "ratingUrl": "x"})";
    // This breaks before there is a member to name, so the log is searched for the line instead.
    files.Contents()["/assets/broken.json"] = "{";
    LogCapture log;
    Settings bad = Settings::Load(files, "/assets/bad.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"bannerAdUnitId\""));
    EXPECT_EQ(bad.ratingUrl, "");  // nothing of a faulty file is taken
    Settings::Load(files, "/assets/broken.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 1"));
    Settings::Load(files, "/assets/none.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/assets/none.json"));
}

}  // namespace
