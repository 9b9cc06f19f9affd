#pragma once
// The steps of a test that walks a whole game through the script driver:
// every line must answer "ok", and a value comes back as the JSON after it.
// With the small catalogs these road tests play.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "game/content/Catalog.h"
#include "game/storage/SaveSystem.h"
#include "tests/support/InProcessGame.h"

namespace crossbar::support {

// A game on a catalog given as its JSON text, with a fixed seed.
inline InProcessGame::Setup RoadSetup(const std::string& name, const char* catalogJson) {
    InProcessGame::Setup setup;
    setup.name = name;
    setup.catalog = std::make_shared<const Data>(Catalog::Parse(catalogJson, "road.json").data);
    setup.seed = 11;
    return setup;
}

// A first crest level of `n` quizzes, each answered CAFE.
inline std::string Crests(int n) {
    std::string list;
    for (int i = 0; i < n; ++i)
        list += std::string(i ? "," : "") + R"({"acierto": ".CAFE", "img": "crest-ajax"})";
    return R"({"logos1": [)" + list + "]}";
}

class DriverSteps : public ::testing::Test {
protected:
    void TearDown() override { game.reset(); }

    std::string Run(const std::string& line) {
        std::string out = driver->Execute(line);
        EXPECT_EQ(out.rfind("ok", 0), 0u) << line << " -> " << out;
        return out;
    }
    nlohmann::json Value(const std::string& line) {
        return nlohmann::json::parse(Run(line).substr(3));
    }
    bool Shown(const std::string& ref) { return Value("get " + ref).value("shown", false); }

    // A fresh game named `name` on `catalogJson`, whose first crest level of
    // `entries` quizzes has its first `solved` solved already; its log lines
    // go to `log`.
    void Boot(const std::string& name, const std::string& catalogJson, int solved, int entries) {
        game.reset();
        InProcessGame::Setup setup;
        setup.name = name;
        setup.catalog =
            std::make_shared<const Data>(Catalog::Parse(catalogJson, name + ".json").data);
        setup.log = &log;
        setup.beforeScreens = [solved, entries] {
            if (solved == 0) return;
            std::vector<std::string> done(static_cast<std::size_t>(entries), "");
            for (int i = 0; i < solved; ++i)
                done[static_cast<std::size_t>(i)] = "*";
            SaveSystem::SaveAciertos(done, "Logos1.kvd");
        };
        game = std::make_unique<InProcessGame>(setup);
        driver = game->driver.get();
    }

    // From the menu to the first quiz of section 1, its tutorial put away.
    void OpenFirstQuiz() {
        Run("press SeccionesManager.CargarSeccion 1");
        Run("wait 2");
        Run("press SeccionesManager.CargarNivel 1");
        Run("wait-screen 2");
        Run("press NivelController.ElementoElegido 0");
        Run("wait-screen 3");
        Run("press Funciones.Disabled Tutorial");
    }

    engine::LogCapture log;
    std::unique_ptr<InProcessGame> game;
    app::ScriptDriver* driver = nullptr;
};

}  // namespace crossbar::support
