// Every top bar shows the coins the player holds, on every screen and at
// every frame it is shown: the first start's gift on the first menu, and an
// advert's reward paid on the level screen after Back was pressed during
// the advert.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "game/storage/Player.h"
#include "game/storage/PrefKeys.h"
#include "game/storage/SaveSystem.h"
#include "tests/support/DriverSteps.h"
#include "tests/support/InProcessGame.h"

using namespace crossbar;

namespace {

class TopBarCoinsTest : public support::DriverSteps {
protected:
    // A game of three crests; with `storedCoins` a returning player holding
    // them, else a player who has never played.
    void Start(std::optional<int> storedCoins) {
        support::InProcessGame::Setup setup = support::RoadSetup(
            "top-bar-coins", R"({"logos1": [{"acierto": ".ABBA", "img": "crest-arsenal"},
                                            {"acierto": ".CAFE", "img": "crest-ajax"},
                                            {"acierto": ".DEED", "img": "crest-milan"}]})");
        if (storedCoins) {
            setup.beforeScreens = [coins = *storedCoins] {
                engine::Services::Prefs().SetInt(PrefKeys::jugador2020, 2);
                Player stored;
                stored.coins = coins;
                SaveSystem::SavePlayer(stored);
            };
        }
        game = std::make_unique<support::InProcessGame>(setup);
        driver = game->driver.get();
        Run("press LocalizationManager.LoadLocalizedText localizedText_en.json");
    }
    int Coins() { return Value("get SeccionesManager.jugador")["coins"]; }
    std::string Shown(const std::string& label) { return Value("get " + label)["text"]; }
};

TEST_F(TopBarCoinsTest, ABrandNewPlayersFirstMenuShowsTheCoinsGivenAtOnce) {
    Start(std::nullopt);
    Run("wait-screen 1");
    ASSERT_EQ(Coins(), 8);
    EXPECT_EQ(Shown("SeccionesManager.txtPistas"), "8/15");
}

TEST_F(TopBarCoinsTest, AnAdvertPaidAfterBackShowsOnTheLevelScreensBar) {
    Start(5);
    Run("wait-screen 1");
    Run("press Funciones.SetGDPR");
    OpenFirstQuiz();
    Run("ads load");
    Run("wait 121");
    Run("press GameManager.PedirPistas");
    Run("wait 1.6");
    Run("press Bonificado.UserChoseToWatchAd");
    ASSERT_TRUE(Value("ads status")["showing"]);
    Run("key back");
    Run("wait-screen 2 5");
    EXPECT_EQ(Shown("NivelController.txtPistasTop"), "5/15");
    Run("ads reward");
    Run("ads close");
    Run("frames 1");
    ASSERT_EQ(Coins(), 8);
    EXPECT_EQ(Shown("NivelController.txtPistasTop"), "8/15");
}

}  // namespace
