// The level screen, reached from the section menu: tiles, clue previews,
// solved marks, the formation of national-team levels, and choosing a quiz.
#include "game/storage/PrefKeys.h"
#include "tests/menu/MenuFixture.h"

using namespace menu_test;
namespace PrefKeys = crossbar::PrefKeys;

namespace {

// Makes a quiz with the kit fields filled in. The three colours differ so that a test can tell
// which image took which.
Quiz Kit(const std::string& acierto, const std::string& pos, const std::string& num) {
    Quiz q = Q(acierto, "pantalon");
    q.pos = pos;
    q.num = num;
    q.colorCami = "#FF0000";
    q.colorPant = "#0000FF";
    q.colorNum = "#FFFFFF";
    return q;
}

}  // namespace

class LevelTest : public MenuTest {
protected:
    // Opens level 1 of section 1 from the menu.
    void OpenFirstLevel() {
        prefs.SetInt(PrefKeys::jugador2020, 2);
        OpenMenu();
        ASSERT_EQ(Run("press SeccionesManager.CargarSeccion 1"), "ok");
        ASSERT_EQ(Run("wait 1.6"), "ok");
        ASSERT_EQ(Run("press SeccionesManager.CargarNivel 1"), "ok");
        ASSERT_EQ(Run("wait-screen 2"), "ok");
    }
    // Gives the images of tile i as a JSON array. The last one is the solved mark, which the tests
    // read with back().
    nlohmann::json Tile(int i) {
        return Value("images NivelController.imagenesGrid[" + std::to_string(i) + "]");
    }
};

TEST_F(LevelTest, TheScrollbarShowsFromSixteenQuizzes) {
    // The two counts on either side of the limit. Tiles are counted from 0, so n - 1 is the last
    // one in use and n must be inactive.
    for (int n : {15, 16}) {
        SCOPED_TRACE(n);
        data->logos1 = Plain(n);
        OpenFirstLevel();
        EXPECT_EQ(Value("get NivelController.scroll")["shown"], n > 15);
        EXPECT_EQ(Value("get NivelController.imagenesGrid[" + std::to_string(n - 1) + "]")["shown"],
                  true);
        EXPECT_EQ(Value("get NivelController.imagenesGrid[" + std::to_string(n) + "]")["active"],
                  false);
    }
}

TEST_F(LevelTest, ACompleteLevelColoursTheStar) {
    // One quiz short is enough to lose the colour: 20/20 gives the opaque yellow, 19/20 a white at
    // about half opacity (80 of FF).
    for (int solved : {20, 19}) {
        SCOPED_TRACE(solved);
        prefs.SetInt(PrefKeys::voto, 1);
        data->emojis = Plain(20);
        SaveLevel("Emojis.kvd", Entries(20, solved));
        // The menu is opened again in each round, after the save, so the level is built from the
        // new progress.
        OpenMenu();
        ASSERT_EQ(Run("press SeccionesManager.CargarEmojis"), "ok");
        ASSERT_EQ(Run("wait-screen 2"), "ok");
        EXPECT_EQ(Value("get NivelController.txtAciertosSeccion")["text"],
                  std::to_string(solved) + "/20");
        EXPECT_EQ(Value("get NivelController.estrella")["color"],
                  solved == 20 ? "#FFD545FF" : "#FFFFFF80");
    }
}

TEST_F(LevelTest, SolvedMarksFollowTheProgressListAsFarAsItGoes) {
    data->logos1 = Plain(5);
    // The star marks an entry as solved wherever it stands in the text, so entries 0 and 2 count.
    // Tiles 3 and 4 have no entry and must read as unsolved.
    SaveLevel("Logos1.kvd", {"Q0*", "Q1", "Q*2"});
    OpenFirstLevel();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        nlohmann::json images = Tile(i);
        const bool solved = i == 0 || i == 2;
        EXPECT_EQ(images.back()["shown"], solved);
    }
    // The cover below the mark goes once solved.
    EXPECT_EQ(Value("get NivelController.imagenesGrid[0]")["shown"], true);
    ASSERT_EQ(Run("press NivelController.ElementoElegido 2"), "ok");
    EXPECT_TRUE(crossbar::GameManager::acertado);
    EXPECT_EQ(crossbar::GameManager::nBotonNivel, 2);
    // The addresses are compared: the chosen quiz points into the catalog's own list and is no
    // copy, so that list must not be resized while a quiz is chosen.
    EXPECT_EQ(crossbar::NivelController::gameElegido, &data->logos1[2]);
    ASSERT_EQ(Run("wait-screen 3"), "ok");
}

TEST_F(LevelTest, AProgressListLongerThanTheGridIsCutShort) {
    data->logos1 = Plain(3);
    // The first three entries still mark their tiles; the other 37 have no quiz and are reported
    // as an error instead of being followed past the end.
    SaveLevel("Logos1.kvd", Entries(40, 40));
    OpenFirstLevel();
    EXPECT_EQ(Tile(2).back()["shown"], true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "the progress list has 40 entries for a level of 3 quizzes"));
}

TEST_F(LevelTest, ACareerQuizWithAGoalkeeperLoadsBothPanels) {
    Quiz q = Q(".ZIDANE", "Transfers");
    q.trEquipo1 = engine::PictureLibrary::Get("crest-juventus");
    q.por = engine::PictureLibrary::Get("card-buffon");
    // The panels share the index of their quiz. The plain quiz at 0 shows that a panel stays
    // hidden where its quiz has no use for it.
    data->logos1 = {Q(".A", "crest-a"), q};
    OpenFirstLevel();
    EXPECT_EQ(Value("get NivelController.panelesTransfers[1]")["shown"], true);
    EXPECT_EQ(Value("get NivelController.panelEquipo[1]")["shown"], true);
    EXPECT_EQ(Value("get NivelController.panelEquipo[0]")["shown"], false);
}

TEST_F(LevelTest, NationalTeamLevelsFillTheFormation) {
    // Quizzes 0 and 2 share both position and number, and "xx" is a position outside the
    // formation. The progress saved below has one entry, so quizzes 1 to 3 lie beyond its end.
    data->logos1 = {Kit(".CASILLAS", "por", "1"), Kit(".RAMOS", "ld", "15"),
                    Kit(".REINA", "por", "1"), Kit(".NOBODY", "xx", "99")};
    SaveLevel("Logos1.kvd", {"CASILLAS*"});
    OpenFirstLevel();
    EXPECT_EQ(Value("get NivelController.pSelecciones")["shown"], true);
    EXPECT_EQ(Value("get NivelController.esSeleccion"), true);
    nlohmann::json por = Value("get NivelController.panelSeleccion[0]");
    EXPECT_EQ(por["scale"], nlohmann::json::parse("[0.35,0.35]"));
    nlohmann::json kit = Value("images NivelController.panelSeleccion[0]");
    // Image 1 takes colorCami and image 2 colorPant, each with an opaque alpha of FF added.
    EXPECT_EQ(kit.at(1)["color"], "#FF0000FF");
    EXPECT_EQ(kit.at(2)["color"], "#0000FFFF");
    EXPECT_EQ(kit.at(3)["shown"], true);
    EXPECT_EQ(Value("labels NivelController.panelSeleccion[0]").at(0)["text"], "1");
    // The search for the third kit starts after the first: no second "por" marker.
    EXPECT_EQ(Value("get NivelController.contadorDinamico"), 1);

    // Two kits with the same number: the later quiz is chosen.
    ASSERT_EQ(Run("press NivelController.JugadorSeleccionElegido por"), "ok");
    EXPECT_EQ(crossbar::GameManager::nBotonNivel, 2);
    EXPECT_EQ(crossbar::NivelController::gameElegido, &data->logos1[2]);
    // Beyond the shorter progress list the quiz reads as unsolved.
    EXPECT_FALSE(crossbar::GameManager::acertado);
}

TEST_F(LevelTest, ThePlusButtonPulsesWhileCoinsCanBeEarned) {
    // The opener runs once for each purse the helper tries. The button is looked up after each
    // opening because the screen is built anew and an earlier pointer would be stale.
    CheckPlusButtonAtAFullPurse([this] { OpenFirstLevel(); },
                                [this]() -> engine::Button* {
                                    auto* nc = engine.Find<crossbar::NivelController>();
                                    // Null when the level screen is not up, which the helper
                                    // reports as a failure instead of following the pointer.
                                    return nc ? nc->botonMas : nullptr;
                                },
                                "NivelController.btnPistas");
}

TEST_F(LevelTest, TheBackKeyReturnsToTheMenu) {
    data->logos1 = Plain(3);
    OpenFirstLevel();
    ASSERT_EQ(Run("key back"), "ok");
    // The key takes effect in a frame, so one must run before the screen is asked for; 1 is the
    // menu.
    ASSERT_EQ(Run("frames 1"), "ok");
    EXPECT_EQ(Run("screen"), "ok 1");
}
