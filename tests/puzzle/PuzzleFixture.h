/*
 * Gives each puzzle test its own engine, script driver and in-memory services, installed before
 * the test and withdrawn after it. Open builds a level and passes on to OpenLevel, which writes
 * the game's static selection and then starts the puzzle screen. From there a test acts by sending
 * script lines to the driver and judges the outcome by button labels, values read back or the
 * captured log. The selection lives in statics that outlast a test, so they are reset at both
 * ends.
 */
#pragma once
// The real puzzle screen in process: services in memory, a small level set
// into the current selection, an empty level screen, and the script driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/services/HeadlessAds.h"
#include "engine/services/MemoryFiles.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/RegisterStatics.h"
#include "game/ads/Bonificado.h"
#include "game/content/Quiz.h"
#include "game/localization/LocalizationManager.h"
#include "game/puzzle/GameManager.h"
#include "game/puzzle/PistasCompradas.h"
#include "game/screens/NivelController.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/Player.h"
#include "game/storage/PrefKeys.h"
#include "game/storage/SaveSystem.h"
#include "scenes/PuzzleScreen.h"

namespace puzzletest {

using crossbar::GameManager;

inline crossbar::Quiz MakeQuiz(const std::string& acierto, const std::string& img = "crest-test",
                               const std::string& pregunta = "") {
    crossbar::Quiz q;
    q.acierto = acierto;
    q.img = engine::PictureLibrary::Get(img);
    q.pregunta = pregunta;
    return q;
}

class PuzzleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Services::Install(&files);
        engine::Services::Install(&prefs);
        engine::Services::Install(&ads);
        engine::Services::Install(&settings);
        settings.rewardedAdUnitId = "rewarded-test";
        // The hint tutorial is seen; tests of it clear this.
        prefs.SetInt(crossbar::PrefKeys::tutPistas, 1);
        // The reset comes before the player is assigned below, so it cannot undo that. The fixed
        // seed makes random draws repeat from run to run.
        crossbar::ResetStatics();
        engine::Random::Seed(7);
        engine::Time::Reset();
        engine::Audio::ClearHistory();

        engine.RegisterScreen(2, [](engine::GameObject&) {});
        engine.RegisterScreen(3, crossbar::scenes::BuildPuzzleScreen);
        // The long-lived objects the puzzle screen relies on: the language
        // manager (lookups, offer countdown) and the current player.
        engine::GameObject& keep = engine.LongLivedRoot();
        language = keep.AddChild("Idioma")->AddComponent<crossbar::LocalizationManager>();
        player = keep.AddChild("Jugador")->AddComponent<crossbar::Player>();
        crossbar::SeccionesManager::jugador = player;
    }

    // Runs while the fixture's members still exist, so the services are withdrawn before the
    // objects behind them are destroyed.
    void TearDown() override {
        crossbar::ResetStatics();
        engine::Services::Clear();
    }

    // Chooses quiz k of a new level and opens the puzzle screen on it; hints
    // bought on the level before are not its own.
    void Open(std::vector<std::string> answers, int k = 0, int coins = 7) {
        // Bought hints are held both in this file and in static state, so both are cleared.
        files.Contents().erase("/data/files/pistas.json");
        crossbar::PistasCompradas::ResetStatics();
        level.clear();
        for (auto& a : answers)
            level.push_back(MakeQuiz(a));
        // Called only once the level is filled: it stores a pointer to one of its quizzes, which a
        // later push_back could leave dangling.
        OpenLevel(k, coins);
    }
    // Opens the level as it stands and keeps the bought hints, so a test can come back to the same
    // quizzes.
    void OpenLevel(int k, int coins = 7) {
        player->coins = coins;
        crossbar::NivelController::elemento = &level;
        // An index outside the level, such as -1, selects no quiz, though nBotonNivel still
        // receives it.
        crossbar::NivelController::gameElegido =
            k >= 0 && k < static_cast<int>(level.size()) ? &level[k] : nullptr;
        GameManager::nBotonNivel = k;
        GameManager::extension = "Logos1.kvd";
        // A score text that is already set is kept; otherwise a level of two quizzes starts at
        // "0/2".
        if (crossbar::SeccionesManager::puntosSeccionElegida.empty())
            crossbar::SeccionesManager::puntosSeccionElegida = "0/" + std::to_string(level.size());
        engine.Start(3);
        Run("frames 1");
    }

    std::string Run(const std::string& line) { return driver.Execute(line); }
    // Strips the three characters of "ok " and parses the rest as JSON, so "ok 10" gives the
    // number 10; with nothing after the prefix the result is a null value.
    nlohmann::json Get(const std::string& ref) {
        std::string out = Run("get " + ref);
        EXPECT_EQ(out.rfind("ok ", 0), 0u) << ref << ": " << out;
        return out.size() > 3 ? nlohmann::json::parse(out.substr(3)) : nlohmann::json();
    }

    // Needs an open puzzle screen, as the result of the search is dereferenced unchecked. Fetch it
    // again after another Open, which starts the screen anew.
    GameManager& Gm() { return *engine.Find<GameManager>(); }
    static engine::Label* LabelOf(engine::Button* b) {
        return b->gameObject().GetComponentInChildren<engine::Label>(true);
    }
    static std::string Text(engine::Button* b) { return LabelOf(b)->text; }
    // Every slot button of answer row 1 or 2, shown or not.
    std::vector<engine::Button*> Row(int r) {
        auto* grid = r == 1 ? Gm().gridResultado : Gm().gridResultado2;
        return grid->gameObject().GetComponentsInChildren<engine::Button>(true);
    }
    // The shown slots of both rows, in reading order.
    std::vector<engine::Button*> Slots() {
        std::vector<engine::Button*> out;
        for (auto* grid : {Gm().gridResultado, Gm().gridResultado2})
            if (grid->gameObject().ActiveSelf())
                for (auto* b : grid->gameObject().GetComponentsInChildren<engine::Button>())
                    out.push_back(b);
        return out;
    }
    // Empty slots add nothing, so gaps close up: with the first slot free and B in the second this
    // gives "B". To check which slot holds a letter, read Row instead.
    std::string Typed() {
        std::string s;
        for (auto* b : Slots())
            s += Text(b);
        return s;
    }
    // Presses, for each letter, the first shown pool button that holds it.
    void Type(const std::string& word) {
        // Goes by code point, not byte, so Ñ is looked up as one letter.
        for (char32_t c : engine::DecodeUtf8(word)) {
            std::string letter = engine::EncodeUtf8(c);
            std::string name;
            for (auto* b : Gm().btnAleatorias)
                if (b->gameObject().ActiveSelf() && Text(b) == letter && b->interactable) {
                    name = b->gameObject().name;
                    break;
                }
            // An ASSERT here leaves only this helper; the calling test carries on.
            ASSERT_FALSE(name.empty()) << "no pool button holds " << letter;
            ASSERT_EQ(Run("press GameManager.LetraElegida " + name), "ok");
        }
    }
    // Compares whole lines, so "Incorrecto" does not count as "Correcto". Lines stay until
    // log.Clear(), so clear it before checking for a second answer.
    bool Logged(const std::string& text) const {
        for (const auto& l : log.Lines())
            if (l.text == text) return true;
        return false;
    }

    // The order of these members matters: they are destroyed in reverse, so the driver goes before
    // the engine, and the engine before the services and the log.
    engine::LogCapture log;
    engine::MemoryFiles files{"/data/files", "/assets"};
    engine::MemoryPreferences prefs;
    engine::HeadlessAds ads;
    engine::Settings settings;
    engine::Engine engine;
    crossbar::app::ScriptDriver driver{engine, {}, &log};
    // Both components belong to the engine's long-lived root, so these pointers own nothing.
    crossbar::LocalizationManager* language = nullptr;
    crossbar::Player* player = nullptr;
    std::vector<crossbar::Quiz> level;
};

}  // namespace puzzletest
