// States a new player meets on a phone, on the real screens and services of a
// headless run in a fresh data folder (fixed seed and date), driven through
// the script driver: the Back key on the menu's panels, a tap on what is
// locked, the settings' switches and privacy button, the emoji level spoken
// of only once it shows, and a solved quiz's celebration.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/content/Catalog.h"
#include "game/storage/SaveSystem.h"
#include "tests/support/DriverSteps.h"

using namespace crossbar;
using nlohmann::json;
using support::Crests;

namespace {

class PhoneStates : public support::DriverSteps {
protected:
    // A fresh game whose first level has `solved` quizzes solved already.
    void Boot(const std::string& catalog, int solved = 0) {
        DriverSteps::Boot("phone", catalog, solved, 30);
    }
    std::string Text(const std::string& ref) { return Value("get " + ref).value("text", ""); }
    void ToMenu() {
        Run("press LocalizationManager.LoadLocalizedText localizedText_en.json");
        Run("wait-screen 1");
        Run("press Funciones.SetGDPR");
        Run("wait 0.5");
    }
};

TEST_F(PhoneStates, BackClosesTheMenusPanelsOnePerPress) {
    struct Case {
        const char* name;
        std::vector<std::string> open;    // presses, in order
        std::vector<std::string> panels;  // the panels they show, last on top
    };
    const Case cases[] = {
        {"settings", {"Ajustes.Mostrar"}, {"Ajustes.panelAjustes"}},
        {"About over the settings",
         {"Ajustes.Mostrar", "Ajustes.MostrarAcerca"},
         {"Ajustes.panelAjustes", "Ajustes.panelAcerca"}},
        {"the reset question over the settings",
         {"Ajustes.Mostrar", "Ajustes.PreguntarReset"},
         {"Ajustes.panelAjustes", "SeccionesManager.panelReset"}},
        {"statistics", {"Estadisticas.Mostrar"}, {"Estadisticas.panelEstadisticas"}},
    };
    Boot(Crests(3));
    ToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& press : c.open)
            Run("press " + press);
        for (std::size_t k = c.panels.size(); k > 0; --k) {
            for (std::size_t i = 0; i < c.panels.size(); ++i)
                EXPECT_EQ(Shown(c.panels[i]), i < k) << c.panels[i];
            Run("key back");
        }
        for (const std::string& panel : c.panels)
            EXPECT_FALSE(Shown(panel)) << panel;
        EXPECT_EQ(Value("screen"), 1);
    }
}

TEST_F(PhoneStates, ATapOnALockSaysHowManyMoreAnswersOpenIt) {
    // The players open at 15 correct answers.
    struct Case {
        int solved;
        const char* said;
    };
    const Case cases[] = {{13, "Still locked: 2 more right answers open it."},
                          {14, "Still locked: one more right answer opens it."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solved);
        Boot(Crests(30), c.solved);
        ToMenu();
        EXPECT_FALSE(Shown("SeccionesManager.pDesbloqueo"));
        const int knocks = engine::Audio::PlayCount("lock");
        Run("tap SeccionesManager.PanelesLock[0]^^");
        ASSERT_TRUE(Shown("SeccionesManager.pDesbloqueo"));
        EXPECT_EQ(Text("SeccionesManager.txtDesbloqueo"), c.said);
        EXPECT_EQ(Value("get SeccionesManager.imgDesbloqueo")["picture"], "ui-lock");
        EXPECT_EQ(engine::Audio::PlayCount("lock"), knocks + 1);
        EXPECT_EQ(Value("screen"), 1);
        // The section stays shut, and the notice goes after a while.
        EXPECT_EQ(Value("get SeccionesManager.seccionActual"), 0);
        Run("wait 6.5");
        EXPECT_FALSE(Shown("SeccionesManager.pDesbloqueo"));
    }
    // A level's lock says the same from the open section, where the notice shows too.
    Boot(Crests(30), 2);
    ToMenu();
    Run("press SeccionesManager.CargarSeccion 1");
    Run("wait 2");
    Run("press ScrollSnapRect.NextScreen");
    Run("wait 1");
    Run("tap SeccionesManager.textosUnlock[1]^");
    EXPECT_TRUE(Shown("SeccionesManager.pDesbloqueo"));
    EXPECT_NE(Text("SeccionesManager.txtDesbloqueo").find("Still locked"), std::string::npos);
    EXPECT_EQ(Value("screen"), 1);
}

TEST_F(PhoneStates, TheSolvedDailyCardSaysWhenTheNextQuizComes) {
    Boot(Crests(3));
    ToMenu();
    EXPECT_FALSE(Value("get TarjetaDiario.aviso")["active"].get<bool>());
    // Solved today, as the daily quiz's streak records it.
    Run("pref set-string diarioFecha 2026-12-23");
    Run("wait 1.1");
    ASSERT_TRUE(Shown("TarjetaDiario.aviso"));
    Run("tap TarjetaDiario.aviso");
    EXPECT_TRUE(Shown("SeccionesManager.pDesbloqueo"));
    EXPECT_EQ(Text("SeccionesManager.txtDesbloqueo")
                  .rfind("Today's quiz is solved. The next one "
                         "comes in ",
                         0),
              0u)
        << Text("SeccionesManager.txtDesbloqueo");
    EXPECT_EQ(Value("screen"), 1);
}

TEST_F(PhoneStates, TheSettingsSwitchesShowTheirStateInWordsAndLook) {
    Boot(Crests(3));
    ToMenu();
    Run("press Ajustes.Mostrar");
    struct Step {
        const char* press;
        bool soundOn, adsOn;
    };
    // Consent was given on the way in; each press turns one switch over.
    const Step steps[] = {{nullptr, true, true},
                          {"Ajustes.CambiarAnuncios", true, false},
                          {"Ajustes.CambiarSonido", false, false},
                          {"Ajustes.CambiarAnuncios", false, true},
                          {"Ajustes.CambiarSonido", true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press ? s.press : "as opened");
        if (s.press) Run(std::string("press ") + s.press);
        EXPECT_EQ(Text("Ajustes.txtSonido"), s.soundOn ? "On" : "Off");
        EXPECT_EQ(Text("Ajustes.txtAnuncios"), s.adsOn ? "On" : "Off");
        const std::string on = Value("get Ajustes.imgSonido")["color"];
        EXPECT_EQ(Value("get Ajustes.imgAnuncios")["color"] == on, s.soundOn == s.adsOn);
        EXPECT_EQ(Value("get Ajustes.iconoSonido")["picture"],
                  s.soundOn ? "emoji-1f50a" : "emoji-1f507");
        EXPECT_EQ(Value("get Ajustes.anunciosPersonalizados"), s.adsOn);
        EXPECT_EQ(Value("pref get gdpr")["int"], s.adsOn ? 1 : 0);
        EXPECT_EQ(Value("pref get gdprRechazo")["int"], s.adsOn ? 0 : 1);
        EXPECT_EQ(Value("pref get silencio")["int"], s.soundOn ? 0 : 1);
    }
}

TEST_F(PhoneStates, WithoutAPrivacyAddressTheSettingsShowTheGamesOwnText) {
    // The bundled settings name no privacy page.
    Boot(Crests(3));
    ToMenu();
    Run("press Ajustes.Mostrar");
    Run("press Ajustes.Privacidad");
    EXPECT_TRUE(Shown("InicioController.panelPrivacidad"));
    EXPECT_EQ(Value("browser"), json::array());
}

TEST_F(PhoneStates, TheEmojiLevelIsSpokenOfOnlyOnceItShows) {
    struct Case {
        int voto;
        bool shown;
        const char* reset;
    };
    const Case cases[] = {
        {0, false, "No solved quiz will be lost. Your coins stay."},
        {1, true, "No solved quiz will be lost. Your coins and the emoji level stay."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voto);
        Boot(Crests(3));
        Run("pref set voto " + std::to_string(c.voto));
        ToMenu();
        ASSERT_EQ(Shown("SeccionesManager.nivelEmojis"), c.shown);
        Run("press SeccionesManager.PreguntarResetear");
        EXPECT_EQ(Text("PanelPregunta.texto"), c.reset);
        Run("key back");
        Run("press Estadisticas.Mostrar");
        int emojiRows = 0;
        for (const json& l : Value("labels Estadisticas.panelEstadisticas"))
            emojiRows += l.value("text", "") == "Emojis";
        EXPECT_EQ(emojiRows, c.shown ? 2 : 0);
    }
}

}  // namespace
