// The three hints, their availability, the reopened solved quiz and the tutorial.
#include "tests/puzzle/PuzzleFixture.h"

using namespace puzzletest;
using crossbar::SaveSystem;

namespace {

// Finds an image by its position among the hint's child images. An image added ahead of the lock
// would shift the index, which is why the availability test also checks that the one found is
// named "Candado". The index is not range checked, so it must exist.
engine::Image* Lock(engine::Button* hint, int index) {
    return hint->gameObject()
        .GetComponentsInChildren<engine::Image>()[static_cast<std::size_t>(index)];
}

// A coin count and which of the three hints must be usable with it on a fresh board.
struct Availability {
    int coins;
    bool show, remove, solve;
};

class AvailabilityTest : public PuzzleTest, public ::testing::WithParamInterface<Availability> {};

TEST_P(AvailabilityTest, HintsFollowTheCoins) {
    const Availability& c = GetParam();
    Open({".PARIS"}, 0, c.coins);
    GameManager& gm = Gm();
    struct {
        engine::Button* hint;
        // The lock's position among the hint's images: 2 for the first two hints, 3 for the
        // solving one.
        int lock;
        bool available;
    } hints[] = {{gm.pistaMostrarLetra, 2, c.show},
                 {gm.pistaQuitarLetra, 2, c.remove},
                 {gm.pistaResolver, 3, c.solve}};
    for (const auto& h : hints) {
        EXPECT_EQ(h.hint->interactable, h.available) << h.hint->gameObject().name;
        // The lock is the hint's opposite: it catches the press exactly when the hint is
        // unavailable, so one of the two takes it.
        EXPECT_EQ(Lock(h.hint, h.lock)->raycastTarget, !h.available) << h.hint->gameObject().name;
        EXPECT_EQ(Lock(h.hint, h.lock)->gameObject().name, "Candado");
    }
}

// The counts sit on both sides of each price: 0 and 1 for removing, 1 and 2 for showing, 4 and 5
// for solving.
INSTANTIATE_TEST_SUITE_P(
    Coins, AvailabilityTest,
    ::testing::Values(Availability{0, false, false, false}, Availability{1, false, true, false},
                      Availability{2, true, true, false}, Availability{4, true, true, false},
                      Availability{5, true, true, true}, Availability{7, true, true, true}),
    [](const auto& tested) { return std::to_string(tested.param.coins) + "Coins"; });

// Puts these letters on the pool's buttons in use and computes the
// removable letters again.
void SetPool(GameManager& gm, const std::vector<std::string>& letters) {
    // There must be no more letters than pool buttons. Buttons past the end of the list keep the
    // letter they had, so callers give ten for .PARIS to replace its whole pool.
    for (std::size_t k = 0; k < letters.size(); ++k)
        gm.btnAleatorias[k]->gameObject().GetComponentInChildren<engine::Label>(true)->text =
            letters[k];
    // The removable letters were worked out for the pool dealt on opening. Without this call they
    // would still describe those letters and not the ones just set.
    gm.PistaDos();
}

TEST_F(PuzzleTest, RemovableLettersAreThoseTheAnswerDoesNotNeed) {
    Open({".PARIS"});
    SetPool(Gm(), {"P", "A", "R", "I", "S", "A", "X", "X", "Q", "E"});
    // The values count surplus buttons. PARIS needs one A and the pool has two, so one A can go; X
    // is not in the answer, so both can.
    auto expected = nlohmann::json{{"A", 1}, {"E", 1}, {"Q", 1}, {"X", 2}};
    EXPECT_EQ(Get("GameManager.botonesBorrar"), expected);
}

TEST_F(PuzzleTest, RemoveLetterEmptiesUselessButtonsThenLocksItself) {
    Open({".PARIS"}, 0, 7);
    GameManager& gm = Gm();
    // Two useless letters and three blanks allow exactly two removals. Blanks must not count as
    // removable, or the hint would stay open after the second press.
    SetPool(gm, {"P", "A", "R", "I", "S", "X", "X", "", "", ""});
    ASSERT_EQ(Get("GameManager.botonesBorrar"), (nlohmann::json{{"X", 2}}));
    ASSERT_EQ(Run("press GameManager.QuitarLetra"), "ok");
    EXPECT_EQ(Text(gm.btnAleatorias[5]), "");
    // Yellow is only a passing flash: it is read before the frames below run, after which the
    // button must have settled on its grey.
    EXPECT_EQ(gm.btnAleatorias[5]->gameObject().GetComponent<engine::Image>()->color,
              GameManager::kAmarillo);
    Run("frames 8");
    EXPECT_EQ(Get("GameManager.btnAleatorias[5]")["color"], "#525252FF");
    EXPECT_EQ(player->coins, 6);
    EXPECT_EQ(Get("GameManager.txtPistasTop")["text"], "6/15");
    ASSERT_EQ(Run("press GameManager.QuitarLetra"), "ok");
    // The matching buttons are emptied in pool order, 5 first and then 6.
    EXPECT_EQ(Text(gm.btnAleatorias[6]), "");
    EXPECT_EQ(player->coins, 5);
    // The save is read back as well, since the coin must be gone from the stored player and not
    // only from the one in memory.
    EXPECT_EQ(SaveSystem::LoadPlayer()->coins, 5);
    // Nothing left to remove: unavailable with coins to spare.
    EXPECT_FALSE(gm.pistaQuitarLetra->interactable);
    EXPECT_TRUE(Lock(gm.pistaQuitarLetra, 2)->raycastTarget);
    // The lock takes the press; the hint button does not react.
    EXPECT_EQ(Run("press GameManager.QuitarLetra"), "ok");
    EXPECT_EQ(player->coins, 5);
    // An emptied button ignores taps but takes a letter back.
    int clicks = engine::Audio::PlayCount("click");
    Run("press GameManager.LetraElegida Letra5");
    EXPECT_EQ(engine::Audio::PlayCount("click"), clicks);
}

TEST_F(PuzzleTest, ShowLetterLocksASlotAndItsPoolLetter) {
    Open({".PARIS"}, 0, 7);
    GameManager& gm = Gm();
    ASSERT_EQ(Run("press GameManager.MostrarLetra"), "ok");
    EXPECT_EQ(player->coins, 5);
    EXPECT_EQ(Get("GameManager.txtPistasTop")["text"], "5/15");
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 1);
    // Showing a letter took 7 coins to 5, exactly the price of solving, so that hint must still be
    // open.
    EXPECT_TRUE(gm.pistaResolver->interactable);
    const std::string answer = "PARIS";
    int locked = 0;
    // The slot that gets the letter is not fixed, so all five are searched and the filled one is
    // compared with the answer at its own position: slot 2 may only show "R".
    for (int k = 0; k < 5; ++k) {
        engine::Button* s = Row(1)[k];
        if (Text(s).empty()) continue;
        ++locked;
        EXPECT_EQ(Text(s), answer.substr(k, 1));
        EXPECT_TRUE(GameManager::EsAmarillo(LabelOf(s)->color));
        EXPECT_EQ(Get("GameManager.letraDef"), answer.substr(k, 1));
    }
    EXPECT_EQ(locked, 1);
    int lockedPool = 0;
    // The letter shown must also be taken out of play in the pool: exactly one button turns
    // yellow, stops taking presses and carries the same letter as the slot.
    for (auto* b : gm.btnAleatorias)
        if (GameManager::EsAmarillo(LabelOf(b)->color)) {
            ++lockedPool;
            EXPECT_FALSE(b->interactable);
            EXPECT_EQ(Text(b), Get("GameManager.letraDef").get<std::string>());
        }
    EXPECT_EQ(lockedPool, 1);
    // A locked slot cannot be sent back; then remove letter brings coins to 4.
    ASSERT_EQ(Run("press GameManager.QuitarLetra"), "ok");
    EXPECT_EQ(player->coins, 4);
    // 5 coins less 1 leave 4, one short of the price of solving, so spending on one hint must
    // close another at once.
    EXPECT_FALSE(gm.pistaResolver->interactable);
}

TEST_F(PuzzleTest, ShowLetterOnTwoRowsPicksEitherRow) {
    int row1 = 0, row2 = 0;
    for (int round = 0; round < 12; ++round) {
        // Four letters at 2 coins cost 8 of the 15, so a round never runs short.
        Open({".AB_CD"}, 0, 15);
        Run("press GameManager.MostrarLetra");
        for (auto* b : Row(1))
            row1 += !Text(b).empty();
        for (auto* b : Row(2))
            row2 += !Text(b).empty();
        // Filling every slot by hints ends in the right answer.
        for (int k = 0; k < 3; ++k)
            Run("press GameManager.MostrarLetra");
        EXPECT_EQ(Typed(), "ABCD");
        EXPECT_TRUE(Logged("Correcto"));
        // Without this, the line logged by one round would satisfy the check of the next.
        log.Clear();
    }
    // The row is left to the game, so 12 rounds are played and each row must come up at least
    // once. One purchase fills one slot, so the two counts must add up to the number of rounds.
    EXPECT_GT(row1, 0);
    EXPECT_GT(row2, 0);
    EXPECT_EQ(row1 + row2, 12);
}

TEST_F(PuzzleTest, HintsWithoutCoinsDoNothing) {
    Open({".PARIS"}, 0, 1);
    GameManager& gm = Gm();
    // Both are called directly because their buttons take no press at this price. One coin is
    // below 2 and below 5, so neither may spend it or fill a slot.
    gm.MostrarLetra();
    gm.Resolver();
    EXPECT_EQ(player->coins, 1);
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 0);
    ASSERT_EQ(Run("press GameManager.QuitarLetra"), "ok");
    EXPECT_EQ(player->coins, 0);
    EXPECT_FALSE(gm.pistaMostrarLetra->interactable);
    EXPECT_FALSE(gm.pistaQuitarLetra->interactable);
    EXPECT_FALSE(gm.pistaResolver->interactable);
}

TEST_F(PuzzleTest, SolveAtExactlyFiveCoins) {
    Open({".PARIS", ".LYON"}, 0, 5);
    // Two slots are filled by hand first. Solving must cope with a half-filled board, and those
    // two slots must end up yellow like the other three.
    Type("PA");
    ASSERT_EQ(Run("press GameManager.Resolver"), "ok");
    EXPECT_EQ(Typed(), "PARIS");
    for (auto* s : Slots())
        EXPECT_TRUE(GameManager::EsAmarillo(LabelOf(s)->color));
    // Paid, and the answer it gave earned its coin at once.
    EXPECT_EQ(player->coins, 1);
    EXPECT_EQ(Get("GameManager.txtPistasTop")["text"], "1/15");
    EXPECT_TRUE(Logged("Correcto"));
    // The check succeeded once; solving again does nothing.
    Gm().Resolver();
    // The wait is split in two: after 1.3 seconds the reward must still have been given only once,
    // and by 1.8 seconds the next quiz must be up.
    Run("wait 1.3");
    EXPECT_EQ(player->coins, 1);
    EXPECT_EQ(player->aciertos, 1);
    Run("wait 0.5");
    EXPECT_EQ(Get("GameManager.elementoComprobar"), "LYON");
}

TEST_F(PuzzleTest, ReopeningASolvedQuizShowsItFree) {
    // This flag is static and belongs to no board, so it is set before Open for the new board to
    // come up as solved.
    GameManager::acertado = true;
    Open({".PARIS"}, 0, 3);
    EXPECT_EQ(Typed(), "PARIS");
    for (auto* s : Slots())
        EXPECT_TRUE(GameManager::EsAmarillo(LabelOf(s)->color));
    // The answer is put on show and not checked again, so nothing counts as newly solved and no
    // coin is earned.
    EXPECT_FALSE(Logged("Correcto"));
    EXPECT_EQ(Get("GameManager.botonesBorrar"), nlohmann::json::object());
    Run("wait 1.6");
    EXPECT_NEAR(Gm().checkAcierto->Opacity(), 1.0f, 1e-4f);
    // With 3 coins the player could pay for showing (2) or removing (1), so those two are refused
    // because the quiz is solved and not for lack of money.
    Gm().MostrarLetra();
    Gm().QuitarLetra();
    Gm().Resolver();
    Run("press GameManager.Borrar");
    EXPECT_EQ(player->coins, 3);
    EXPECT_EQ(Typed(), "PARIS");
    Run("wait 2");
    // The same screen and no added aciertos after the wait show that the solved quiz neither moves
    // on nor is rewarded again.
    EXPECT_EQ(Run("screen"), "ok 3");
    EXPECT_EQ(player->aciertos, 0);
}

TEST_F(PuzzleTest, TutorialAtTheFirstPuzzleOnly) {
    prefs.SetInt(crossbar::PrefKeys::tutPistas, 0);
    Open({".PARIS"});
    EXPECT_TRUE(Get("GameManager.ptutorial")["shown"]);
    // The flag is already set while the tutorial is on show, before it is dismissed, so leaving
    // halfway does not bring it back.
    EXPECT_EQ(prefs.GetInt(crossbar::PrefKeys::tutPistas), 1);
    ASSERT_EQ(Run("press Funciones.Disabled Tutorial"), "ok");
    EXPECT_FALSE(Get("GameManager.ptutorial")["shown"]);
    // Loading the screen again goes through the opening code once more, now with the flag at 1.
    engine.LoadScreen(3);
    Run("frames 2");
    EXPECT_FALSE(Get("GameManager.ptutorial")["shown"]);
}

TEST_F(PuzzleTest, FullCoinsDisableTheCoinButtonFromTheStart) {
    // The offer is switched on so that only the full 15 coins can be what disables the buttons.
    crossbar::LocalizationManager::botonMas = true;
    Open({".PARIS"}, 0, 15);
    EXPECT_FALSE(Gm().btnPistas->interactable);
    EXPECT_FALSE(Gm().botonMas->interactable);
    Run("wait 1");
    EXPECT_EQ(Get("GameManager.botonMas")["scale"], nlohmann::json::array({1.0, 1.0}));
}

TEST_F(PuzzleTest, PlusButtonPulsesWhileCoinsCanBeEarned) {
    // Only full coins make the coin button unusable.
    struct Case {
        int coins;
        // Pulsing needs both an offer and fewer than 15 coins. The pairs at 14 and 15 coins each
        // change just one of the two conditions.
        bool offer, pulses;
    } cases[] = {{0, true, true},   {13, true, true},   {14, true, true},
                 {15, true, false}, {14, false, false}, {7, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + (c.offer ? " offered" : " not offered"));
        crossbar::LocalizationManager::botonMas = c.offer;
        Open({".PARIS"}, 0, c.coins);
        // The coin button depends on the coins alone: at 14 coins without an offer it stays usable
        // although the plus button is still.
        EXPECT_EQ(Gm().btnPistas->interactable, c.coins < 15);
        Run("wait 1");
        const float grown = Gm().botonMas->gameObject().localScale.x;
        if (c.pulses) {
            EXPECT_GT(grown, 1.1f);
        } else {
            EXPECT_FLOAT_EQ(grown, 1.0f);
        }
        // The pulse is sampled twice: after 1 second it must be well grown, and after 3.1 seconds
        // back at its normal size. A still button must be at 1 both times.
        Run("wait 2.1");
        EXPECT_NEAR(Gm().botonMas->gameObject().localScale.x, 1.0f, 1e-3f);
    }
}

TEST_F(PuzzleTest, EachHintSaysTheSamePriceItCharges) {
    // The price on the button and the one the lock's message names are the
    // price the hint rules charge.
    Open({".PARIS"}, 0, 0);
    GameManager& gm = Gm();
    struct Case {
        engine::Button* hint;
        int rule;
        const char* shown;
    };
    const Case cases[] = {{gm.pistaMostrarLetra, GameManager::kPrecioMostrarLetra, "2"},
                          {gm.pistaQuitarLetra, GameManager::kPrecioQuitarLetra, "1"},
                          {gm.pistaResolver, GameManager::kPrecioResolver, "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint->gameObject().name);
        // The price lives in three places: the constant the rules use, the label on the button and
        // the argument bound to the lock. All are compared with the same text, so changing one
        // alone fails here.
        EXPECT_EQ(std::to_string(c.rule), c.shown);
        engine::GameObject* precio = c.hint->gameObject().FindDescendant("Precio");
        ASSERT_NE(precio, nullptr);
        EXPECT_EQ(precio->GetComponent<engine::Label>()->text, c.shown);
        engine::Button* lock =
            c.hint->gameObject().FindDescendant("Candado")->GetComponent<engine::Button>();
        EXPECT_TRUE(lock->BoundTo("GameManager", "PistaSinMonedas", c.shown));
    }
}

TEST_F(PuzzleTest, EachHintWorksFromExactlyItsPrice) {
    // Called directly: below its price a hint's button takes no press, so
    // only its own guard stands between the player and a debt.
    struct Case {
        const char* hint;
        int price;
        void (GameManager::*use)();
        // This doubles as the mark of a solved quiz: 5 filled slots are the whole of PARIS, which
        // is how the reward is worked out below.
        int filled;  // slots the hint fills on .PARIS
    };
    const Case cases[] = {
        {"show a letter", 2, &GameManager::MostrarLetra, 1},
        {"solve", 5, &GameManager::Resolver, 5},
    };
    for (const Case& c : cases) {
        // One coin short and exactly enough: the first must change nothing, the second must go
        // through.
        for (int coins : {c.price - 1, c.price}) {
            SCOPED_TRACE(std::string(c.hint) + " with " + std::to_string(coins));
            Open({".PARIS"}, 0, coins);
            (Gm().*c.use)();
            const bool paid = coins >= c.price;
            // Solving gives the answer, which earns its coin at once.
            const bool solved = paid && c.filled == 5;
            // The bool adds 1 when the quiz was solved: solving with 5 coins ends at 5 - 5 + 1 =
            // 1, showing with 2 ends at 0, and an unpaid call keeps its coins.
            EXPECT_EQ(player->coins, paid ? coins - c.price + solved : coins);
            EXPECT_EQ(Get("GameManager.botonesCompletos"), paid ? c.filled : 0);
            EXPECT_EQ(SaveSystem::LoadPlayer().has_value(), paid);
            // Only a purchase writes a save. The one left by a paid call would make the next
            // unpaid one look as if it had saved, so the files are emptied after each run.
            files.Contents().clear();
        }
    }
    // Removing a letter costs one coin, and nothing at none.
    for (int coins : {0, 1}) {
        SCOPED_TRACE("remove a letter with " + std::to_string(coins));
        Open({".PARIS"}, 0, coins);
        SetPool(Gm(), {"P", "A", "R", "I", "S", "X", "", "", "", ""});
        Gm().QuitarLetra();
        // Both runs end at 0 coins, one because nothing was spent and one because the only coin
        // was, so the letter on button 5 is what tells them apart.
        EXPECT_EQ(player->coins, 0);
        EXPECT_EQ(Text(Gm().btnAleatorias[5]), coins == 1 ? "" : "X");
    }
}

TEST_F(PuzzleTest, BoughtHintsComeBackOnBothRowsWhenTheQuizOpensAgain) {
    // Each round opens the quiz anew (the same level, its hints kept) and buys
    // one more letter: every letter shown before is back in its own slot,
    // on either row, and the pool is the one they were bought on.
    Open({".AB_CDE", ".XY"}, 0, 15);
    // Writes the board as a list, slots first and then the shown pool buttons, with a star on
    // yellow letters: a bought A reads "A*". As the order is fixed, comparing two lists also
    // compares where each letter sits.
    auto board = [this] {
        std::vector<std::string> out;
        for (auto* b : Slots())
            out.push_back(Text(b) + (GameManager::EsAmarillo(LabelOf(b)->color) ? "*" : ""));
        for (auto* b : Gm().btnAleatorias)
            if (b->gameObject().ActiveSelf())
                out.push_back(Text(b) + (GameManager::EsAmarillo(LabelOf(b)->color) ? "*" : ""));
        return out;
    };
    std::vector<std::string> before = board();
    // The answer has five letters, so four rounds leave exactly one to buy. The coins last: 15
    // fall by 2 a round to 7, enough for the fifth.
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(Run("press GameManager.MostrarLetra"), "ok");
        before = board();
        // The current coins are passed on so that reopening carries on with what is left after the
        // purchase.
        OpenLevel(0, player->coins);
        EXPECT_EQ(board(), before);
        EXPECT_EQ(Get("GameManager.botonesCompletos"), round);
    }
    // The last letter solves it, and the hints go with the answer.
    ASSERT_EQ(Run("press GameManager.MostrarLetra"), "ok");
    EXPECT_TRUE(Logged("Correcto"));
    OpenLevel(0, player->coins);
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 0);
}

}  // namespace
