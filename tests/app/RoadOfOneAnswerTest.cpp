// The whole road of one answer, from the language choice to the level screen
// and back to the menu with the new totals, on the real screens and the real
// services of a headless run, in a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"
#include "game/content/Catalog.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/NivelController.h"
#include "game/screens/SeccionesManager.h"
#include "tests/support/DriverSteps.h"
#include "tests/support/InProcessGame.h"

using namespace crossbar;
using nlohmann::json;

namespace {

class RoadTest : public support::DriverSteps {
protected:
    void SetUp() override {
        game = std::make_unique<support::InProcessGame>(
            support::RoadSetup("road", R"({"logos1": [{"acierto": ".ABBA", "img": "crest-arsenal"},
                                          {"acierto": ".CAFE", "img": "crest-ajax"}]})"));
        folder = game->Folder();
        driver = game->driver.get();
    }

    // Types the answer with the pool's buttons, as a player would.
    void Type(const std::string& answer) {
        std::vector<bool> used(Value("get GameManager.btnAleatorias").size(), false);
        for (char c : answer) {
            for (std::size_t i = 0; i < used.size(); ++i) {
                json labels = Value("labels GameManager.btnAleatorias[" + std::to_string(i) + "]");
                if (used[i] || labels.empty() || labels[0]["text"] != std::string(1, c)) continue;
                used[i] = true;
                Run("tap GameManager.btnAleatorias[" + std::to_string(i) + "]");
                break;
            }
        }
    }

    std::filesystem::path folder;
};

}  // namespace

TEST_F(RoadTest, OneAnswerFromTheLanguageChoiceBackToTheMenu) {
    EXPECT_EQ(Run("screen"), "ok 0");
    Run("press LocalizationManager.LoadLocalizedText localizedText_en.json");
    Run("wait-screen 1");
    Run("press Funciones.SetGDPR");
    EXPECT_EQ(Value("get SeccionesManager.scoreTotal"), 0);
    OpenFirstQuiz();

    Type("ABBA");
    EXPECT_NE(Run("log").find("Correcto"), std::string::npos);
    Run("wait 1.3");
    // The next unsolved quiz of the level opens on a rebuilt board.
    Run("wait-screen 3");
    EXPECT_EQ(Value("get SeccionesManager.jugador")["aciertos"], 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "filesLogos1.kvd"));
    EXPECT_TRUE(std::filesystem::exists(folder / "files" / "player.kvd"));

    Run("key back");
    Run("wait-screen 2");
    Run("key back");
    Run("wait-screen 1");
    EXPECT_EQ(Value("get SeccionesManager.scoreTotal"), 1);
    // The level's progress list, as the menu read it back from its file.
    EXPECT_EQ(Value("get SeccionesManager.logos1"), json::array({".ABBA*", ".CAFE"}));
}
