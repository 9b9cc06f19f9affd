/*
 * Checks what a player meets between launch and menu: the language pager, the consent card, and
 * the frames on which the crest table and the catalog are read. The fixture installs in-memory
 * services, Launch builds and starts a game over them, and tests send text commands to the script
 * driver and compare its replies. Files and preferences belong to the fixture, not the game, so a
 * second Launch in one test acts as a restart that finds what was stored. The catalog timing tests
 * step frames by hand, and the last test runs the built program as a separate process.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/services/MemoryFiles.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/RecordingBrowser.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/Label.h"
#include "game/art/CrestTable.h"
#include "game/content/Data.h"
#include "game/daily/Diario.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/InicioController.h"
#include "scenes/Screens.h"
#include "tests/services/TempFolder.h"

using crossbar::InicioController;
using crossbar::LocalizationManager;
using crossbar::app::ScriptDriver;
using nlohmann::json;

namespace {

// A table with one key whose value differs by file, so a single caption tells which table was
// loaded: "Idioma" gives {"items":[{"key":"LANGUAGE","value":"Idioma"}]}.
std::string LanguageFile(const std::string& language) {
    json items = json::array({{{"key", "LANGUAGE"}, {"value", language}}});
    return json{{"items", items}}.dump();
}

// The real screens in process, driven as a script would drive them.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clock, sound history and localization statics are shared by the whole process; without
        // these resets an earlier test's state would carry over.
        engine::Time::Reset();
        engine::Audio::ClearHistory();
        LocalizationManager::ResetStatics();
        files.Contents()["/assets/localizedText_en.json"] = LanguageFile("Language");
        files.Contents()["/assets/localizedText_es.json"] = LanguageFile("Idioma");
        files.Contents()["/assets/localizedText_de.json"] = LanguageFile("Sprache");
        files.Contents()["/assets/localizedText_fr.json"] = R"({"items": []})";
        settings.privacyPolicyUrl = "https://crossbar.example/privacy";
        // Installed by address: TearDown has to clear the services before these members are
        // destroyed.
        engine::Services::Install(&files);
        engine::Services::Install(&prefs);
        engine::Services::Install(&browser);
        engine::Services::Install(&settings);
    }
    void TearDown() override {
        Quit();
        engine::Services::Clear();
    }

    void Launch() {
        // Assigning to `game` alone would build the new engine before destroying the old one,
        // leaving two alive at once around the same static instances.
        Quit();
        game = std::make_unique<engine::Engine>();
        catalog = std::make_shared<crossbar::Data>();
        crossbar::scenes::RegisterScreens(*game, catalog);
        game->Start(0);
        driver = std::make_unique<ScriptDriver>(*game, ScriptDriver::Hooks{});
    }
    // A new game whose catalog is read on demand: `reads` counts the reads,
    // each of which gives `given`. Not started.
    void NewGameReadingCatalog(int& reads, const std::shared_ptr<crossbar::Data>& given) {
        Quit();
        game = std::make_unique<engine::Engine>();
        // The callback holds `reads` by reference, so no frame may run once the caller's counter
        // is gone. After Quit there is no driver either: Run and Get need one made first.
        crossbar::scenes::RegisterScreens(*game, [&reads, given] {
            ++reads;
            return given;
        });
    }
    void Quit() {
        // The driver works on the game it was given, so it goes first.
        driver.reset();
        game.reset();
    }
    std::string Run(const std::string& line) { return driver->Execute(line); }
    // The value of an `ok VALUE` line.
    json Get(const std::string& ref) {
        std::string out = Run("get " + ref);
        // An EXPECT, since gtest's ASSERT macros need a function returning void. Past the three
        // characters of "ok " the reply is JSON: "ok 3" gives the number 3, and a bare "ok " gives
        // null.
        EXPECT_EQ(out.rfind("ok ", 0), 0u) << ref << ": " << out;
        return out.size() > 3 ? json::parse(out.substr(3)) : json();
    }
    // A reply without the member counts as hidden. It must still be an object, as value() throws
    // on other JSON types.
    bool Shown(const std::string& ref) { return Get(ref).value("shown", false); }
    // The caption of the menu's language control, a localized label.
    std::string LanguageCaption() {
        // "Idioma" is the object's name, not its caption, so it is found in each language. A
        // screen without the control gives "", which matches no expected caption.
        engine::GameObject* control = game->ScreenRoot().FindDescendant("Idioma");
        return control ? control->GetComponentInChildren<engine::Label>()->text : "";
    }

    engine::MemoryFiles files;
    engine::MemoryPreferences prefs;
    engine::RecordingBrowser browser;
    engine::Settings settings;
    engine::LogCapture log;
    // Set by Launch only; tests that use NewGameReadingCatalog keep their own pointer to compare
    // with.
    std::shared_ptr<crossbar::Data> catalog;
    std::unique_ptr<engine::Engine> game;
    std::unique_ptr<ScriptDriver> driver;
};

TEST_F(StartupTest, TheStartScreenOpensOnTheStoredLanguagesPage) {
    // No stored language is a first launch: English, with no way back.
    struct Case {
        const char* idioma;
        int page;
        bool prev, next;
    };
    // No Italian table is among the files of SetUp, yet page 1 is expected: the stored name is
    // enough to find the page. Page 0 has nothing before it and page 5 nothing after it, so one
    // arrow is hidden on each.
    const Case cases[] = {{nullptr, 0, false, true},
                          {"localizedText_it.json", 1, true, true},
                          {"localizedText_es.json", 3, true, true},
                          {"localizedText_de.json", 5, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma ? c.idioma : "first launch");
        // Preferences outlast a relaunch, so each case starts from none and stores its own before
        // the screen opens.
        prefs.Clear();
        if (c.idioma) prefs.SetString("idioma", c.idioma);
        Launch();
        EXPECT_EQ(Run("frames 1"), "ok");
        // A stored language only picks the page; the player still has to choose.
        EXPECT_EQ(Run("screen"), "ok 0");
        EXPECT_EQ(Get("ScrollSnapRectIdiomas._currentPage"), c.page);
        EXPECT_EQ(Shown("ScrollSnapRectIdiomas.prevButton"), c.prev);
        EXPECT_EQ(Shown("ScrollSnapRectIdiomas.nextButton"), c.next);
    }
}

TEST_F(StartupTest, NextButtonGoesAwayOnTheLastLanguage) {
    prefs.SetString("idioma", "localizedText_es.json");
    Launch();
    Run("frames 1");
    EXPECT_EQ(Get("ScrollSnapRectIdiomas._currentPage"), 3);
    EXPECT_TRUE(Shown("ScrollSnapRectIdiomas.prevButton"));
    EXPECT_TRUE(Shown("ScrollSnapRectIdiomas.nextButton"));
    engine::Audio::ClearHistory();
    EXPECT_EQ(Run("press ScrollSnapRectIdiomas.NextScreen"), "ok");
    EXPECT_EQ(Run("press ScrollSnapRectIdiomas.NextScreen"), "ok");
    // Two steps from the stored page: 3, 4, 5, the last one.
    EXPECT_EQ(Get("ScrollSnapRectIdiomas._currentPage"), 5);
    EXPECT_FALSE(Shown("ScrollSnapRectIdiomas.nextButton"));
    // Counted since the history was cleared just before the presses: four plays for two presses,
    // not one each.
    EXPECT_EQ(engine::Audio::PlayCount("page"), 4);
    EXPECT_EQ(Run("press ScrollSnapRectIdiomas.PreviousScreen"), "ok");
    EXPECT_EQ(Get("ScrollSnapRectIdiomas._currentPage"), 4);
}

TEST_F(StartupTest, ChoosingALanguageLoadsItAndOpensTheMenu) {
    Launch();
    Run("frames 1");
    EXPECT_EQ(Run("press LocalizationManager.LoadLocalizedText localizedText_es.json"), "ok");
    EXPECT_EQ(prefs.GetString("idioma"), "localizedText_es.json");
    EXPECT_EQ(Get("LocalizationManager.isReady"), true);
    // The wait checks after the frame's input, so the menu opens in the same
    // frame as the choice.
    EXPECT_EQ(Run("screen"), "ok 1");
    Run("frames 1");
    EXPECT_EQ(LanguageCaption(), "Idioma");
    // Labels keep the text they started with.
    LocalizationManager::instance->LoadLocalizedText("localizedText_de.json");
    // Two frames give the label its chance to change, if it followed the newly loaded table.
    Run("frames 2");
    EXPECT_EQ(LanguageCaption(), "Idioma");
    EXPECT_EQ(Run("screen"), "ok 1");
}

TEST_F(StartupTest, TheScreenWaitsForALanguage) {
    Launch();
    // Nothing is pressed, so the wait runs into its limit of 2. It ends in an error reply, and the
    // driver still answers the next command.
    EXPECT_EQ(Run("wait-screen 1 2"), "error timeout");
    EXPECT_EQ(Run("screen"), "ok 0");
}

TEST_F(StartupTest, AMissingKeyShowsTheMissingText) {
    Launch();
    // The French table is valid but has no items. Loading it still counts as a choice and opens
    // the menu; only the lookup of the caption's key fails.
    Run("press LocalizationManager.LoadLocalizedText localizedText_fr.json");
    EXPECT_EQ(Run("wait-screen 1"), "ok");
    EXPECT_EQ(LanguageCaption(), "Localized text not found");
}

TEST_F(StartupTest, ChangingTheLanguageChoosesAgainOnTheStartScreen) {
    Launch();
    Run("press LocalizationManager.LoadLocalizedText localizedText_es.json");
    ASSERT_EQ(Run("wait-screen 1"), "ok");
    // Consent has to be answered first: its modal card covers the menu, and a press on
    // CambiarIdioma below it would change nothing.
    EXPECT_EQ(Run("press Funciones.SetGDPR"), "ok");
    EXPECT_EQ(Run("press Funciones.CambiarIdioma"), "ok");
    EXPECT_EQ(Run("screen"), "ok 0");
    ASSERT_NE(LocalizationManager::instance, nullptr);
    // The manager is still there but no longer ready. Were it ready, the start screen's wait would
    // end at once and reopen the menu.
    EXPECT_FALSE(LocalizationManager::instance->GetIsReady());
    Run("frames 1");
    EXPECT_EQ(Get("ScrollSnapRectIdiomas._currentPage"), 3);
    EXPECT_EQ(Run("press LocalizationManager.LoadLocalizedText localizedText_de.json"), "ok");
    ASSERT_EQ(Run("wait-screen 1"), "ok");
    EXPECT_EQ(LanguageCaption(), "Sprache");
}

TEST_F(StartupTest, ConsentShowsFromTheFirstFrameAndIsAnsweredBeforeALanguage) {
    struct Case {
        const char* press;
        const char* storedKey;
    };
    for (const Case& c :
         {Case{"Funciones.SetGDPR", "gdpr"}, Case{"Funciones.RechazarGDPR", "gdprRechazo"}}) {
        SCOPED_TRACE(c.press);
        // Otherwise the first case's stored answer would keep the card from showing in the second.
        prefs.Clear();
        Launch();
        Run("frames 1");
        EXPECT_EQ(Run("screen"), "ok 0");
        ASSERT_TRUE(Shown("InicioController.panelGDPR"));
        // No table yet: the compact card beside the language list, in English.
        EXPECT_TRUE(Shown("InicioController.consentimientoCompacto"));
        EXPECT_FALSE(Shown("InicioController.consentimientoModal"));
        json texts = json::parse(Run("labels InicioController.panelGDPR").substr(3));
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0]["text"], "Your privacy");
        // With no table loaded a lookup could only give the missing text, so the card must bring
        // its own English.
        for (const auto& t : texts)
            EXPECT_NE(t["text"], "Localized text not found");

        EXPECT_EQ(Run(std::string("press ") + c.press), "ok");
        EXPECT_FALSE(Shown("InicioController.panelGDPR"));
        EXPECT_EQ(prefs.GetInt(c.storedKey), 1);
        // Answering consent is not choosing a language: the screen stays until a table is loaded.
        EXPECT_EQ(Run("screen"), "ok 0");
        Run("press LocalizationManager.LoadLocalizedText localizedText_en.json");
        ASSERT_EQ(Run("wait-screen 1"), "ok");
        EXPECT_FALSE(Shown("InicioController.panelGDPR"));

        // Answered either way, it is never asked again.
        Launch();
        Run("frames 1");
        EXPECT_FALSE(Shown("InicioController.panelGDPR"));
    }
}

TEST_F(StartupTest, TheCompactConsentLeavesTheLanguageListToTheTouch) {
    Launch();
    Run("frames 1");
    ASSERT_TRUE(Shown("InicioController.consentimientoCompacto"));
    // The lowest controls of the screen: the pager's arrow and its last page.
    EXPECT_EQ(Run("press ScrollSnapRectIdiomas.NextScreen"), "ok");
    // A press on a covered control also replies "ok", so the effect is checked as well: the page
    // here, the stored language and the screen below.
    EXPECT_EQ(Get("ScrollSnapRectIdiomas._currentPage"), 1);
    EXPECT_EQ(Run("press LocalizationManager.LoadLocalizedText localizedText_de.json"), "ok");
    EXPECT_EQ(prefs.GetString("idioma"), "localizedText_de.json");
    EXPECT_EQ(Run("screen"), "ok 1");
}

TEST_F(StartupTest, ConsentSpeaksTheChosenLanguageAsAModalCardUntilAccepted) {
    // Replaces the German table before the launch with one that has two of the card's texts and
    // leaves out the one for accepting.
    files.Contents()["/assets/localizedText_de.json"] = json{
        {"items", json::array({{{"key", "CONSENT_TITLE"}, {"value", "Deine Privatsphäre"}},
                               {{"key", "DECLINE"},
                                {"value", "Ablehnen"}}})}}.dump();
    Launch();
    Run("frames 1");
    ASSERT_TRUE(Shown("InicioController.panelGDPR"));
    EXPECT_EQ(Run("press LocalizationManager.LoadLocalizedText localizedText_de.json"), "ok");
    ASSERT_EQ(Run("wait-screen 1"), "ok");
    // It stays over the next screen, now modal and in German.
    ASSERT_TRUE(Shown("InicioController.panelGDPR"));
    EXPECT_TRUE(Shown("InicioController.consentimientoModal"));
    EXPECT_FALSE(Shown("InicioController.consentimientoCompacto"));
    json texts = json::parse(Run("labels InicioController.panelGDPR").substr(3));
    std::vector<std::string> shown;
    for (const auto& t : texts)
        shown.push_back(t["text"]);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "Deine Privatsphäre");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Ablehnen"), shown.end());
    // What the table lacks keeps its English text.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Accept"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "Localized text not found"), shown.end());
    // Modal: the menu's controls below it cannot be reached.
    EXPECT_EQ(Run("press Funciones.CambiarIdioma"), "ok");
    // Had the press got through, this would be screen 0, as when the language is changed after
    // consent.
    EXPECT_EQ(Run("screen"), "ok 1");

    // The privacy text ships with the game and shows over the panel.
    EXPECT_EQ(Run("press Funciones.MostrarPrivacidad"), "ok");
    EXPECT_TRUE(Shown("InicioController.panelPrivacidad"));
    // SetUp gives a privacy address, yet the text must show inside the game without opening the
    // browser.
    EXPECT_TRUE(browser.Opened().empty());
    EXPECT_EQ(Run("press Funciones.Disabled Privacidad"), "ok");
    EXPECT_FALSE(Shown("InicioController.panelPrivacidad"));

    EXPECT_EQ(Run("press Funciones.SetGDPR"), "ok");
    EXPECT_FALSE(Shown("InicioController.panelGDPR"));
    EXPECT_EQ(prefs.GetInt("gdpr"), 1);

    Launch();
    Run("frames 1");
    EXPECT_FALSE(Shown("InicioController.panelGDPR"));
    Run("press LocalizationManager.LoadLocalizedText localizedText_de.json");
    ASSERT_EQ(Run("wait-screen 1"), "ok");
    EXPECT_FALSE(Shown("InicioController.panelGDPR"));
}

TEST_F(StartupTest, TheStartObjectHoldsTheCatalogForTheRun) {
    Launch();
    Run("press LocalizationManager.LoadLocalizedText localizedText_en.json");
    ASSERT_EQ(Run("wait-screen 1"), "ok");
    ASSERT_NE(InicioController::Instance, nullptr);
    // Compares addresses: the controller, made on the start screen and still alive on the menu,
    // hands out the registered catalog itself, not a copy.
    EXPECT_EQ(&InicioController::Instance->GetDatos(), catalog.get());
}

// The start-up screen needs neither the crest table nor the catalog: the
// crest table is read on the frame after the screen is first shown (its
// second frame), the catalog on the one after that, each once.
TEST_F(StartupTest, TheCrestTableAndTheCatalogAreReadOnTheFramesAfterTheFirstShown) {
    struct Case {
        int frames;
        bool crests, catalog;
    };
    // Counted in calls of Frame after Start: the crest table is read in the third and the catalog
    // in the fourth. The rows for 5 and 12 check that later frames don't read the catalog again.
    const Case cases[] = {{1, false, false}, {2, false, false}, {3, true, false},
                          {4, true, true},   {5, true, true},   {12, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        int reads = 0;
        auto read = std::make_shared<crossbar::Data>();
        NewGameReadingCatalog(reads, read);
        // No crest table in the files: its read is logged.
        crossbar::art::CrestTable::ReadSharedLater(files, "/assets/crests.json");
        // Drops the lines logged so far, among them an earlier case's crest message, so that a
        // match below comes from this case's frames.
        log.Take();
        game->Start(0);
        // Frames are stepped directly because a script command would itself have the catalog read.
        for (int i = 0; i < c.frames; ++i)
            game->Frame(1.0f / 60);
        EXPECT_EQ(log.Contains("Crests: cannot read"), c.crests);
        // Has to come before GetDatos below, which reads the catalog if no frame has: after one
        // frame the count goes from 0 to 1 there, after twelve it stays at 1.
        EXPECT_EQ(reads, c.catalog ? 1 : 0);
        ASSERT_NE(InicioController::Instance, nullptr);
        EXPECT_EQ(&InicioController::Instance->GetDatos(), read.get());
        EXPECT_EQ(reads, 1);
        // The shared table outlives the game, so it is emptied for the next case.
        crossbar::art::CrestTable::Shared() = crossbar::art::CrestTable();
    }
}

// Whatever looks sooner gets them read first: the daily quiz, a screen
// asking for the catalog, any command of a script.
TEST_F(StartupTest, WhatNeedsTheCatalogSoonerHasItReadFirst) {
    const std::function<void()> askers[] = {
        [] { ASSERT_NE(crossbar::Diario::catalogo(), nullptr); },
        [] { InicioController::Instance->GetDatos(); },
        [this] {
            driver = std::make_unique<ScriptDriver>(*game, ScriptDriver::Hooks{});
            EXPECT_EQ(Run("screen"), "ok 0");
        },
    };
    int which = 0;
    for (const auto& ask : askers) {
        SCOPED_TRACE(which++);
        int reads = 0;
        auto read = std::make_shared<crossbar::Data>();
        NewGameReadingCatalog(reads, read);
        game->Start(0);
        // One frame is well short of the fourth, where the catalog would be read anyway, so the
        // read counted below is the asker's doing.
        game->Frame(1.0f / 60);
        ASSERT_NE(InicioController::Instance, nullptr);
        EXPECT_EQ(reads, 0);
        ask();
        EXPECT_EQ(reads, 1);
        // Five frames in all, past the one where the catalog is normally read: the early read must
        // replace that one, not add to it.
        for (int i = 0; i < 4; ++i)
            game->Frame(1.0f / 60);
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(&InicioController::Instance->GetDatos(), read.get());
    }
}

TEST(AppCatalogTest, AnUnreadableCatalogStopsTheGame) {
    TempFolder folder;
    std::string script = folder.Path() + "/script.txt";
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // program starts. Its "quit" ends a game that starts after all.
    std::ofstream(script) << "screen\nquit\n";
    std::string command = std::string(CROSSBAR_BINARY) + " --headless --script " + script +
                          " --data-dir " + folder.Path() + "/files --catalog " + folder.Path() +
                          "/missing.json >" + folder.Path() + "/out.txt 2>" + folder.Path() +
                          "/err.txt";
    int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code: first a normal exit is made sure of, then
    // the code is taken out of it.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream err(folder.Path() + "/err.txt");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("cannot read catalog"), std::string::npos) << message;
}

}  // namespace
