// The states a player must understand, on the real screens and services of a
// headless run in a fresh data folder (fixed seed and date), driven through
// the script driver: a hint the coins do not cover, the full purse, the
// announcement of what the last answer opened, and a declined consent.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "game/content/Catalog.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/Player.h"
#include "game/storage/SaveSystem.h"
#include "tests/support/DriverSteps.h"

using namespace crossbar;
using nlohmann::json;

namespace {

class ExplainedStates : public support::DriverSteps {
protected:
    // A fresh game whose first level has `solved` quizzes solved already.
    void Boot(const std::string& catalog, int solved = 0) {
        DriverSteps::Boot("explained", catalog, solved, 15);
    }
    bool Logged(const std::string& text) {
        for (const auto& line : Value("log"))
            if (line.get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }

    void ToMenu(bool accept = true) {
        Run("press LocalizationManager.LoadLocalizedText localizedText_en.json");
        Run("wait-screen 1");
        if (accept) Run("press Funciones.SetGDPR");
    }
    // The quiz at `position` of the first crest level, on the puzzle screen.
    void ToPuzzle(int position) {
        Run("press SeccionesManager.CargarSeccion 1");
        Run("wait 2");
        Run("press SeccionesManager.CargarNivel 1");
        Run("wait-screen 2");
        Run("press NivelController.ElementoElegido " + std::to_string(position));
        Run("wait-screen 3");
        Run("wait 0.2");
        if (Shown("GameManager.ptutorial")) Run("press Funciones.Disabled Tutorial");
    }
};

TEST_F(ExplainedStates, AHintTheCoinsDoNotCoverSaysWhatItCostsAndOffersTheVideo) {
    Boot(R"({"logos1": [{"acierto": ".ABCDEFGH", "img": "crest-ajax"}]})");
    ToMenu();
    ToPuzzle(0);
    // A new player has 8 coins: three letters shown and one removed leave 1.
    for (int i = 0; i < 3; ++i)
        Run("press GameManager.MostrarLetra");
    Run("press GameManager.QuitarLetra");
    ASSERT_EQ(SeccionesManager::jugador->coins, 1);

    // One coin still buys the 1-coin hint: the tap goes through to it.
    Run("press GameManager.PistaSinMonedas 1");
    EXPECT_FALSE(Shown("GameManager.pSinMonedas"));
    EXPECT_EQ(SeccionesManager::jugador->coins, 0);

    // It does not buy a letter: the message says so and offers the video.
    Run("press GameManager.PistaSinMonedas 2");
    ASSERT_TRUE(Shown("GameManager.pSinMonedas"));
    EXPECT_EQ(Value("get GameManager.txtSinMonedas")["text"],
              "Not enough coins: this hint costs 2.\nWatch a short video for 3 coins?");
    Run("press GameManager.VerOfertas");
    EXPECT_FALSE(Shown("GameManager.pSinMonedas"));
    Run("wait 1.6");
    EXPECT_EQ(Value("get GameManager.pAnuncios")["position"][1], 0.0);
}

TEST_F(ExplainedStates, TheOfferStripCountsDownUntilThePurseIsFull) {
    struct Case {
        int coins;
        bool full;
    };
    for (const Case& c : {Case{14, false}, Case{15, true}}) {
        SCOPED_TRACE(c.coins);
        Boot(R"({"logos1": [{"acierto": ".CAFE", "img": "crest-ajax"}]})");
        ToMenu();
        SeccionesManager::jugador->coins = c.coins;
        ToPuzzle(0);
        Run("wait 3");
        ASSERT_TRUE(Shown("GameManager.pTemporizador"));
        json labels = Value("labels GameManager.pTemporizador");
        std::vector<std::string> texts;
        for (const auto& l : labels)
            texts.push_back(l["text"]);
        if (c.full) {
            EXPECT_EQ(texts, std::vector<std::string>{"Purse full: 15/15"});
        } else {
            // The first wait of 120 s, counted since the game started.
            const long left = std::lround(LocalizationManager::contador);
            ASSERT_GT(left, 60);
            ASSERT_LT(left, 120);
            const long seconds = left - 60;
            const std::string clock =
                "1:" + std::string(seconds < 10 ? "0" : "") + std::to_string(seconds);
            EXPECT_EQ(texts, (std::vector<std::string>{"+3 in", clock}));
        }
        EXPECT_FALSE(Shown("GameManager.pAnuncio"));
    }
}

TEST_F(ExplainedStates, TheMenuAnnouncesWhatTheLastAnswerOpened) {
    struct Case {
        int solved;  // before the answer
        const char* announced;
    };
    for (const Case& c : {Case{13, nullptr}, Case{14, "Players unlocked!"}}) {
        SCOPED_TRACE(c.solved);
        // Fifteen crests: the fifteenth answer over all sections opens the players.
        Boot(support::Crests(15), c.solved);
        ToMenu();
        // Starting the menu announces nothing.
        EXPECT_FALSE(Shown("SeccionesManager.pDesbloqueo"));
        ToPuzzle(c.solved);
        Run("type CAFE");
        // The answer is stored, and the next quiz or the level screen opens.
        Run("wait 3");
        if (Value("screen") == 3) {
            Run("key back");
            Run("wait-screen 2");
        }
        Run("key back");
        Run("wait-screen 1");
        EXPECT_EQ(Value("get SeccionesManager.scoreTotal"), c.solved + 1);
        if (!c.announced) {
            EXPECT_FALSE(Shown("SeccionesManager.pDesbloqueo"));
            continue;
        }
        ASSERT_TRUE(Shown("SeccionesManager.pDesbloqueo"));
        EXPECT_EQ(Value("get SeccionesManager.txtDesbloqueo")["text"], c.announced);
        // It goes after a few seconds.
        Run("wait 6.5");
        EXPECT_FALSE(Shown("SeccionesManager.pDesbloqueo"));
    }
}

TEST_F(ExplainedStates, ADeclinedConsentIsStoredAndAdvertsStayNonPersonalised) {
    Boot(R"({"logos1": [{"acierto": ".CAFE", "img": "crest-ajax"}]})");
    ToMenu(false);
    ASSERT_TRUE(Shown("InicioController.panelGDPR"));
    Value("log");
    Run("press Funciones.RechazarGDPR");
    EXPECT_FALSE(Shown("InicioController.panelGDPR"));
    EXPECT_EQ(Value("pref get gdprRechazo")["int"], 1);
    EXPECT_EQ(Value("pref get gdpr")["int"], 0);
    EXPECT_TRUE(Logged("Consent declined: adverts stay non-personalised"));

    // Adverts still come, asked for without data about the player.
    ToPuzzle(0);
    EXPECT_GE(Value("ads status")["created"], 1);
    EXPECT_TRUE(Logged("Adverts: non-personalised"));

    // A new language choice does not ask again.
    Run("key back");
    Run("wait-screen 2");
    Run("key back");
    Run("wait-screen 1");
    Run("press Funciones.CambiarIdioma");
    Run("press LocalizationManager.LoadLocalizedText localizedText_de.json");
    Run("wait-screen 1");
    Run("frames 2");
    EXPECT_FALSE(Shown("InicioController.panelGDPR"));
}

}  // namespace
