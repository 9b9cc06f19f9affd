/*
 * Runs the Banner component on a one-screen engine with a headless advertising SDK in place of a
 * real one, and reads back from that SDK what the component asked for. The services are installed
 * before the screen is shown, since the request goes out once frames run. The newest banner is
 * also held in the static Banner::bv, which outlives a test, so the fixture empties it before and
 * after.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/HeadlessAds.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "game/ads/Banner.h"
#include "tests/widgets/WidgetScene.h"

using crossbar::Banner;
using widgettest::WidgetScene;

namespace {

class BannerTest : public WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        settings.bannerAdUnitId = "crossbar-test-banner";
        engine::Services::Install(&ads);
        engine::Services::Install(&settings);
        Banner::bv.reset();
    }
    // The services point at members of this fixture, so they must let go before it is destroyed.
    // The casts pick the Install overload: a bare nullptr has no type to choose by.
    void TearDown() override {
        Banner::bv.reset();
        engine::Services::Install(static_cast<engine::AdsSdk*>(nullptr));
        engine::Services::Install(static_cast<const engine::Settings*>(nullptr));
    }
    void ShowBannerScreen() {
        Show([this](engine::GameObject& canvas) {
            banner = canvas.AddChild("Banner")->AddComponent<Banner>();
        });
    }

    engine::HeadlessAds ads;
    engine::Settings settings;
    Banner* banner = nullptr;
};

TEST_F(BannerTest, ScreenStartRequestsOneBannerAtTheBottom) {
    ShowBannerScreen();
    EXPECT_EQ(ads.Status().banners, 0) << "nothing before the screen starts";
    Frames(2);

    EXPECT_EQ(ads.Initializations(), 1);
    auto banners = ads.Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].adUnitId, "crossbar-test-banner");
    EXPECT_EQ(banners[0].size, engine::AdSize::SmartBanner);
    EXPECT_EQ(banners[0].position, engine::AdPosition::Bottom);
    EXPECT_EQ(banners[0].loads, 1);
    EXPECT_FALSE(banners[0].destroyed);
    ASSERT_NE(banner->bannerView, nullptr);
    EXPECT_EQ(Banner::bv, banner->bannerView);
}

TEST_F(BannerTest, EachScreenStartRequestsANewBannerAndKeepsTheOld) {
    ShowBannerScreen();
    Frames(1);
    // Keeps its own handle, as the next start puts another banner in the static one.
    auto first = Banner::bv;
    engine.LoadScreen(0);
    Frames(2);

    EXPECT_EQ(ads.Initializations(), 2);
    EXPECT_EQ(ads.Status().banners, 2) << "the game never destroys a banner";
    EXPECT_NE(Banner::bv, first);
    EXPECT_EQ(Banner::bv, banner->bannerView);
}

TEST_F(BannerTest, WithoutAnAdvertisingSdkTheScreenRunsOn) {
    // Takes back what SetUp installed, before the first frame can start the screen.
    engine::Services::Install(static_cast<engine::AdsSdk*>(nullptr));
    engine::LogCapture log;
    ShowBannerScreen();
    Frames(2);
    EXPECT_EQ(banner->bannerView, nullptr);
    EXPECT_EQ(Banner::bv, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Banner"));
}

}  // namespace
