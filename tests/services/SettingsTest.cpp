/*
 * Checks how Settings are read from JSON: the bundled file gives the expected values without a log
 * line, absent members stay empty, and a faulty or missing file logs an error. DiskFiles serves
 * the real assets, MemoryFiles the made-up faulty ones.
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
    // CROSSBAR_TEST_DIR comes from the build, so the assets are found whatever the working
    // directory is.
    const std::string assets = std::string(CROSSBAR_TEST_DIR) + "/../assets";
    TempFolder data;
    DiskFiles files(data.Path(), assets);
    LogCapture log;
    Settings settings = Settings::Load(files, assets + "/settings.json");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(settings.bannerAdUnitId, "crossbar-house-banner");
    EXPECT_EQ(settings.rewardedAdUnitId, "crossbar-house-rewarded");
    EXPECT_EQ(settings.privacyPolicyUrl, "https://crossbar.example/privacy");
    EXPECT_EQ(settings.ratingUrl, "https://crossbar.example/rate");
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
    // The number 7 stands where a string is needed. The error names that member, and the valid
    // ratingUrl beside it is dropped too.
    files.Contents()["/assets/bad.json"] = R"({"bannerAdUnitId": 7, "ratingUrl": "x"})";
    files.Contents()["/assets/broken.json"] = "{";
    LogCapture log;
    Settings bad = Settings::Load(files, "/assets/bad.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"bannerAdUnitId\""));
    EXPECT_EQ(bad.ratingUrl, "");  // nothing of a faulty file is taken
    Settings::Load(files, "/assets/broken.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 1"));
    // A file that does not exist is reported by its path.
    Settings::Load(files, "/assets/none.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/assets/none.json"));
}

}  // namespace
