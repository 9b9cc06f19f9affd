// Hints bought on a quiz stay with it until it is solved: played end to end
// on the real game executable through its script driver, in a fresh data
// folder with a fixed seed and date. The letters shown and removed come back
// when the quiz is opened again after Back and after a restart, on the same
// pool, with nothing charged twice, and are forgotten once it is solved.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "game/puzzle/PistasCompradas.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/QuizBot.h"
#include "tests/services/TempFolder.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using crossbar::test::Load;
using crossbar::test::Store;

class KeptHints : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::path(folder.Path()) / "files";
        catalog = fs::path(folder.Path()) / "catalog.json";
        Store(catalog, R"({"logos1": [{"acierto": ".PARIS", "img": "crest-psg"},
                                      {"acierto": ".ROMA", "img": "crest-roma"}]})");
    }

    std::unique_ptr<GameProcess> Start() {
        return std::make_unique<GameProcess>(
            std::vector<std::string>{"--data-dir", data.string(), "--seed", "5", "--date",
                                     "2026-12-24", "--catalog", catalog.string()},
            (fs::path(folder.Path()) / "stderr.txt").string());
    }

    // What the player sees of the board: every pool button's letter, colour
    // and whether it takes a tap, and every slot's letter and colour.
    static json Board(QuizBot& bot) {
        json board = json::object();
        for (const char* part : {"GameManager.btnAleatorias[0]^", "GameManager.botonesGrid1[0]^"})
            for (const json& l : bot.Value(std::string("labels ") + part))
                if (l.value("shown", false))
                    board[l["name"].get<std::string>()] = {l["text"], l["color"]};
        for (const json& i : bot.Value("images GameManager.btnAleatorias[0]^"))
            if (i.value("shown", false) && i.contains("interactable"))
                board[i["name"].get<std::string>()] = {i["color"], i["interactable"]};
        return board;
    }

    // The files beside the data folder: the level progress files.
    std::map<std::string, std::string> ProgressFiles() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(folder.Path()))
            if (e.path().extension() == ".kvd") out[e.path().filename().string()] = Load(e.path());
        return out;
    }

    crossbar::PistasCompradas::Todas Kept() const {
        crossbar::PistasCompradas::Todas todas;
        std::string error;
        EXPECT_TRUE(crossbar::PistasCompradas::Leer(Load(data / "pistas.json"), todas, error))
            << error;
        return todas;
    }

    TempFolder folder;
    fs::path data;
    fs::path catalog;
};

}  // namespace

TEST_F(KeptHints, ShownAndRemovedLettersComeBackAfterBackAndAfterARestart) {
    struct Case {
        const char* name;
        bool restart;  // else Back to the level screen, and the same tile again
    };
    for (const Case& c : {Case{"Back and reopen", false}, Case{"quit and restart", true}}) {
        SCOPED_TRACE(c.name);
        // A fresh data folder, and no level files beside it.
        for (const auto& e : fs::directory_iterator(folder.Path()))
            if (e.path() != catalog) fs::remove_all(e.path());
        auto game = Start();
        auto bot = std::make_unique<QuizBot>(*game);
        bot->ToMenu();
        ASSERT_EQ(bot->Player()["coins"], 8);
        bot->OpenLevel(1, 1);
        bot->OpenQuiz(0);
        const std::map<std::string, std::string> progress = ProgressFiles();
        // Two shown letters (2 coins each) and one removed letter (1 coin).
        bot->Must("press GameManager.MostrarLetra");
        bot->Must("press GameManager.MostrarLetra");
        bot->Must("press GameManager.QuitarLetra");
        bot->Must("wait 0.2");
        ASSERT_EQ(bot->Player()["coins"], 3);
        const json board = Board(*bot);
        ASSERT_EQ(bot->Value("get GameManager.botonesCompletos"), 2);

        if (c.restart) {
            EXPECT_EQ(game->Quit(), 0);
            game = Start();
            bot = std::make_unique<QuizBot>(*game);
            bot->ToMenu();
            bot->OpenLevel(1, 1);
        } else {
            bot->Must("key back");
            bot->Must("wait-screen 2");
        }
        bot->OpenQuiz(0);
        bot->Must("wait 0.2");
        EXPECT_EQ(Board(*bot), board);
        EXPECT_EQ(bot->Value("get GameManager.botonesCompletos"), 2);
        EXPECT_EQ(bot->Player()["coins"], 3) << "charged again, or paid back";
        EXPECT_EQ(ProgressFiles(), progress) << "the progress files changed";
        // The restored board plays on: the remaining letters solve it, and
        // its hints are then forgotten.
        EXPECT_EQ(Kept().size(), 1u);
        const json answer = bot->Value("get GameManager.elementoComprobar");
        bot->Must("type " + answer.get<std::string>());
        bot->Must("wait 2");
        EXPECT_EQ(bot->Value("screen"), 3) << "the next quiz";
        EXPECT_TRUE(Kept().empty());
        EXPECT_TRUE(bot->failures.empty()) << ::testing::PrintToString(bot->failures);
        EXPECT_EQ(game->Quit(), 0);
    }
}

TEST_F(KeptHints, ADamagedHintsFileIsSetAsideAndTheBoardIsFresh) {
    fs::create_directories(data);
    const std::string damaged = R"({"quizzes": [{"nivel": "Logos1.kvd", "posicion": 0, "letr)";
    Store(data / "pistas.json", damaged);
    auto game = Start();
    QuizBot bot(*game);
    bot.ToMenu();
    bot.OpenLevel(1, 1);
    bot.OpenQuiz(0);
    EXPECT_EQ(bot.Value("get GameManager.botonesCompletos"), 0);
    EXPECT_EQ(Load(data / "pistas.json.corrupt-1"), damaged);
    bool warned = false;
    for (const json& line : bot.Value("log"))
        warned |= line.get<std::string>().find("The bought hints") != std::string::npos &&
                  line.get<std::string>().find("is damaged") != std::string::npos;
    EXPECT_TRUE(warned);
    // The next purchase writes a whole file in its place.
    bot.Must("press GameManager.MostrarLetra");
    EXPECT_EQ(Kept().size(), 1u);
    EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    EXPECT_EQ(game->Quit(), 0);
}
