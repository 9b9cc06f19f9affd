#pragma once
// The section menu and the level screen, end to end: the real screen builders
// in an engine driven by the script driver, with in-memory files and
// preferences, the scripted review service and headless adverts, a fixed date,
// and a start object holding a catalog the test fills.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/services/HeadlessAds.h"
#include "engine/services/MemoryFiles.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/ScriptedReview.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/RegisterStatics.h"
#include "game/content/Data.h"
#include "game/localization/LocalizationManager.h"
#include "game/puzzle/GameManager.h"
#include "game/screens/InicioController.h"
#include "game/screens/NivelController.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/Player.h"
#include "game/storage/SaveSystem.h"
#include "scenes/LevelScreen.h"
#include "scenes/MenuScreen.h"

namespace menu_test {

using crossbar::Quiz;

inline Quiz Q(const std::string& acierto, const std::string& img) {
    Quiz q;
    q.acierto = acierto;
    q.img = engine::PictureLibrary::Get(img);
    return q;
}

// A list of n plain quizzes.
inline std::vector<Quiz> Plain(int n) {
    std::vector<Quiz> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Q(".Q" + std::to_string(i), "crest-q" + std::to_string(i)));
    return out;
}

// n progress entries, the first `solved` of them solved.
inline std::vector<std::string> Entries(int n, int solved) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back("Q" + std::to_string(i) + (i < solved ? "*" : ""));
    return out;
}

class MenuTest : public ::testing::Test {
protected:
    // Screen 9 holds nothing but the start object; the menu reads its catalog.
    static constexpr int kBoot = 9;

    void SetUp() override {
        crossbar::ResetStatics();
        engine::Services::Install(&files);
        engine::Services::Install(&prefs);
        engine::Services::Install(&review);
        engine::Services::Install(&ads);
        SetDate(2026, 1, 3);
        data = std::make_shared<crossbar::Data>();
        engine.RegisterScreen(kBoot, [this](engine::GameObject& canvas) {
            auto* start = canvas.AddChild("Inicio")->AddComponent<crossbar::InicioController>();
            start->datos = data;
        });
        engine.RegisterScreen(1, [this](engine::GameObject& canvas) {
            crossbar::scenes::BuildMenuScreen(canvas);
            if (authorMenu)
                authorMenu(*canvas.GetComponentInChildren<crossbar::SeccionesManager>(true));
        });
        engine.RegisterScreen(2, crossbar::scenes::BuildLevelScreen);
        // The puzzle screen is another's; the tiles only need somewhere to go.
        engine.RegisterScreen(3, [](engine::GameObject& canvas) { canvas.AddChild("Puzzle"); });
        engine.RegisterScreen(0, [](engine::GameObject& canvas) { canvas.AddChild("Inicio"); });
    }

    void TearDown() override {
        crossbar::ResetStatics();
        engine::Services::Clear();
    }

    void SetDate(int y, int m, int d) { engine::Time::SetFixedDate({y, m, d}); }

    void SavePlayer(int aciertos, int coins) {
        crossbar::Player p;
        p.aciertos = aciertos;
        p.coins = coins;
        crossbar::SaveSystem::SavePlayer(p);
    }
    void SaveLevel(const std::string& file, const std::vector<std::string>& entries) {
        crossbar::SaveSystem::SaveAciertos(entries, file);
    }

    // The first start of the menu (the start object first), or a later one.
    void OpenMenu() {
        if (!started) {
            engine.Start(kBoot);
            engine.Frame(1.0f / 60);
            started = true;
        }
        engine.LoadScreen(1);
        Run("frames 2");
        ASSERT_EQ(engine.ShownScreen(), 1);
        sm = engine.Find<crossbar::SeccionesManager>();
        ASSERT_NE(sm, nullptr);
    }

    std::string Run(const std::string& line) { return driver.Execute(line); }
    // The JSON value of a successful `get`-like command.
    nlohmann::json Value(const std::string& line) {
        std::string out = Run(line);
        EXPECT_EQ(out.rfind("ok ", 0), 0u) << line << " -> " << out;
        if (out.rfind("ok ", 0) != 0) return nullptr;
        return nlohmann::json::parse(out.substr(3));
    }
    int Pref(const char* key) { return prefs.GetInt(key); }

    // On each side of a full purse, with the offer standing or not: the
    // screen `open` shows pulses its plus button (`plus` finds it) while
    // coins can be earned, and its coin button (`hints`) is off when full.
    void CheckPlusButtonAtAFullPurse(const std::function<void()>& open,
                                     const std::function<engine::Button*()>& plus,
                                     const std::string& hints) {
        struct Case {
            int coins;
            bool offer;
            bool pulses;
            bool hintsUsable;
        } cases[] = {{14, true, true, true}, {15, true, false, false}, {14, false, false, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.coins) + (c.offer ? " offered" : " not offered"));
            crossbar::LocalizationManager::botonMas = c.offer;
            SavePlayer(0, c.coins);
            open();
            ASSERT_NE(plus(), nullptr);
            EXPECT_EQ(engine.GetTweens().CountOn(&plus()->gameObject()), c.pulses ? 3u : 0u);
            EXPECT_EQ(Value("get " + hints)["interactable"], c.hintsUsable);
        }
        crossbar::LocalizationManager::botonMas = false;
    }

    engine::MemoryFiles files{"/data/files", "/assets"};
    engine::MemoryPreferences prefs;
    engine::ScriptedReview review;
    engine::HeadlessAds ads;
    engine::LogCapture log;
    std::shared_ptr<crossbar::Data> data;
    engine::Engine engine;
    crossbar::app::ScriptDriver driver{engine, {}, &log};
    // Runs after the menu's builder, before its start (an authored variant).
    std::function<void(crossbar::SeccionesManager&)> authorMenu;
    crossbar::SeccionesManager* sm = nullptr;
    bool started = false;
};

}  // namespace menu_test
