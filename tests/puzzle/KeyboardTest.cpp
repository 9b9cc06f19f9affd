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
    // A plain N is not an Ñ: it takes an N of the pool if there is one, else nothing.
    bool plainN = false;
    for (auto* b : gm.btnAleatorias)
        plainN = plainN || (b->gameObject().ActiveSelf() && Text(b) == "N");
    ASSERT_EQ(Run("key n"), "ok");
    EXPECT_EQ(Typed(), plainN ? "N" : "");
    if (plainN) {
        ASSERT_EQ(Run("key backspace"), "ok");
    }
    // Letters the pool does not hold, and keys that are no letter, do nothing.
    engine::Audio::ClearHistory();
    for (const char* key : {"ß", "7", "?"})
        ASSERT_EQ(Run(std::string("key ") + key), "ok");
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(engine::Audio::PlayCount("click"), 0);
    // A key takes the first pool button holding its letter.
    std::size_t first = 0;
    while (Text(gm.btnAleatorias[first]) != "A")
        ++first;
    ASSERT_EQ(Run("key a"), "ok");
    EXPECT_EQ(Text(gm.btnAleatorias[first]), "");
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
    ASSERT_EQ(Run("press GameManager.MostrarLetra"), "ok");
    std::string locked = Typed();
    ASSERT_EQ(engine::DecodeUtf8(locked).size(), 1u);
    ASSERT_EQ(Run("key backspace"), "ok");
    EXPECT_EQ(Typed(), locked);
    // A wrong full answer can be taken back letter by letter, down to the lock.
    for (const char* letter : {"D", "C", "B", "A"})
        Run(std::string("key ") + letter);
    EXPECT_TRUE(Logged("Incorrecto") || Logged("Correcto"));
    for (int k = 0; k < 4; ++k)
        Run("key backspace");
    EXPECT_EQ(Typed(), locked);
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
