// The keyboard on the puzzle screen: typed letters tap the pool, Backspace
// takes back the letter placed last, both only where a tap would work.
#include "tests/puzzle/PuzzleFixture.h"

using namespace puzzletest;

TEST_F(PuzzleTest, TypedLettersInAnyCaseSpellTheAnswerLikeTaps) {
    struct Case {
        const char* answer;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{".ABBA", "abba", "ABBA"},
                          {".ESPAÑA", "españa", "ESPAÑA"},
                          {".MÜLLER", "MüLLER", "MÜLLER"},
                          {".FRANÇA", "França", "FRANÇA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Open({c.answer});
        engine::Audio::ClearHistory();
        log.Clear();
        ASSERT_EQ(Run(std::string("type ") + c.typed), "ok");
        EXPECT_EQ(Typed(), c.shown);
        EXPECT_TRUE(Logged("Correcto"));
        EXPECT_EQ(engine::Audio::PlayCount("click"),
                  static_cast<int>(engine::DecodeUtf8(c.shown).size()));
        EXPECT_EQ(engine::Audio::PlayCount("correct"), 1);
    }
}

namespace {

// Puts these letters on the pool's first buttons, so that no draw decides
// what a key finds there.
void SetPool(GameManager& gm, const std::vector<std::string>& letters) {
    for (std::size_t k = 0; k < letters.size(); ++k)
        gm.btnAleatorias[k]->gameObject().GetComponentInChildren<engine::Label>(true)->text =
            letters[k];
}

}  // namespace

TEST_F(PuzzleTest, AccentedLettersTypedTakeThePlainLetterOfTheBoard) {
    struct Case {
        const char* answer;
        const char* typed;
        const char* shown;
    };
    // The board writes MBAPPE plain: é is its E. Where the board has the
    // accented letter itself, that is the one taken.
    const Case cases[] = {{".MBAPPE", "mbappé", "MBAPPE"},
                          {".OZIL", "Özil", "OZIL"},
                          {".ALA", "àlá", "ALA"},
                          {".JOSÉ", "josé", "JOSÉ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Open({c.answer});
        log.Clear();
        ASSERT_EQ(Run(std::string("type ") + c.typed), "ok");
        EXPECT_EQ(Typed(), c.shown);
        EXPECT_TRUE(Logged("Correcto"));
    }
}

TEST_F(PuzzleTest, LettersOfTheirOwnNeverStandForThePlainOnes) {
    // N, U and C are on the board: ñ, Ü and ç take none of them (at most a
    // filler of their own letter, when the pool has one).
    Open({".NUC"});
    for (const char* key : {"ñ", "Ü", "ç"})
        ASSERT_EQ(Run(std::string("key ") + key), "ok");
    for (char plain : {'N', 'U', 'C'})
        EXPECT_EQ(Typed().find(plain), std::string::npos) << Typed();
}

TEST_F(PuzzleTest, AKeyMatchesOnlyItsOwnLetter) {
    Open({".ESPAÑA"});
    GameManager& gm = Gm();
    ASSERT_EQ(Get("GameManager.numDinamicoLetrasAleatorias"), 10);
    // A plain N is not an Ñ: it takes the pool's N, and the Ñ stays.
    SetPool(gm, {"E", "S", "P", "A", "Ñ", "A", "N", "X", "X", "X"});
    ASSERT_EQ(Run("key n"), "ok");
    EXPECT_EQ(Typed(), "N");
    EXPECT_EQ(Text(gm.btnAleatorias[6]), "");
    EXPECT_EQ(Text(gm.btnAleatorias[4]), "Ñ");
    ASSERT_EQ(Run("key backspace"), "ok");
    EXPECT_EQ(Typed(), "");
    // Without an N in the pool the key does nothing; ñ takes the Ñ.
    SetPool(gm, {"E", "S", "P", "A", "Ñ", "A", "X", "X", "X", "X"});
    ASSERT_EQ(Run("key n"), "ok");
    EXPECT_EQ(Typed(), "");
    ASSERT_EQ(Run("key ñ"), "ok");
    EXPECT_EQ(Typed(), "Ñ");
    EXPECT_EQ(Text(gm.btnAleatorias[4]), "");
    ASSERT_EQ(Run("key backspace"), "ok");
    // Letters the pool does not hold, and keys that are no letter, do nothing.
    engine::Audio::ClearHistory();
    for (const char* key : {"ß", "7", "?"})
        ASSERT_EQ(Run(std::string("key ") + key), "ok");
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(engine::Audio::PlayCount("click"), 0);
    // A key takes the first pool button holding its letter.
    ASSERT_EQ(Run("key a"), "ok");
    EXPECT_EQ(Text(gm.btnAleatorias[3]), "");
    EXPECT_EQ(Text(gm.btnAleatorias[5]), "A");
    EXPECT_EQ(Text(Row(1)[0]), "A");
}

TEST_F(PuzzleTest, BackspaceTakesBackTheLetterPlacedLast) {
    Open({".ABCD"});
    ASSERT_EQ(Run("type AB"), "ok");
    // Tapping the first slot frees it; the next letter fills it again.
    ASSERT_EQ(Run("press GameManager.LetraDevuelta Fila1Hueco0"), "ok");
    ASSERT_EQ(Run("key C"), "ok");
    EXPECT_EQ(Typed(), "CB");
    ASSERT_EQ(Run("key backspace"), "ok");
    EXPECT_EQ(Typed(), "B");
    EXPECT_EQ(Text(Row(1)[0]), "");
    ASSERT_EQ(Run("key backspace"), "ok");
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 0);
    // Nothing left to take back: no sound.
    int clicks = engine::Audio::PlayCount("click");
    ASSERT_EQ(Run("key backspace"), "ok");
    EXPECT_EQ(engine::Audio::PlayCount("click"), clicks);
}

TEST_F(PuzzleTest, BackspaceLeavesLettersLockedByAHint) {
    Open({".ABCD"}, 0, 7);
    GameManager& gm = Gm();
    SetPool(gm, {"A", "B", "C", "D", "X", "X", "X", "X", "X", "X"});
    gm.PistaDos();
    ASSERT_EQ(Run("press GameManager.MostrarLetra"), "ok");
    // The hint's slot, wherever its draw put it.
    int lockedSlot = -1;
    for (int k = 0; k < 4; ++k)
        if (!Text(Row(1)[k]).empty()) lockedSlot = k;
    ASSERT_GE(lockedSlot, 0);
    const std::string locked = Text(Row(1)[lockedSlot]);
    ASSERT_EQ(locked, std::string(1, "ABCD"[lockedSlot]));
    ASSERT_EQ(Run("key backspace"), "ok");
    EXPECT_EQ(Typed(), locked);

    // The other letters typed backwards fill the free slots in order: wrong.
    std::string wrong = "____";
    wrong[lockedSlot] = locked[0];
    std::string backwards;
    for (char letter : std::string("DCBA"))
        if (letter != locked[0]) backwards += letter;
    for (std::size_t k = 0, slot = 0; k < backwards.size(); ++k, ++slot) {
        if (static_cast<int>(slot) == lockedSlot) ++slot;
        wrong[slot] = backwards[k];
        ASSERT_EQ(Run(std::string("key ") + backwards[k]), "ok");
    }
    EXPECT_EQ(Typed(), wrong);
    EXPECT_TRUE(Logged("Incorrecto"));
    EXPECT_FALSE(Logged("Correcto"));

    // Taken back letter by letter, down to the lock and no further.
    for (int k = 0; k < 4; ++k)
        ASSERT_EQ(Run("key backspace"), "ok");
    EXPECT_EQ(Typed(), locked);
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 1);
    // Every letter is back in the pool, and the right ones now spell the answer.
    log.Clear();
    for (char letter : std::string("ABCD")) {
        if (letter != locked[0]) {
            ASSERT_EQ(Run(std::string("key ") + letter), "ok");
        }
    }
    EXPECT_EQ(Typed(), "ABCD");
    EXPECT_TRUE(Logged("Correcto"));
}

TEST_F(PuzzleTest, KeysDoNothingWhileAPanelCoversTheBoard) {
    prefs.SetInt(crossbar::PrefKeys::tutPistas, 0);
    Open({".ABBA"});
    ASSERT_TRUE(Gm().ptutorial->ActiveSelf());
    ASSERT_EQ(Run("type ABBA"), "ok");
    EXPECT_EQ(Typed(), "");
    ASSERT_EQ(Run("press Funciones.Disabled Tutorial"), "ok");
    ASSERT_EQ(Run("type ABBA"), "ok");
    EXPECT_TRUE(Logged("Correcto"));
}
