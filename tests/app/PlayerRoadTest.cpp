// Roads a player takes through the real screens, on the real services of a
// headless run in a fresh data folder: a rewarded advert watched while
// leaving the puzzle screen, or whose reward comes after its close; the hints
// after a reward; the coins the top bars show; the question before the reset
// of all progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"
#include "engine/services/Preferences.h"
#include "engine/services/SavesKeeping.h"
#include "engine/services/Services.h"
#include "game/ads/Bonificado.h"
#include "game/content/Catalog.h"
#include "game/storage/Player.h"
#include "game/storage/PrefKeys.h"
#include "game/storage/SaveSystem.h"
#include "tests/support/DriverSteps.h"
#include "tests/support/InProcessGame.h"

using namespace crossbar;
using nlohmann::json;

namespace {

class PlayerRoadTest : public support::DriverSteps {
protected:
    // A game whose stored player has `coins` coins and has given `aciertos`
    // correct answers (the daily quiz's among them); without coins, a player
    // who has never played.
    void Start(std::optional<int> coins, int aciertos = 0) {
        support::InProcessGame::Setup setup = support::RoadSetup(
            "player-road", R"({"logos1": [{"acierto": ".ABBA", "img": "crest-arsenal"},
                                          {"acierto": ".CAFE", "img": "crest-ajax"},
                                          {"acierto": ".DEED", "img": "crest-milan"}]})");
        if (coins) {
            setup.beforeScreens = [stored = *coins, aciertos] {
                // A returning player: the menu keeps the stored coins.
                engine::Services::Prefs().SetInt(PrefKeys::jugador2020, 2);
                Player player;
                player.coins = stored;
                player.aciertos = aciertos;
                SaveSystem::SavePlayer(player);
            };
        }
        game = std::make_unique<support::InProcessGame>(setup);
        driver = game->driver.get();
        Run("press LocalizationManager.LoadLocalizedText localizedText_en.json");
        Run("wait-screen 1");
        Run("press Funciones.SetGDPR");
    }
    int Coins() { return Value("get SeccionesManager.jugador")["coins"]; }
    // The coins in the player file, as the next start reads them.
    int StoredCoins() { return SaveSystem::LoadPlayer().value_or(PlayerData{}).coins; }

    // Solves the first quiz and goes back to the menu: one solved quiz, the
    // progress a reset would lose. The file that holds it.
    std::filesystem::path SolveOneAndGoBackToTheMenu() {
        OpenFirstQuiz();
        Run("type ABBA");
        Run("wait 1.3");
        Run("wait-screen 3");
        Run("key back");
        Run("wait-screen 2");
        Run("key back");
        Run("wait-screen 1");
        return game->Folder() / "filesLogos1.kvd";
    }
    // Waits for the offer, opens the offers panel and starts the advert.
    void WatchTheOffer() {
        Run("ads load");
        Run("wait 121");
        ASSERT_TRUE(Value("get LocalizationManager.botonMas"));
        Run("press GameManager.PedirPistas");
        Run("wait 1.6");
        Run("press Bonificado.UserChoseToWatchAd");
        ASSERT_TRUE(Value("ads status")["showing"]);
    }
    bool HintAvailable(const std::string& hint) {
        return Value("get GameManager." + hint)["interactable"];
    }
};

TEST_F(PlayerRoadTest, AnAdvertWatchedWhileLeavingThePuzzleScreenStillPays) {
    struct Case {
        const char* name;
        const char* leave;  // how the player leaves while the advert plays
        bool rewardFirst;   // the network's order of reward and close
    };
    const Case cases[] = {{"Back, reward then close", "key back", true},
                          {"Back, close then reward", "key back", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(5);
        OpenFirstQuiz();
        WatchTheOffer();
        Run(c.leave);
        Run("wait-screen 2 5");
        Run(c.rewardFirst ? "ads reward" : "ads close");
        Run(c.rewardFirst ? "ads close" : "ads reward");
        Run("frames 1");
        EXPECT_EQ(Coins(), 8);
        EXPECT_EQ(StoredCoins(), 8);
        // The offer is down and a new wait of 250 s runs.
        EXPECT_FALSE(Value("get LocalizationManager.botonMas"));
        EXPECT_TRUE(Value("get LocalizationManager.iniciarTiempo"));
        EXPECT_GT(Value("get LocalizationManager.contador").get<double>(), 240);
        EXPECT_EQ(Bonificado::AdvertsInFlight(), 0u);
        game.reset();
    }
}

TEST_F(PlayerRoadTest, ARewardSentAfterTheCloseStillPaysOnThePuzzleScreen) {
    Start(5);
    OpenFirstQuiz();
    WatchTheOffer();
    Run("ads close");
    Run("frames 1");
    EXPECT_EQ(Coins(), 5);
    Run("ads reward");
    Run("frames 1");
    EXPECT_EQ(Coins(), 8);
    EXPECT_EQ(StoredCoins(), 8);
    EXPECT_EQ(Value("get GameManager.txtPistasTop")["text"], "8/15");
    EXPECT_EQ(Bonificado::AdvertsInFlight(), 0u);
}

// Every top bar shows the coins the player holds, at every frame it is shown.
TEST_F(PlayerRoadTest, ABrandNewPlayersFirstMenuShowsTheCoinsGivenAtOnce) {
    Start(std::nullopt);
    ASSERT_EQ(Coins(), 8);
    EXPECT_EQ(Value("get SeccionesManager.txtPistas")["text"], "8/15");
}

TEST_F(PlayerRoadTest, AnAdvertPaidAfterBackShowsOnTheLevelScreensBar) {
    Start(5);
    OpenFirstQuiz();
    WatchTheOffer();
    Run("key back");
    Run("wait-screen 2 5");
    EXPECT_EQ(Value("get NivelController.txtPistasTop")["text"], "5/15");
    Run("ads reward");
    Run("ads close");
    Run("frames 1");
    ASSERT_EQ(Coins(), 8);
    EXPECT_EQ(Value("get NivelController.txtPistasTop")["text"], "8/15");
}

TEST_F(PlayerRoadTest, TheHintsFollowTheCoinsAReward) {
    // A reward of 3 coins opens at once the hints it makes affordable: from
    // 0 coins every hint is locked, from 3 solve (5) is.
    struct Case {
        int coins;
        bool showBefore, removeBefore;
    };
    const Case cases[] = {{0, false, false}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Start(c.coins);
        OpenFirstQuiz();
        EXPECT_EQ(HintAvailable("pistaMostrarLetra"), c.showBefore);
        EXPECT_EQ(HintAvailable("pistaQuitarLetra"), c.removeBefore);
        EXPECT_FALSE(HintAvailable("pistaResolver"));
        WatchTheOffer();
        Run("ads reward");
        Run("ads close");
        Run("frames 1");
        EXPECT_EQ(Coins(), c.coins + 3);
        EXPECT_TRUE(HintAvailable("pistaMostrarLetra"));
        EXPECT_TRUE(HintAvailable("pistaQuitarLetra"));
        EXPECT_EQ(HintAvailable("pistaResolver"), c.coins + 3 >= 5);
        // The offers panel goes away, and the dearest hint affordable is bought
        // (solving pays the answer's coin at once).
        Run("press Funciones.AnimarObjeto Ofertas");
        Run("wait 1.6");
        const bool solve = c.coins + 3 >= 5;
        Run(solve ? "press GameManager.Resolver" : "press GameManager.MostrarLetra");
        EXPECT_EQ(Coins(), solve ? c.coins + 3 - 5 + 1 : c.coins + 3 - 2);
        game.reset();
    }
}

TEST_F(PlayerRoadTest, ResetAsksFirstAndOnlyItsResetButtonDeletes) {
    Start(7);
    const std::filesystem::path progress = SolveOneAndGoBackToTheMenu();
    ASSERT_TRUE(std::filesystem::exists(progress));

    // The menu's button asks; nothing is deleted yet, and Cancel keeps it all.
    Run("press SeccionesManager.PreguntarResetear");
    EXPECT_TRUE(Value("get SeccionesManager.panelReset")["shown"]);
    EXPECT_EQ(Value("get PanelPregunta.texto")["text"],
              // A player who has not voted does not see the emoji level.
              "You will lose 1 solved quiz. Your coins stay.");
    EXPECT_TRUE(std::filesystem::exists(progress));
    Run("press PanelPregunta.Cerrar PanelReset");
    EXPECT_FALSE(Value("get SeccionesManager.panelReset")["shown"]);
    EXPECT_EQ(Run("screen"), "ok 1");
    EXPECT_TRUE(std::filesystem::exists(progress));
    // The reset is on the question's own button only.
    EXPECT_EQ(driver->Execute("press Funciones.ResetearJuego").rfind("error", 0), 0u);

    Run("press SeccionesManager.PreguntarResetear");
    Run("press Funciones.ResetearJuego");
    EXPECT_FALSE(std::filesystem::exists(progress));
    EXPECT_EQ(Run("screen"), "ok 0");
    Run("wait-screen 1");
    EXPECT_EQ(Value("get SeccionesManager.scoreTotal"), 0);
    EXPECT_EQ(Coins(), 8);
}

TEST_F(PlayerRoadTest, TheResetQuestionCountsSolvedQuizzesNotAnswersGiven) {
    // Correct answers given outside the levels (the daily quiz's) are kept by
    // a reset, so they are not counted as lost.
    struct Case {
        int aciertos;
        bool solveOne;
        const char* text;
    };
    const Case cases[] = {
        {1, false, "No solved quiz will be lost."},
        // (The player has not voted: no emoji level to speak of.)
        {4, true, "You will lose 1 solved quiz. Your coins stay."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aciertos);
        Start(7, c.aciertos);
        if (c.solveOne) SolveOneAndGoBackToTheMenu();
        Run("press SeccionesManager.PreguntarResetear");
        const std::string text = Value("get PanelPregunta.texto")["text"];
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        game.reset();
    }
}

TEST_F(PlayerRoadTest, ALockSaysHowManyAnswersAreStillMissing) {
    // Section 4 opens at 89: with none solved all 89 are missing, with one 88.
    auto missing = [this] {
        std::vector<std::string> texts;
        for (const json& label : Value("labels SeccionesManager.PanelesLock[2]^"))
            texts.push_back(label.value("text", std::string()));
        return json(texts).dump();
    };
    Start(7);
    EXPECT_EQ(Value("get SeccionesManager.PanelesLock[2]")["text"], "89");
    EXPECT_NE(missing().find("\"89 more to go\""), std::string::npos) << missing();
    SolveOneAndGoBackToTheMenu();
    EXPECT_NE(missing().find("\"88 more to go\""), std::string::npos) << missing();
}

TEST_F(PlayerRoadTest, TheSettingsResetAsksTheSameQuestion) {
    Start(7);
    const std::filesystem::path progress = SolveOneAndGoBackToTheMenu();
    ASSERT_TRUE(std::filesystem::exists(progress));

    Run("press Ajustes.Mostrar");
    Run("press Ajustes.PreguntarReset");
    EXPECT_TRUE(Value("get SeccionesManager.panelReset")["shown"]);
    EXPECT_EQ(Value("get PanelPregunta.texto")["text"],
              // A player who has not voted does not see the emoji level.
              "You will lose 1 solved quiz. Your coins stay.");
    // Cancel goes back to the settings, with everything kept.
    Run("press PanelPregunta.Cerrar PanelReset");
    EXPECT_TRUE(Value("get Ajustes.panelAjustes")["shown"]);
    EXPECT_TRUE(std::filesystem::exists(progress));
    Run("press Ajustes.PreguntarReset");
    Run("press Funciones.ResetearJuego");
    EXPECT_FALSE(std::filesystem::exists(progress));
    EXPECT_EQ(Run("screen"), "ok 0");
}

// The settings' foot line says how safely the progress is kept, as the
// platform last told it (the browser's answers come while the game runs).
TEST_F(PlayerRoadTest, TheSettingsSayHowSafelyProgressIsKept) {
    Start(7);
    struct Case {
        engine::SavesKeeping keeping;
        const char* text;
    };
    const Case cases[] = {
        {engine::SavesKeeping::Safe, "Progress kept safely on this device"},
        {engine::SavesKeeping::BestEffort, "The browser may clear progress when space runs low"},
        {engine::SavesKeeping::NotKept, "Progress is not kept on this device"},
    };
    EXPECT_EQ(engine::CurrentSavesKeeping(), engine::SavesKeeping::Safe);
    for (const Case& c : cases) {
        engine::SetSavesKeeping(c.keeping);
        Run("press Ajustes.Mostrar");
        EXPECT_EQ(Value("get Ajustes.txtGuardado")["text"], c.text);
        Run("press Ajustes.Cerrar");
    }
    engine::SetSavesKeeping(engine::SavesKeeping::Safe);
}

TEST_F(PlayerRoadTest, TheResetQuestionCountsTheSolvedQuizzesInEachLanguage) {
    Start(7);
    struct Case {
        const char* file;
        const char* none;  // the text with nothing solved
    };
    const Case cases[] = {
        {"localizedText_en.json", "No solved quiz will be lost."},
        {"localizedText_es.json", "No perderás ninguna pregunta acertada."},
        {"localizedText_de.json", "Du verlierst kein gelöstes Rätsel."},
        {"localizedText_fr.json", "Tu ne perdras aucun quiz résolu."},
        {"localizedText_it.json", "Non perderai nessun quiz risolto."},
        {"localizedText_po.json", "Não vai perder nenhuma pergunta resolvida."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The language pager opens on this language's page.
        Run(std::string("pref set-string idioma ") + c.file);
        Run("press Funciones.CambiarIdioma");
        Run("wait-screen 0");
        Run(std::string("press LocalizationManager.LoadLocalizedText ") + c.file);
        Run("wait-screen 1");
        Run("press SeccionesManager.PreguntarResetear");
        std::string text = Value("get PanelPregunta.texto")["text"];
        EXPECT_EQ(text.rfind(c.none, 0), 0u) << text;
        json labels = Value("labels SeccionesManager.panelReset");
        for (const json& label : labels)
            EXPECT_EQ(label["text"].get<std::string>().find("Localized text not found"),
                      std::string::npos)
                << label;
        Run("press PanelPregunta.Cerrar PanelReset");
    }
}

TEST_F(PlayerRoadTest, ReviewAnswersOkForAnyErrorName) {
    Start(7);
    for (const char* line :
         {"review request-error ServiceUnavailable", "review request-error Teapot",
          "review launch-error Cancelled", "review launch-error -100", "review ok"})
        EXPECT_EQ(driver->Execute(line), "ok") << line;
    for (const char* line :
         {"review", "review request-error", "review launch-error a b", "review maybe"})
        EXPECT_EQ(driver->Execute(line).rfind("error usage", 0), 0u) << line;
}

}  // namespace
