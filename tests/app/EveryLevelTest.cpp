// Every level of the bundled catalog, in each of the six languages: the real
// screens and services of a headless run in a fresh data folder, a fixed
// seed and date. For each level of each section, and the emoji level, the
// first quiz is opened from its tile and answered with the pool's buttons as
// a player would, and the level's progress file then marks it solved. Empty
// levels are skipped with a note, so the run holds for any catalog.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Engine.h"
#include "game/content/Catalog.h"
#include "game/content/CatalogCheck.h"
#include "game/content/LevelTable.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/SaveSystem.h"
#include "tests/support/InProcessGame.h"

using namespace crossbar;
using nlohmann::json;

namespace {

class EveryLevel : public testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override {
        const std::string assets = CROSSBAR_ASSETS_DIR;
        catalog = std::make_shared<const Data>(Catalog::Load(assets + "/catalog.json").data);
        std::vector<std::string> faults;
        language = CatalogCheck::ReadLanguageFile(assets + "/" + std::string(GetParam()), faults);
        ASSERT_EQ(faults, std::vector<std::string>{});
        support::InProcessGame::Setup setup;
        setup.name = "every-level";
        setup.catalog = catalog;
        game = std::make_unique<support::InProcessGame>(setup);
        engine = game->engine.get();
        driver = game->driver.get();
    }
    void TearDown() override { game.reset(); }

    std::string Run(const std::string& line) {
        std::string out = driver->Execute(line);
        EXPECT_EQ(out.rfind("ok", 0), 0u) << line << " -> " << out;
        return out;
    }
    json Value(const std::string& line) {
        std::string out = Run(line);
        return out.size() > 3 ? json::parse(out.substr(3)) : json();
    }

    // The answer the puzzle screen asks for, without its row split.
    std::string Answer(const Quiz& quiz) {
        std::string answer =
            quiz.acierto.starts_with(".") ? quiz.acierto.substr(1) : language.items[quiz.acierto];
        if (std::size_t split = answer.find('_'); split != std::string::npos && split > 0)
            answer.erase(split, 1);
        return answer;
    }

    // Places each letter with a pool button that shows it and is still unused.
    void Type(const std::string& answer) {
        std::vector<std::string> pool;
        for (std::size_t i = 0; i < Value("get GameManager.btnAleatorias").size(); ++i) {
            json labels = Value("labels GameManager.btnAleatorias[" + std::to_string(i) + "]");
            pool.push_back(labels.empty() ? "" : labels[0]["text"].get<std::string>());
        }
        for (char32_t c : engine::DecodeUtf8(answer)) {
            auto it = std::find(pool.begin(), pool.end(), engine::EncodeUtf8(c));
            ASSERT_NE(it, pool.end()) << "no pool button shows a letter of " << answer;
            Run("tap GameManager.btnAleatorias[" + std::to_string(it - pool.begin()) + "]");
            it->clear();
        }
    }

    // Opens a level from the menu (past its locks, which the menu tests
    // cover), answers its first quiz and checks its progress file.
    void PlayFirstQuiz(const LevelRow& row) {
        const std::vector<Quiz>& quizzes = *catalog->List(row.lista);
        const std::string level = std::string(row.lista) + " (" + std::string(GetParam()) + ")";
        if (quizzes.empty()) {
            engine::Log::Info("Every level: " + level + " is empty, skipped");
            return;
        }
        SeccionesManager* sm = engine->Find<SeccionesManager>();
        ASSERT_NE(sm, nullptr) << level;
        if (row.seccion == 0) {
            sm->CargarEmojis();
        } else {
            sm->CargarSeccion(row.seccion);
            sm->CargarNivel(row.nivel);
        }
        Run("wait-screen 2");
        // A national-team level shows its formation over the tiles: the quiz
        // is chosen by its position marker, which finds it by its number.
        if (KindOf(quizzes[0]) == QuizKind::NationalKit)
            Run("press NivelController.JugadorSeleccionElegido " + quizzes[0].pos);
        else
            Run("press NivelController.ElementoElegido 0");
        Run("wait-screen 3");
        // The hint tutorial covers the board the first time only.
        driver->Execute("press Funciones.Disabled Tutorial");

        Type(Answer(quizzes[0]));
        Run("wait 1.3");
        Run("frames 2");

        std::shared_ptr<std::vector<std::string>> progress =
            SaveSystem::LoadAciertos(std::string(row.archivo));
        ASSERT_NE(progress, nullptr) << level;
        ASSERT_FALSE(progress->empty()) << level;
        EXPECT_EQ(progress->front(), quizzes[0].acierto + "*") << level;

        // Back to the menu, which counts everything again.
        for (int i = 0; i < 3; ++i) {
            const int shown = Value("screen").get<int>();
            if (shown <= 1) break;
            Run("key back");
            Run("wait-screen " + std::to_string(shown - 1));
        }
        EXPECT_EQ(Value("screen"), 1) << level;
    }

    std::unique_ptr<support::InProcessGame> game;
    engine::Engine* engine = nullptr;
    app::ScriptDriver* driver = nullptr;
    std::shared_ptr<const Data> catalog;
    LanguageFile language;
};

}  // namespace

TEST_P(EveryLevel, FirstQuizOfEachLevelSolvedAndStored) {
    Run("press LocalizationManager.LoadLocalizedText " + std::string(GetParam()));
    Run("wait-screen 1");
    Run("press Funciones.SetGDPR");
    int played = 0;
    for (const LevelRow& row : LevelTable::Rows()) {
        PlayFirstQuiz(row);
        if (HasFatalFailure()) return;
        played += !catalog->List(row.lista)->empty();
    }
    EXPECT_EQ(Value("get SeccionesManager.scoreTotal"),
              played - static_cast<int>(!catalog->emojis.empty()));
}

INSTANTIATE_TEST_SUITE_P(SixLanguages, EveryLevel, testing::ValuesIn(kLanguageFiles),
                         [](const testing::TestParamInfo<std::string_view>& tested) {
                             return std::string(tested.param.substr(14, 2));
                         });
