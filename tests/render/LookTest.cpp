// Every screen drawn as a long run draws it looks as its first drawing on a
// new target does: one target kept for the whole walk, each frame redrawing
// only what changed, still images copied from composites, and pictures,
// texts and composites dropped for a small cache budget and made again. The
// walk takes the real screens from the language choice to a quiz of every
// kind (the screenshots' catalog), a frame drawn every 50 ms of game time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/content/Catalog.h"
#include "tests/support/InProcessGame.h"
#include "tests/support/PixelDifferences.h"

using namespace crossbar;

namespace {

class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::InProcessGame::Setup setup;
        setup.name = "look";
        setup.catalog = std::make_shared<const Data>(
            Catalog::Load(CROSSBAR_TEST_DIR "/../docs/screenshots/kinds-catalog.json").data);
        setup.seed = 7;
        game = std::make_unique<support::InProcessGame>(setup);
        kept.SceneRenderer()->SetCacheBudget(kBudget);
        Draw();
    }
    void TearDown() override { game.reset(); }

    void Draw() { ASSERT_TRUE(kept.Draw(game->engine->Roots())); }
    // Runs a command, drawing the kept target after it and after every
    // 50 ms of a wait.
    void Run(const std::string& line, bool must = true) {
        std::string out;
        if (line.rfind("wait ", 0) == 0) {
            for (float left = std::stof(line.substr(5)); left > 0; left -= 0.05f) {
                out = game->driver->Execute("wait " + std::to_string(std::min(left, 0.05f)));
                Draw();
            }
        } else {
            out = game->driver->Execute(line);
            Draw();
        }
        if (must) {
            EXPECT_EQ(out.rfind("ok", 0), 0u) << line << " -> " << out;
        }
    }
    // The kept target against a first drawing of the same frame.
    void ExpectSameLook(const std::string& where) {
        SCOPED_TRACE(where);
        engine::Offscreen fresh(1080, 1920);
        ASSERT_TRUE(fresh.Draw(game->engine->Roots()));
        EXPECT_EQ(support::Differences(kept.Pixels(), fresh.Pixels(), kLevels), "");
    }

    // A composite rounds twice (its tint, then its blending): a few levels
    // of 255 where the direct drawing rounds once.
    static constexpr int kLevels = 5;
    // Less than a screen's pictures: the walk drops and remakes them.
    static constexpr std::size_t kBudget = 6u << 20;
    std::unique_ptr<support::InProcessGame> game;
    engine::Offscreen kept{1080, 1920};
};

}  // namespace

TEST_F(LookTest, EveryScreenDrawnFrameAfterFrameLooksAsItsFirstDrawing) {
    Run("wait 0.5");
    ExpectSameLook("start-up");
    Run("press LocalizationManager.LoadLocalizedText localizedText_en.json");
    Run("wait-screen 1");
    Run("press Funciones.SetGDPR", false);
    Run("wait 0.5");
    ExpectSameLook("section menu");
    Run("press SeccionesManager.CargarSeccion 1");
    Run("wait 2");
    ExpectSameLook("section");
    Run("press SeccionesManager.CargarNivel 1");
    Run("wait-screen 2");
    Run("wait 0.5");
    ExpectSameLook("level screen");
    const char* kinds[] = {"picture", "question", "four pictures", "transfer",
                           "career",  "line-up",  "emoji"};
    for (int i = 0; i < 7; ++i) {
        Run("press NivelController.ElementoElegido " + std::to_string(i));
        Run("wait-screen 3");
        Run("press Funciones.Disabled Tutorial", false);
        Run("wait 0.5");
        ExpectSameLook(std::string("puzzle, ") + kinds[i]);
        Run("key back");
        Run("wait-screen 2");
        Run("wait 0.3");
        ExpectSameLook(std::string("level screen after ") + kinds[i]);
    }
}
