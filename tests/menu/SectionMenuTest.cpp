// The section menu through the script driver: progress totals, section and
// level locks, the open section's pages and title, the completion bonus.
#include "game/storage/PrefKeys.h"
#include "tests/menu/MenuFixture.h"

using namespace menu_test;
using crossbar::SeccionesManager;
namespace PrefKeys = crossbar::PrefKeys;

namespace {

// A missing "text" gives an empty string, so a label without one fails a comparison instead of
// throwing. The argument has to be a JSON object, since value() throws on other types.
std::string Text(const nlohmann::json& object) {
    return object.value("text", std::string());
}

}  // namespace

// The six maxima add up to the grand total: 252 + 233 + 20 + 108 + 54 + 28 = 695. A change to one
// cover's maximum has to be matched in the total.
TEST_F(MenuTest, NoProgressFilesShowZeroOfEveryMaximum) {
    OpenMenu();
    const char* maxima[] = {"0/252", "0/233", "0/20", "0/108", "0/54", "0/28"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(Text(Value("get SeccionesManager.txtPuntos[" + std::to_string(k) + "]")),
                  maxima[k]);
        // The complete mark keeps its faint authored look: an empty outline.
        nlohmann::json marks =
            Value("images SeccionesManager.txtPuntos[" + std::to_string(k) + "]");
        EXPECT_EQ(marks.at(0)["color"], "#FFFFFF99");
        EXPECT_EQ(marks.at(0)["picture"], "ui-star-outline");
    }
    EXPECT_EQ(Text(Value("get SeccionesManager.txtPuntosTotales")), "0/695");
    EXPECT_EQ(Value("get SeccionesManager.scoreTotal"), 0);
    EXPECT_EQ(Value("get SeccionesManager.pSeccionCompleta")["shown"], false);
    EXPECT_EQ(Value("get SeccionesManager.logosScore"),
              nlohmann::json::parse("[0,0,0,0,0,0,0,0,0]"));
    // Before any section was opened a level asks for nothing.
    EXPECT_EQ(SeccionesManager::GetAciertosNivelEspecifico(0), 0);
}

// "ABC*" and the bare "*" count, which makes 2. "DEF" has no marker, "G*H" has it in the middle,
// and the empty entry at index 4 is skipped with a warning that names its zero-based position.
TEST_F(MenuTest, OnlyEntriesEndingInTheMarkerCountAndDamagedOnesAreSkipped) {
    SaveLevel("Logos1.kvd", {"ABC*", "DEF", "G*H", "*", ""});
    OpenMenu();
    EXPECT_EQ(Value("get SeccionesManager.logosScore[0]"), 2);
    EXPECT_EQ(Text(Value("get SeccionesManager.txtPuntos[0]")), "2/252");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Logos1.kvd: entry 4 is empty"));
}

TEST_F(MenuTest, EmptyEntriesAreToldOnceForEachFile) {
    struct Case {
        std::vector<std::string> entries;
        const char* told;  // the one warning, or none
    };
    // One empty entry is named by its index. Several are summed up in one line with their number
    // and the first index, so even 300 of them give a single warning.
    const Case cases[] = {
        {{"A*", "B"}, nullptr},
        {{"A*", ""}, "Logos1.kvd: entry 1 is empty; counted as unsolved"},
        {{"", "", "A*"}, "Logos1.kvd: 2 entries are empty, the first at 0; counted as unsolved"},
        {std::vector<std::string>(300, ""),
         "Logos1.kvd: 300 entries are empty, the first at 0; counted as unsolved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.size());
        SaveLevel("Logos1.kvd", c.entries);
        // Drops the lines of the previous row, which would otherwise be counted again for this
        // one.
        log.Clear();
        OpenMenu();
        std::vector<std::string> warnings;
        // Only warnings that name this file are collected. Comparing the whole list with one
        // expected line then also catches a warning repeated for each entry.
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Warning &&
                line.text.find("Logos1.kvd") != std::string::npos)
                warnings.push_back(line.text);
        // The message after EXPECT_TRUE is evaluated only on failure, so front() is not called on
        // an empty list.
        if (c.told)
            EXPECT_EQ(warnings, std::vector<std::string>{c.told});
        else
            EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
}

// Each file holds three entries with one solved. Four of the files land in section 4, giving
// 4/108, even Logos7, which leaves section 1 at 0/252. Managers goes to the mix scores, so the
// grand total is 5.
TEST_F(MenuTest, EachFileCountsForItsOwnSection) {
    for (const char* file :
         {"Logos7.kvd", "Jugadores7.kvd", "Jugadores8.kvd", "Jugadores11.kvd", "Managers.kvd"})
        SaveLevel(file, Entries(3, 1));
    OpenMenu();
    EXPECT_EQ(Value("get SeccionesManager.seleccionesScore"),
              nlohmann::json::parse("[0,1,1,1,0,1]"));
    EXPECT_EQ(Text(Value("get SeccionesManager.txtPuntos[0]")), "0/252");
    EXPECT_EQ(Text(Value("get SeccionesManager.txtPuntos[1]")), "0/233");
    EXPECT_EQ(Text(Value("get SeccionesManager.txtPuntos[3]")), "4/108");
    EXPECT_EQ(Value("get SeccionesManager.mixScore"), nlohmann::json::parse("[1,0]"));
    EXPECT_EQ(Value("get SeccionesManager.scoreTotal"), 5);
}

// Section 2 opens at 15, so the 20 solved emojis would unlock its cover if they were added to the
// total. The emoji label still reads 20/20 with its mark at full opacity.
TEST_F(MenuTest, TheEmojiLevelChangesNeitherTheTotalNorALock) {
    prefs.SetInt(PrefKeys::voto, 1);
    data->emojis = Plain(20);
    SaveLevel("Emojis.kvd", Entries(20, 20));
    OpenMenu();
    EXPECT_EQ(Value("get SeccionesManager.scoreTotal"), 0);
    EXPECT_EQ(Text(Value("get SeccionesManager.txtpuntosEmoji")), "20/20");
    EXPECT_EQ(Value("images SeccionesManager.txtpuntosEmoji").at(0)["color"], "#FFFFFFFF");
    EXPECT_EQ(Value("get SeccionesManager.PanelesLock[0]")["shown"], true);
    EXPECT_EQ(Pref(PrefKeys::secLogos), 0);
}

// 36 and 37 test the fixed threshold of level two. The last two rows keep the total at 89 and
// change only the cover text, which shows that a section's limit is read from its label: 89 meets
// "89" but not "90".
TEST_F(MenuTest, LocksOpenAtTheirTotal) {
    // A level opens once the total reaches its threshold; a section once it
    // reaches the number on its cover.
    struct Case {
        int total;
        const char* coverText;
        bool levelTwoOpen;
        bool sectionFourOpen;
    } cases[] = {{37, "89", true, false},
                 {36, "89", false, false},
                 {89, "89", true, true},
                 {89, "90", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " against " + c.coverText);
        SaveLevel("Logos2.kvd", Entries(c.total, c.total));
        std::string cover = c.coverText;
        // The change has to be in place before OpenMenu, as the locks are worked out while the
        // menu starts. The text is captured by value because the stored function outlives this
        // pass of the loop. Section 1 has no cover, so index 2 belongs to section 4.
        authorMenu = [cover](SeccionesManager& m) { m.PanelesLock[2]->text = cover; };
        OpenMenu();
        EXPECT_EQ(Value("get SeccionesManager.scoreTotal"), c.total);
        EXPECT_EQ(Value("get SeccionesManager.PanelesLock[2]")["shown"], !c.sectionFourOpen);
        ASSERT_EQ(Run("press SeccionesManager.CargarSeccion 1"), "ok");
        EXPECT_EQ(Value("get SeccionesManager.ImagenesDeLaSeccion[1]")["interactable"],
                  c.levelTwoOpen);
        // Entry 1 of the page's images is the lock overlay. It must be shown exactly when the page
        // cannot be pressed.
        nlohmann::json overlay = Value("images SeccionesManager.ImagenesDeLaSeccion[1]").at(1);
        EXPECT_EQ(overlay["shown"], !c.levelTwoOpen);
        // The lock label shows the number to reach, the first page's too.
        EXPECT_EQ(Text(Value("get SeccionesManager.textosUnlock[1]")), "37");
        EXPECT_EQ(Text(Value("get SeccionesManager.textosUnlock[0]")), "0");
    }
}

// Each row is tried one below its threshold and exactly at it, so both a limit set too high and
// one set too low are caught. The 28 rows are the 9, 8, 2, 6, 2 and 1 levels of the six sections.
TEST_F(MenuTest, EveryLevelOpensAtItsOwnThreshold) {
    // The total that opens each level, in section and level order. A first
    // level opens with its section's cover; a later one with its page.
    struct Level {
        // Section and level count from 1; the arrays of the menu count from 0, hence the
        // subtractions below.
        int seccion, nivel, threshold;
    };
    const Level levels[] = {
        {1, 1, 0},   {1, 2, 37},  {1, 3, 72},  {1, 4, 117}, {1, 5, 186}, {1, 6, 235}, {1, 7, 346},
        {1, 8, 405}, {1, 9, 500}, {2, 1, 15},  {2, 2, 52},  {2, 3, 99},  {2, 4, 149}, {2, 5, 211},
        {2, 6, 261}, {2, 7, 372}, {2, 8, 432}, {3, 1, 29},  {3, 2, 137}, {4, 1, 89},  {4, 2, 301},
        {4, 3, 311}, {4, 4, 330}, {4, 5, 477}, {4, 6, 525}, {5, 1, 166}, {5, 2, 286}, {6, 1, 462},
    };
    for (const Level& l : levels) {
        for (int total : {l.threshold - 1, l.threshold}) {
            // Level 1 of section 1 opens at 0, and there is no total of -1 to try.
            if (total < 0) continue;
            const bool open = total >= l.threshold;
            SCOPED_TRACE("section " + std::to_string(l.seccion) + " level " +
                         std::to_string(l.nivel) + " at " + std::to_string(total));
            // The whole total goes into one file, since the locks look at the sum and not at which
            // level earned it. At 525 the list is far longer than one level would need.
            SaveLevel("Logos2.kvd", Entries(total, total));
            OpenMenu();
            ASSERT_EQ(Value("get SeccionesManager.scoreTotal"), total);
            const std::string page = std::to_string(l.nivel - 1);
            // Section 2 uses cover 0, so the index is the section less 2. Section 1 is left out
            // because it has no cover.
            if (l.nivel == 1 && l.seccion > 1) {
                EXPECT_EQ(Value("get SeccionesManager.PanelesLock[" +
                                std::to_string(l.seccion - 2) + "]")["shown"],
                          !open);
            }
            // Called directly on the controller, so the lock label is also read at totals where
            // the section's cover is still shut, such as 14 for section 2.
            sm->CargarSeccion(l.seccion);
            EXPECT_EQ(Text(Value("get SeccionesManager.textosUnlock[" + page + "]")),
                      std::to_string(l.threshold));
            // A first page has no lock of its own to check here: its cover was checked above.
            if (l.nivel > 1) {
                EXPECT_EQ(
                    Value("get SeccionesManager.ImagenesDeLaSeccion[" + page + "]")["interactable"],
                    open);
                EXPECT_EQ(Value("images SeccionesManager.ImagenesDeLaSeccion[" + page + "]")
                              .at(1)["shown"],
                          !open);
            }
        }
    }
}

TEST_F(MenuTest, ASectionOpensWithItsPagesTitleAndFirstLevel) {
    // 29 in all: section 3 is open.
    SaveLevel("Logos1.kvd", Entries(28, 28));
    // 28 + 1 = 29, exactly what section 3 needs. Logos1 stays at 28 so that its first level is
    // complete and its mark turns gold.
    SaveLevel("Logos2.kvd", Entries(1, 1));
    OpenMenu();
    ASSERT_EQ(Run("press SeccionesManager.CargarSeccion 1"), "ok");
    EXPECT_EQ(Value("get SeccionesManager.nPaginasSeccion"), 9);
    EXPECT_EQ(Text(Value("get SeccionesManager.titSeccion")),
              Text(Value("get SeccionesManager.txtNombresSeccion[0]")) + " 1");
    EXPECT_EQ(Text(Value("get SeccionesManager.puntSeccion")), "28/28");
    EXPECT_EQ(Value("images SeccionesManager.puntSeccion").at(0)["color"], "#FFD200FF");
    EXPECT_EQ(Value("get SeccionesManager.barraDeProgreso^")["shown"], true);
    // With no language table loaded a key subtitle shows nothing.
    EXPECT_EQ(Text(Value("get SeccionesManager.txtSubtitulosSeccion[0]")), "");

    // Back to the list with the panel's own control, then a shorter section.
    ASSERT_EQ(Run("wait 1.6"), "ok");
    // The waits on both sides let the panels finish sliding before the next control is pressed.
    ASSERT_EQ(Run("press SeccionesManager.SetVolverMenu false"), "ok");
    ASSERT_EQ(Run("wait 1.2"), "ok");
    ASSERT_EQ(Run("press SeccionesManager.CargarSeccion 3"), "ok");
    EXPECT_EQ(Value("get SeccionesManager.nPaginasSeccion"), 2);
    EXPECT_EQ(Value("get SeccionesManager.seccionActual"), 3);
    // Section 1 filled all nine pages and section 3 has two, so pages 2 to 8 must lose everything
    // they had. A picture or an active button left behind would offer a level that section 3 does
    // not have.
    for (int i = 2; i < 9; ++i) {
        nlohmann::json page =
            Value("get SeccionesManager.ImagenesDeLaSeccion[" + std::to_string(i) + "]");
        EXPECT_EQ(page["active"], false) << i;
        EXPECT_EQ(page["interactable"], false) << i;
        EXPECT_EQ(page["picture"], nullptr) << i;
    }
    // Incomplete first level: the mark is plain white.
    EXPECT_EQ(Text(Value("get SeccionesManager.puntSeccion")), "0/10");
    EXPECT_EQ(Value("images SeccionesManager.puntSeccion").at(0)["color"], "#FFFFFFFF");
    EXPECT_EQ(Text(Value("get SeccionesManager.titSeccion")),
              Text(Value("get SeccionesManager.txtNombresSeccion[2]")) + " 1");
    // A page past the section's levels reads as nothing solved, from the
    // first page past them on.
    EXPECT_EQ(SeccionesManager::GetAciertosNivelEspecifico(1), 0);
    // Page 1 is the second and last level of section 3, so it reads as 0 without an error. This
    // pins the edge of the range from the inside.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "section 3 has no level page 1"));
    // 2 is the first page past the end, 5 lies further out and -1 lies before the start. Each must
    // give 0 and an error naming the page, not a read outside the list.
    for (int page : {2, 5, -1}) {
        EXPECT_EQ(SeccionesManager::GetAciertosNivelEspecifico(page), 0) << page;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "section 3 has no level page " + std::to_string(page)))
            << page;
    }
}

// Section 3 is complete with 10 + 10 and section 6 with 28, both found at the same start. One
// press pays the bonus: 13 + 4 would be 17, so the purse stops at 15.
TEST_F(MenuTest, TwoSectionsCompleteShareOnePanelWhoseBonusIsCappedOnce) {
    prefs.SetInt(PrefKeys::jugador2020, 2);
    SavePlayer(0, 13);
    SaveLevel("Preguntas1.kvd", Entries(10, 10));
    SaveLevel("Preguntas2.kvd", Entries(10, 10));
    SaveLevel("Equipos1.kvd", Entries(28, 28));
    OpenMenu();
    EXPECT_EQ(Value("get SeccionesManager.pSeccionCompleta")["shown"], true);
    // Both flags are already stored when the menu opens, before the panel is pressed.
    EXPECT_EQ(Pref(PrefKeys::secPreg), 1);
    EXPECT_EQ(Pref(PrefKeys::secEquipos), 1);
    EXPECT_EQ(Value("images SeccionesManager.txtPuntos[2]").at(0)["color"], "#FFFFFFFF");
    ASSERT_EQ(Run("press SeccionesManager.SeccionCompletada"), "ok");
    EXPECT_EQ(Value("get SeccionesManager.jugador")["coins"], 15);
    EXPECT_EQ(Text(Value("get SeccionesManager.txtPistas")), "15/15");
    EXPECT_EQ(Value("get SeccionesManager.pSeccionCompleta")["shown"], false);
    // The saved record is read back as well, because a bonus held only in memory would be gone at
    // the next start.
    EXPECT_EQ(crossbar::SaveSystem::LoadPlayer()->coins, 15);

    // The complete mark comes back at later starts; the panel never does.
    OpenMenu();
    // The mark follows the progress files, which are still complete, while the panel is held back
    // by the flags stored at the first start.
    EXPECT_EQ(Value("images SeccionesManager.txtPuntos[5]").at(0)["color"], "#FFFFFFFF");
    EXPECT_EQ(Value("get SeccionesManager.pSeccionCompleta")["shown"], false);
}

// 11 + 4 lands exactly on 15, 12 + 4 is cut from 16 to 15, and a full purse stays as it is.
TEST_F(MenuTest, TheCompletionBonusIsFourCoinsUpToTheMost) {
    struct Case {
        int coins, after;
    } cases[] = {{0, 4}, {3, 7}, {11, 15}, {12, 15}, {15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        prefs.SetInt(PrefKeys::jugador2020, 2);
        // The previous row stored this flag as 1 when its menu opened. Unless it is set back to 0,
        // the panel would not show again and the row would stop at the ASSERT.
        prefs.SetInt(PrefKeys::secPreg, 0);
        SavePlayer(0, c.coins);
        SaveLevel("Preguntas1.kvd", Entries(10, 10));
        SaveLevel("Preguntas2.kvd", Entries(10, 10));
        OpenMenu();
        ASSERT_EQ(Value("get SeccionesManager.pSeccionCompleta")["shown"], true);
        ASSERT_EQ(Run("press SeccionesManager.SeccionCompletada"), "ok");
        EXPECT_EQ(crossbar::SaveSystem::LoadPlayer()->coins, c.after);
        EXPECT_EQ(Value("get SeccionesManager.jugador")["coins"], c.after);
        EXPECT_EQ(Text(Value("get SeccionesManager.txtPistas")), std::to_string(c.after) + "/15");
    }
}

// Class 1 marks the returning player. The section is complete, yet there is no panel and the flag
// is not written either, in contrast to the class 2 players in the tests above.
TEST_F(MenuTest, AReturningPlayerIsNeverOfferedTheCompletionPanel) {
    prefs.SetInt(PrefKeys::jugador2020, 1);
    SaveLevel("Equipos1.kvd", Entries(28, 28));
    OpenMenu();
    EXPECT_EQ(Value("get SeccionesManager.pSeccionCompleta")["shown"], false);
    EXPECT_EQ(Pref(PrefKeys::secEquipos), 0);
}

// Level numbers passed to CargarNivel start at 1, so 3 is the third level of section 4, which uses
// Logos7. The 311 solved in Logos2 are that level's threshold.
TEST_F(MenuTest, ChoosingALevelHandsItsListsOn) {
    data->logos7 = Plain(4);
    prefs.SetInt(PrefKeys::jugador2020, 2);
    SaveLevel("Logos7.kvd", Entries(4, 1));
    SaveLevel("Logos2.kvd", Entries(311, 311));
    OpenMenu();
    ASSERT_EQ(Run("press SeccionesManager.CargarSeccion 4"), "ok");
    sm->CargarNivel(3);
    // Compares addresses: the level screen gets a pointer to the data's own list, so that list has
    // to outlive the screen.
    EXPECT_EQ(crossbar::NivelController::elemento, &data->logos7);
    // The same shared list, not an equal copy, so what the later screens record is also seen
    // through the menu's field.
    EXPECT_EQ(crossbar::NivelController::nomCargarDatos, *sm->ProgressField("selecciones3"));
    EXPECT_EQ(crossbar::GameManager::extension, "Logos7.kvd");
    // This text does not come from the chosen level's file, where one of four entries is solved.
    EXPECT_EQ(SeccionesManager::puntosSeccionElegida, "0/15");
    ASSERT_EQ(Run("wait-screen 2"), "ok");
}

// Section 3 has two levels, so asking for its third finds no row. As nothing was chosen before,
// elemento is still null. The level screen must nevertheless open with an empty grid, and pressing
// a cell there gives an error reply.
TEST_F(MenuTest, ALevelWithNoRowBeforeAnyChoiceOpensAnEmptyLevelScreen) {
    OpenMenu();
    ASSERT_EQ(Run("press SeccionesManager.CargarSeccion 1"), "ok");
    SeccionesManager::seccionActual = 3;
    sm->CargarNivel(3);
    ASSERT_EQ(Run("wait-screen 2"), "ok");
    EXPECT_EQ(crossbar::NivelController::elemento, nullptr);
    EXPECT_EQ(Value("get NivelController.imagenesGrid[0]")["active"], false);
    // rfind with position 0 tests whether the reply starts with "error".
    EXPECT_EQ(Run("press NivelController.ElementoElegido 0").rfind("error", 0), 0u);
}

// The two positions describe the state: 850 and -35 with the list in view, 0 and -2000 with a
// section open. The first key press must leave them as they were.
TEST_F(MenuTest, TheBackKeyBringsTheListBackOnceASectionIsOpen) {
    // Before a section is opened the key does nothing.
    OpenMenu();
    ASSERT_EQ(Run("key back"), "ok");
    ASSERT_EQ(Run("wait 1.2"), "ok");
    EXPECT_EQ(Value("get SeccionesManager.pSecciones")["position"][0], 850.0);
    EXPECT_EQ(Value("get SeccionesManager.pLevels")["position"][1], -35.0);

    ASSERT_EQ(Run("press SeccionesManager.CargarSeccion 1"), "ok");
    // Opening is given 1.6 seconds and the way back 1.2, so the positions are read after the
    // slides have ended and can be compared exactly.
    ASSERT_EQ(Run("wait 1.6"), "ok");
    EXPECT_EQ(Value("get SeccionesManager.pSecciones")["position"][0], 0.0);
    EXPECT_EQ(Value("get SeccionesManager.pLevels")["position"][1], -2000.0);
    ASSERT_EQ(Run("key back"), "ok");
    ASSERT_EQ(Run("wait 1.2"), "ok");
    EXPECT_EQ(Value("get SeccionesManager.pSecciones")["position"][0], 850.0);
    EXPECT_EQ(Value("get SeccionesManager.pLevels")["position"][1], -35.0);
    EXPECT_EQ(Value("get SeccionesManager.btnVolverMenu"), true);
}

// The steps are shared with other screens through the fixture, which is told how to open this one.
// The button is passed as a function, so it is looked up through sm at the time of use and not
// kept from an earlier menu.
TEST_F(MenuTest, ThePlusButtonPulsesWhileCoinsCanBeEarned) {
    CheckPlusButtonAtAFullPurse(
        [this] {
            prefs.SetInt(crossbar::PrefKeys::jugador2020, 2);
            OpenMenu();
        },
        [this] { return sm->botonMas; }, "SeccionesManager.btnPistas");
}

// Authored texts double as limits here. When one cannot be read as a number, the label still shows
// the solved count before it, the cover stays shut, and the error quotes the text so that the
// faulty label can be found.
TEST_F(MenuTest, ALabelThatIsNoNumberIsReportedAndNeverMatches) {
    SaveLevel("Logos1.kvd", Entries(3, 3));
    authorMenu = [](SeccionesManager& m) {
        m.txtPuntos[0]->text = "lots";
        m.PanelesLock[0]->text = "";
    };
    OpenMenu();
    EXPECT_EQ(Text(Value("get SeccionesManager.txtPuntos[0]")), "3/lots");
    EXPECT_EQ(Value("get SeccionesManager.PanelesLock[0]")["shown"], true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "txtPuntos: the text \"lots\""));
}

// 462 is the highest cover threshold, that of section 6. The sections are opened in turn in the
// same menu, so pages switched off for the two levels of section 3 have to come back for the six
// of section 4.
TEST_F(MenuTest, EverySectionShowsOnePageAndSubtitlePerLevel) {
    // 462 in all opens every section.
    SaveLevel("Logos2.kvd", Entries(462, 462));
    OpenMenu();
    const int levels[] = {9, 8, 2, 6, 2, 1};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k + 1);
        ASSERT_EQ(Run("press SeccionesManager.CargarSeccion " + std::to_string(k + 1)), "ok");
        EXPECT_EQ(Value("get SeccionesManager.nPaginasSeccion"), levels[k]);
        // All nine pages are checked every time: those within the section need a picture, those
        // past it must have none.
        for (int i = 0; i < 9; ++i) {
            nlohmann::json page =
                Value("get SeccionesManager.ImagenesDeLaSeccion[" + std::to_string(i) + "]");
            EXPECT_EQ(page["active"], i < levels[k]) << i;
            EXPECT_EQ(page["picture"].is_string(), i < levels[k]) << i;
        }
        ASSERT_EQ(Run("wait 1.6"), "ok");
        ASSERT_EQ(Run("press SeccionesManager.SetVolverMenu false"), "ok");
        ASSERT_EQ(Run("wait 1.2"), "ok");
    }
}
