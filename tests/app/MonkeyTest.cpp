// A monkey on the real screens: thousands of random clicks, drags and Back
// presses, with adverts loading and rewarding at random, must never crash the
// game or leave it without a shown screen (the CI build runs this under
// AddressSanitizer and UBSan).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "app/Platform.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/services/HeadlessAds.h"
#include "engine/services/ScriptedReview.h"
#include "engine/services/Services.h"
#include "game/RegisterStatics.h"
#include "game/content/Catalog.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/InicioController.h"
#include "scenes/Screens.h"

using namespace crossbar;

TEST(Monkey, RandomPlayNeverBreaksTheGame) {
    crossbar::ResetStatics();
    // The process id keeps test processes running at the same time out of each other's data. An id
    // can come round again, so what an earlier run left under the same name is removed first.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("crossbar-monkey-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The inner block ends the life of the engine and the platform before the statics are
        // reset and the folder is deleted below.
        engine::LogCapture quiet;
        engine::Log::SetEchoToStderr(false);
        app::Options o;
        o.headless = true;
        o.dataDir = (folder / "files").string();
        engine::Application::SetHeadless(true);
        // Both this seed and the one of rng are fixed, so a failing run can be repeated step by
        // step.
        engine::Random::Seed(5);
        app::Platform platform(o);
        RegisterStatics();
        auto catalog = std::make_shared<const Data>(
            Catalog::Load(std::string(CROSSBAR_ASSETS_DIR) + "/catalog.json").data);
        engine::Engine engine;
        scenes::RegisterScreens(engine, catalog);
        engine.Start(0);
        // A static_cast checks nothing at run time: these two lines hold only while a headless
        // platform installs exactly these service types.
        auto& ads = static_cast<engine::HeadlessAds&>(engine::Services::Ads());
        auto& review = static_cast<engine::ScriptedReview&>(engine::Services::Review());

        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> x(0, 1080), y(0, 1920);
        std::uniform_int_distribution<int> what(0, 99);
        engine::Input& input = engine::Input::Of(engine);
        std::vector<int> screensSeen(4, 0);
        for (int step = 0; step < 6000; ++step) {
            int w = what(rng);
            engine::Vec2 p{x(rng), y(rng)};
            if (w < 70) {
                // Down and up wait in the queue together, so one frame has to handle a whole
                // click.
                input.QueuePointerDown(p);
                input.QueuePointerUp(p);
            } else if (w < 80) {
                input.QueuePointerDown(p);
                engine.Frame(1.0f / 60);
                // The move is up to 135 units sideways and 120 up or down: a draw of 540 for x
                // gives 540 / 4 - 135 = 0. The release is at a fresh random point.
                input.QueuePointerMove({p.x + x(rng) / 4 - 135, p.y + y(rng) / 8 - 120});
                engine.Frame(1.0f / 60);
                input.QueuePointerUp({x(rng), y(rng)});
            } else if (w < 84) {
                input.SetBackHeld(true);
                engine.Frame(1.0f / 60);
                input.SetBackHeld(false);
            } else if (w < 88) {
                ads.FireLoaded();
            } else if (w == 88) {
                ads.FireReward();
                ads.FireClosed();
            } else if (w == 89) {
                ads.FireFailedToLoad("no fill");
            } else if (w == 90) {
                review.ScriptOk();
            }
            // Values of 91 and above queue nothing, so about one step in eleven is an idle frame.
            engine.Frame(1.0f / 60);
            // The two asserts end the test before a bad number can index screensSeen, which has
            // four entries.
            ASSERT_GE(engine.ShownScreen(), 0);
            ASSERT_LE(engine.ShownScreen(), 3);
            ++screensSeen[engine.ShownScreen()];
        }
        // The monkey got into every screen of the game.
        for (int screen = 0; screen < 4; ++screen)
            EXPECT_GT(screensSeen[screen], 0) << screen;
        engine::Log::SetEchoToStderr(true);
    }
    crossbar::ResetStatics();
    std::filesystem::remove_all(folder);
}
