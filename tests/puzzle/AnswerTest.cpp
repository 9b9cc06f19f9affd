// Letter entry, the answer check, recording a correct answer and moving on.
#include <algorithm>

#include "game/daily/Diario.h"
#include "game/stats/Estadisticas.h"
#include "tests/puzzle/PuzzleFixture.h"
#include "tests/support/CaseName.h"

using namespace puzzletest;
using crossbar::NivelController;
using crossbar::SaveSystem;
using crossbar::SeccionesManager;

TEST_F(PuzzleTest, WrongAnswerWobblesAndKeepsTheLetters) {
    Open({".ABBA"});
    Type("ABAB");
    EXPECT_TRUE(Logged("Incorrecto"));
    EXPECT_FALSE(Logged("Correcto"));
    EXPECT_EQ(Typed(), "ABAB");
    // The four slots stay full after the wrong check, so the player has to take letters back
    // before trying again.
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 4);
    EXPECT_EQ(engine::Audio::PlayCount("wrong"), 1);
    // This moment falls inside the wobble: the failure panel is at full scale and the rows are
    // tilted.
    Run("wait 0.2");
    auto fallo = Get("GameManager.panelFallo");
    EXPECT_EQ(fallo["scale"], nlohmann::json::array({1.0, 1.0}));
    EXPECT_NE(Get("GameManager.gridResultado")["rotation"], 0.0);
    // After the wobble and the fade the rows are upright and the panel clear.
    Run("wait 1.5");
    EXPECT_EQ(Get("GameManager.gridResultado")["rotation"], 0.0);
    EXPECT_NEAR(Gm().panelFallo->GetComponent<engine::Image>()->Opacity(), 0.0f, 1e-4f);
    Run("wait 2");
    // Two more seconds leave the puzzle screen in place, since a wrong answer opens nothing.
    EXPECT_EQ(Run("screen"), "ok 3");
}

TEST_F(PuzzleTest, ReturningAndClearingLetters) {
    Open({".ABCDEF"}, 0, 7);
    GameManager& gm = Gm();
    // Two letters locked by hints, three typed: clearing returns only the three.
    ASSERT_EQ(Run("press GameManager.MostrarLetra"), "ok");
    ASSERT_EQ(Run("press GameManager.MostrarLetra"), "ok");
    // The names are collected before any press, because pressing a button changes the state this
    // loop selects by. The commands take names too.
    std::vector<std::string> free;
    for (auto* b : gm.btnAleatorias)
        if (b->gameObject().ActiveSelf() && b->interactable && free.size() < 3)
            free.push_back(b->gameObject().name);
    for (const auto& name : free)
        ASSERT_EQ(Run("press GameManager.LetraElegida " + name), "ok");
    // Two hinted and three typed letters fill 5 of the 6 slots. One stays empty, so the answer is
    // not checked yet.
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 5);
    ASSERT_EQ(Run("press GameManager.Borrar"), "ok");
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 2);
    int locked = 0, filled = 0;
    for (auto* s : Slots()) {
        filled += !Text(s).empty();
        // Yellow is the mark of a locked letter. The test result adds 0 or 1 to the count.
        locked += GameManager::EsAmarillo(LabelOf(s)->color);
    }
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(locked, 2);
    // Every letter is back on a pool button of its own.
    int shown = 0;
    for (auto* b : gm.btnAleatorias)
        shown += b->gameObject().ActiveSelf() && !Text(b).empty();
    EXPECT_EQ(shown, 10);
}

TEST_F(PuzzleTest, AReturnedLetterGoesBackToItsOwnPoolButton) {
    Open({".ABCDEF"});
    GameManager& gm = Gm();
    std::string first = gm.btnAleatorias[0]->gameObject().name,
                second = gm.btnAleatorias[1]->gameObject().name;
    // The letters are noted before the presses, which empty both buttons.
    std::string a = Text(gm.btnAleatorias[0]), b = Text(gm.btnAleatorias[1]);
    // The second button is pressed first, so slot 0 gets its letter and slot 1 gets that of the
    // first button. With this crossing, a return to the first empty button would give a different
    // result from a return to the letter's own.
    Run("press GameManager.LetraElegida " + second);
    Run("press GameManager.LetraElegida " + first);
    // Slot 0 holds the letter of button 1; it goes back there, though button 0 is empty too.
    Run("press GameManager.LetraDevuelta Fila1Hueco0");
    EXPECT_EQ(Text(gm.btnAleatorias[0]), "");
    EXPECT_EQ(Text(gm.btnAleatorias[1]), b);
    EXPECT_EQ(Text(Row(1)[0]), "");
    // The letter in slot 1 stays where it is; the gap in slot 0 is not closed up.
    EXPECT_EQ(Text(Row(1)[1]), a);
    // An empty slot ignores the tap, without a sound.
    int clicks = engine::Audio::PlayCount("click");
    Run("press GameManager.LetraDevuelta Fila1Hueco0");
    EXPECT_EQ(engine::Audio::PlayCount("click"), clicks);
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 1);
}

TEST_F(PuzzleTest, TheBroomGivesLettersBackPastAButtonTheScissorsEmptied) {
    Open({".PARIS"}, 0, 7);
    GameManager& gm = Gm();
    // The pool is overwritten so that each letter's button is known: X on 0, P, A, R, I, S on 1 to
    // 5, and nothing on 6 to 9.
    for (std::size_t k = 0; k < 10; ++k)
        LabelOf(gm.btnAleatorias[k])->text =
            std::vector<std::string>{"X", "P", "A", "R", "I", "S", "", "", "", ""}[k];
    // Called after the labels are replaced and before the letter is removed, so that it works on
    // the new pool.
    gm.PistaDos();
    // The only useless letter is the X of button 0: it goes grey.
    ASSERT_EQ(Run("press GameManager.QuitarLetra"), "ok");
    Run("frames 8");
    ASSERT_EQ(Text(gm.btnAleatorias[0]), "");
    const std::string gris = "#525252FF";
    ASSERT_EQ(Get("GameManager.btnAleatorias[0]")["color"], gris);
    // Taken before any letter is typed, as the colour that buttons 1 and 2 must have again at the
    // end.
    const std::string colorLetra = Get("GameManager.btnAleatorias[1]")["color"];
    Type("PA");
    ASSERT_EQ(Typed(), "PA");
    // One back by a tap, the other by the broom: each to the button it came from.
    Run("press GameManager.LetraDevuelta Fila1Hueco1");
    Run("press GameManager.Borrar");
    EXPECT_EQ(Typed(), "");
    // Button 0 is the first empty one in the row, yet it must stay empty and grey: a returned
    // letter would otherwise land on a button that was taken out of play.
    EXPECT_EQ(Text(gm.btnAleatorias[0]), "");
    EXPECT_EQ(Get("GameManager.btnAleatorias[0]")["color"], gris);
    EXPECT_EQ(Text(gm.btnAleatorias[1]), "P");
    EXPECT_EQ(Text(gm.btnAleatorias[2]), "A");
    EXPECT_EQ(Get("GameManager.btnAleatorias[1]")["color"], colorLetra);
    EXPECT_EQ(Get("GameManager.btnAleatorias[2]")["color"], colorLetra);
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 0);
}

TEST_F(PuzzleTest, RightAnswerLocksRewardsRecordsAndOpensTheNextQuiz) {
    Open({".ABBA", ".CDDC", ".EFFE"}, 0, 3);
    // The test and the game share this record, so a value set after the screen has opened still
    // counts.
    player->aciertos = 10;
    Type("ABBA");
    EXPECT_TRUE(Logged("Correcto"));
    for (auto* s : Slots())
        EXPECT_TRUE(GameManager::EsAmarillo(LabelOf(s)->color));
    EXPECT_EQ(engine::Audio::PlayCount("correct"), 1);
    // A locked letter does not move.
    Run("press GameManager.LetraDevuelta Fila1Hueco0");
    EXPECT_EQ(Typed(), "ABBA");

    // Recorded the moment it is right, before the wait that shows it.
    EXPECT_EQ(player->aciertos, 11);
    // A right answer earns one coin: 3 + 1 = 4.
    EXPECT_EQ(player->coins, 4);
    // Read back from storage, to show that the reward was saved and not just changed in memory.
    auto stored = SaveSystem::LoadPlayer();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->aciertos, 11);
    EXPECT_EQ(stored->coins, 4);
    auto progress = SaveSystem::LoadAciertos("Logos1.kvd");
    ASSERT_TRUE(progress);
    // There was no stored list, so one is made with an entry for each quiz of the level, and the
    // solved one gets an asterisk.
    EXPECT_EQ(*progress, (std::vector<std::string>{".ABBA*", ".CDDC", ".EFFE"}));
    EXPECT_EQ(SeccionesManager::puntosSeccionElegida, "1/3");
    EXPECT_TRUE(files.Exists(SaveSystem::AciertosPath("Logos1.kvd")));

    // The puzzle screen is built again for the next quiz, 1.25 s later.
    Run("wait 1.15");
    EXPECT_EQ(NivelController::gameElegido, &level[0]);
    Run("wait 0.6");
    EXPECT_EQ(NivelController::gameElegido, &level[1]);
    EXPECT_EQ(Get("GameManager.nBotonNivel"), 1);
    // The leading dot is not part of the answer: .CDDC is checked as CDDC.
    EXPECT_EQ(Get("GameManager.elementoComprobar"), "CDDC");
    // The reward and the record happened once.
    Run("wait 2");
    EXPECT_EQ(player->aciertos, 11);
}

TEST_F(PuzzleTest, LastUnsolvedQuizOpensTheLevelScreen) {
    level = {MakeQuiz(".ABBA"), MakeQuiz(".CDDC")};
    // The other quiz is already marked solved, so after ABBA there is none left to open and the
    // level screen comes instead.
    NivelController::nomCargarDatos =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{".ABBA", ".CDDC*"});
    SeccionesManager::puntosSeccionElegida = "1/2";
    OpenLevel(0);
    Type("ABBA");
    EXPECT_EQ(Run("wait-screen 2 3"), "ok");
    EXPECT_EQ(SeccionesManager::puntosSeccionElegida, "2/2");
}

TEST_F(PuzzleTest, TheNextQuizIsSearchedForwardThenBackward) {
    for (int k = 0; k < 6; ++k)
        level.push_back(MakeQuiz(".Q" + std::string(1, static_cast<char>('A' + k))));
    // From quiz 5 nothing lies ahead, and going back quizzes 4 to 1 are solved, so the search has
    // to reach quiz 0.
    NivelController::nomCargarDatos = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{".QA", ".QB*", ".QC*", ".QD*", ".QE*", ".QF"});
    OpenLevel(5);
    Type("QF");
    // Just past the 1.25 s wait, so the next quiz has been chosen but nothing further has
    // happened.
    Run("wait 1.3");
    EXPECT_EQ(NivelController::gameElegido, &level[0]);
    EXPECT_EQ(GameManager::nBotonNivel, 0);
}

// How the progress list is made or grown when an answer is recorded.
struct RecordCase {
    const char* name;
    int quizzes;
    int stored;  // entries of the stored list; -1 for none
    // Index of the quiz being answered; it may lie past the end of the stored list.
    int position;
    const char* puntos;
    // Length of the list after the answer is recorded, which can be less than the number of
    // quizzes.
    std::size_t length;
    const char* puntosAfter;
};

class RecordTest : public PuzzleTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, TheListIsMadeOrGrown) {
    const RecordCase& c = GetParam();
    for (int k = 0; k < c.quizzes; ++k)
        level.push_back(MakeQuiz(".AB"));
    // With -1 no list is handed over, which is the case of a level never saved before.
    if (c.stored >= 0) {
        auto list = std::make_shared<std::vector<std::string>>();
        for (int k = 0; k < c.stored; ++k)
            list->push_back(".AB");
        NivelController::nomCargarDatos = list;
    }
    SeccionesManager::puntosSeccionElegida = c.puntos;
    OpenLevel(c.position);
    Type("AB");
    Run("wait 1.3");
    auto list = SaveSystem::LoadAciertos("Logos1.kvd");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), c.length);
    // Only the answered position carries the asterisk. Entries added to reach it stay plain, such
    // as index 5 in the Short case.
    for (std::size_t k = 0; k < list->size(); ++k)
        EXPECT_EQ((*list)[k], static_cast<int>(k) == c.position ? ".AB*" : ".AB") << k;
    EXPECT_EQ(SeccionesManager::puntosSeccionElegida, c.puntosAfter);
}

// Missing makes a list for all 10 quizzes. Short has 5 entries and answers index 6, so the list
// grows to 7, not 8; the text follows it from 2/5 to 3/7. Whole keeps its 3 entries and only the
// solved count rises.
INSTANTIATE_TEST_SUITE_P(Progress, RecordTest,
                         ::testing::Values(RecordCase{"Missing", 10, -1, 4, "0/10", 10, "1/10"},
                                           RecordCase{"Short", 8, 5, 6, "2/5", 7, "3/7"},
                                           RecordCase{"Whole", 3, 3, 2, "0/3", 3, "1/3"}),
                         crossbar::support::CaseName{});

TEST_F(PuzzleTest, LettersAreCodePoints) {
    Open({".MÜLLER"});
    // MÜLLER has 6 code points but 7 bytes in UTF-8, so slots counted by byte would give one too
    // many.
    EXPECT_EQ(Get("GameManager.nBotonesFinalesGrid1"), 6);
    bool found = false;
    for (auto* b : Gm().btnAleatorias)
        found |= Text(b) == "Ü";
    EXPECT_TRUE(found);
    Type("MÜLLER");
    EXPECT_TRUE(Logged("Correcto"));
}

TEST_F(PuzzleTest, AnAnswerByKeyIsLookedUpInTheLanguageTable) {
    // The entry has to be in the table before the screen opens, as the answer is looked up while
    // the board is set up. Without a leading dot the text is a key, not the answer itself.
    language->localizedText["ESPANA"] = "ESPAÑA";
    Open({"ESPANA"});
    EXPECT_EQ(Get("GameManager.acierto"), "ESPAÑA");
    Type("ESPAÑA");
    EXPECT_TRUE(Logged("Correcto"));
}

TEST_F(PuzzleTest, BackKeyOpensTheLevelScreenAtOnce) {
    Open({".ABBA"});
    Type("AB");
    EXPECT_EQ(Run("key back"), "ok");
    Run("frames 1");
    EXPECT_EQ(Run("screen"), "ok 2");
    // Leaving with a half-typed answer must not create a progress file.
    EXPECT_FALSE(SaveSystem::LoadAciertos("Logos1.kvd"));
}

TEST_F(PuzzleTest, NavigationUsesTheLoadingSequence) {
    Open({".ABBA"});
    ASSERT_EQ(Run("press GameManager.IrEscena 2"), "ok");
    // Checked before the wait, while the loading sequence still covers the puzzle screen.
    EXPECT_TRUE(Get("GameManager.fadeImage")["active"]);
    EXPECT_TRUE(Logged("Loading the Scene"));
    EXPECT_EQ(Run("wait-screen 2 2"), "ok");
}

TEST_F(PuzzleTest, ClearButtonIsUsableOnlyWithLettersInTheSlots) {
    Open({".ABBA"});
    EXPECT_FALSE(Get("GameManager.borrarLetras")["interactable"]);
    Type("A");
    // A frame runs first so that the button can follow the new content of the slots.
    Run("frames 1");
    EXPECT_TRUE(Get("GameManager.borrarLetras")["interactable"]);
}

// A selection the screen cannot use is logged; the screen stays usable.
TEST_F(PuzzleTest, NoQuizChosenLeavesAnEmptyUsableBoard) {
    level = {MakeQuiz(".ABBA")};
    // A position of -1 stands for no choice, so the board is built without any slots.
    OpenLevel(-1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no quiz chosen"));
    EXPECT_EQ(Get("GameManager.nBotonesFinalesGrid1"), 0);
    // Both commands reach a board with no quiz. They must do nothing: no answer is accepted, and
    // the 7 starting coins are not spent on a solution.
    Run("press GameManager.LetraElegida Letra0");
    Run("press GameManager.Resolver");
    EXPECT_FALSE(Logged("Correcto"));
    EXPECT_EQ(player->coins, 7);
    Run("key back");
    Run("frames 1");
    EXPECT_EQ(Run("screen"), "ok 2");
}

TEST_F(PuzzleTest, AQuizOutsideTheLevelIsPlayedButNotRecorded) {
    level = {MakeQuiz(".ABBA"), MakeQuiz(".CD")};
    OpenLevel(1);
    // The same quiz again, chosen at a position past the level's end.
    GameManager::nBotonNivel = 9;
    engine.LoadScreen(3);
    Run("frames 2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "outside the level"));
    Type("CD");
    EXPECT_TRUE(Logged("Correcto"));
    // With no valid position there is no next quiz to look for, so the level screen opens.
    EXPECT_EQ(Run("wait-screen 2 3"), "ok");
    EXPECT_FALSE(SaveSystem::LoadAciertos("Logos1.kvd"));
}

TEST_F(PuzzleTest, APointsTextThatIsNotSolvedOverTotalIsLeftAsItIs) {
    // Set before the screen opens, since the text is read and checked while it is built.
    SeccionesManager::puntosSeccionElegida = "many";
    Open({".AB", ".CD"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not solved/total"));
    EXPECT_EQ(Get("GameManager.txtPuntosTop")["text"], "many");
    Type("AB");
    Run("wait 1.3");
    EXPECT_EQ(SeccionesManager::puntosSeccionElegida, "many");
    // The progress is still saved; only the points text, which cannot be raised, is left alone.
    ASSERT_TRUE(SaveSystem::LoadAciertos("Logos1.kvd"));
}

TEST_F(PuzzleTest, StarTurnsGoldWhenTheLevelIsComplete) {
    // No progress list is set here, so the star has only this text to go by.
    SeccionesManager::puntosSeccionElegida = "2/2";
    Open({".AB", ".CD"});
    EXPECT_EQ(Get("GameManager.estrella")["color"], "#FFD545FF");
    EXPECT_EQ(Get("GameManager.txtPuntosTop")["text"], "2/2");
    EXPECT_EQ(Get("GameManager.txtPistasTop")["text"], "7/15");
}

// Whatever the player does in the wait after a right answer, the answer is
// kept: its progress entry, its count and coin, and its statistics.
TEST_F(PuzzleTest, ARightAnswerIsKeptWhateverComesDuringTheWait) {
    struct Case {
        const char* finish;  // how the answer is completed
        const char* then;    // what the player does next
        int framesBefore;    // frames of the wait before it
        int coins;           // coins after it
    };
    // Each case starts with 7 coins. Typing earns 1 and ends at 8; solving costs 5 and earns the
    // same 1, which gives 7 - 5 + 1 = 3. At 60 frames a second the 1.25 s wait lasts 75 frames, so
    // 70 and 74 act just before its end.
    const Case cases[] = {
        {"type", "key back", 0, 8},
        {"type", "key back", 1, 8},
        {"type", "key back", 70, 8},
        {"type", "press GameManager.IrEscena 2", 0, 8},
        {"type", "press GameManager.IrEscena 2", 74, 8},
        {"solve", "key back", 0, 3},
        {"solve", "press GameManager.IrEscena 2", 30, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.finish) + ", then " + c.then + " after " +
                     std::to_string(c.framesBefore) + " frames");
        // Files, statistics, points text and progress list all outlive a screen, so they are reset
        // for each case; a kept list would have the first quiz already solved.
        files.Contents().clear();
        crossbar::Estadisticas::ResetStatics();
        crossbar::SeccionesManager::puntosSeccionElegida.clear();
        crossbar::NivelController::nomCargarDatos = nullptr;
        Open({".ABBA", ".CDDC"}, 0, 7);
        player->aciertos = 10;
        if (std::string(c.finish) == "type")
            Type("ABBA");
        else
            ASSERT_EQ(Run("press GameManager.Resolver"), "ok");
        if (c.framesBefore > 0) Run("frames " + std::to_string(c.framesBefore));
        ASSERT_EQ(Run(c.then), "ok");
        // Long enough for the original wait to run out too, so a second record or reward after
        // leaving would show in the counts below.
        Run("wait 2");

        EXPECT_EQ(player->aciertos, 11);
        EXPECT_EQ(player->coins, c.coins);
        auto stored = SaveSystem::LoadPlayer();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->aciertos, 11);
        EXPECT_EQ(stored->coins, c.coins);
        auto progress = SaveSystem::LoadAciertos("Logos1.kvd");
        ASSERT_TRUE(progress);
        EXPECT_EQ(*progress, (std::vector<std::string>{".ABBA*", ".CDDC"}));
        const auto& stats = crossbar::Estadisticas::Datos();
        EXPECT_EQ(stats.correctas, 1);
        // The coin for the answer is counted as earned even where solving cost more than it
        // brought in.
        EXPECT_EQ(stats.monedasRespuestas, 1);
    }
}

// One right answer writes each file it changes once: the player, the level's
// progress and the statistics.
TEST_F(PuzzleTest, ARightAnswerWritesEachChangedFileOnce) {
    struct Case {
        const char* finish;
        std::vector<std::string> files;
    };
    const std::vector<std::string> all = {SaveSystem::PlayerPath(),
                                          SaveSystem::AciertosPath("Logos1.kvd"),
                                          "/data/files/estadisticas.json"};
    const Case cases[] = {
        {"type", all},
        {"solve", all},
        {"show the last letter", all},
        // The daily quiz marks no level: the player and the statistics,
        // which hold its streak.
        {"type the daily quiz", {all[0], all[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finish);
        files.Contents().clear();
        crossbar::Estadisticas::ResetStatics();
        crossbar::NivelController::nomCargarDatos = nullptr;
        const std::string finish = c.finish;
        // Set before the puzzle opens, so that the whole case runs as the daily quiz.
        crossbar::Diario::activo = finish == "type the daily quiz";
        Open({".ABBA", ".CDDC"}, 0, 7);
        // Three letters go in beforehand, leaving one slot for the step under test. Solving fills
        // the board by itself and needs none.
        if (finish != "solve") Type("ABB");
        // Cleared after opening and typing, so that the log holds only what the completing step
        // and the wait write.
        files.ClearWriteLog();
        if (finish == "type" || finish == "type the daily quiz")
            Type("A");
        else if (finish == "solve")
            ASSERT_EQ(Run("press GameManager.Resolver"), "ok");
        else
            ASSERT_EQ(Run("press GameManager.MostrarLetra"), "ok");
        ASSERT_TRUE(Logged("Correcto"));
        Run("wait 2");
        std::vector<std::string> written = files.WriteLog();
        // The order of the writes does not matter, so both lists are sorted. Repeats are kept: a
        // file written twice makes the lists differ.
        std::sort(written.begin(), written.end());
        std::vector<std::string> expected = c.files;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected);
        // Otherwise this case's Correcto line would satisfy the check of the next one.
        log.Clear();
        crossbar::Diario::activo = false;
    }
}
