// Building the board: rows, slot sides, pool sizes and the clue.
#include <map>

#include "tests/puzzle/PuzzleFixture.h"
#include "tests/support/CaseName.h"

using namespace puzzletest;

namespace {

// One row of the layout table: the answer to open and the board it must give. The leading dot
// never reaches the board, and the first underscore after a letter only breaks the rows, so
// ".ABCDE_FGHIJKLM" gives rows of 5 and 8 and checks as "ABCDEFGHIJKLM". Other underscores count
// as letters: "._ABCD" takes 5 slots, and "AB_C_D" keeps its second one.
struct BoardCase {
    const char* name;
    const char* acierto;
    int row1, row2;  // shown slots; row2 -1 when row 2 is hidden
    float side;      // slot side; 0 keeps the authored size
    int pool;
    float poolCell;       // 0 keeps the authored size
    const char* checked;  // what the letters must spell: the answer without its row break
};

class BoardTest : public PuzzleTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(BoardTest, RowsSlotsAndPool) {
    const BoardCase& c = GetParam();
    Open({c.acierto});
    GameManager& gm = Gm();
    EXPECT_EQ(Get("GameManager.nBotonesFinalesGrid1"), c.row1);
    // A hidden second row is -1 in the table but must be counted as 0 slots, so max clamps it here
    // while the sign decides the active state in the next check.
    EXPECT_EQ(Get("GameManager.nBotonesFinalesGrid2"), std::max(c.row2, 0));
    EXPECT_EQ(gm.gridResultado2->gameObject().ActiveSelf(), c.row2 >= 0);
    int shown1 = 0;
    for (auto* b : Row(1)) {
        shown1 += b->gameObject().ActiveSelf();
        // Hidden slots need not be interactable, but they must be blank like the shown ones, so
        // the text check stays outside this condition.
        if (b->gameObject().ActiveSelf()) {
            EXPECT_TRUE(b->interactable);
        }
        EXPECT_EQ(Text(b), "");
    }
    EXPECT_EQ(shown1, c.row1);

    auto cell = Get("GameManager.gridResultado")["cell"];
    if (c.side > 0) {
        EXPECT_EQ(cell, nlohmann::json::array({c.side, c.side}));
        EXPECT_EQ(Get("GameManager.gridResultado2")["cell"], cell);
    } else {
        // With no side given, only the first row is checked, against its authored 53 by 53; the
        // 13-letter row is the case that lands here.
        EXPECT_EQ(cell, nlohmann::json::array({53.0, 53.0}));
    }

    EXPECT_EQ(Get("GameManager.numDinamicoLetrasAleatorias"), c.pool);
    auto poolCell = Get("GameManager.btnAleatorias[0]^")["cell"];
    // In the table, pools of 10 and 15 expect cells of 125, and pools of 21 and 28 give 0 here,
    // which stands for 120.
    float expected = c.poolCell > 0 ? c.poolCell : 120;
    EXPECT_EQ(poolCell, nlohmann::json::array({expected, expected}));

    // Every answer letter sits on its own pool button, the rest are filler,
    // and buttons past the pool's size are hidden.
    std::string answer = Get("GameManager.elementoComprobar");
    // Counts how many buttons each letter needs, one entry per decoded character, so a letter of
    // several bytes still counts once. "ARSENA" needs two buttons with an A.
    std::map<std::string, int> need;
    for (char32_t l : engine::DecodeUtf8(answer))
        ++need[engine::EncodeUtf8(l)];
    for (std::size_t k = 0; k < gm.btnAleatorias.size(); ++k) {
        auto* b = gm.btnAleatorias[k];
        // The buttons in use are the first c.pool ones. Those after them must be hidden, and their
        // text is not looked at.
        bool inUse = static_cast<int>(k) < c.pool;
        EXPECT_EQ(b->gameObject().ActiveSelf(), inUse) << k;
        if (!inUse) continue;
        ASSERT_EQ(engine::DecodeUtf8(Text(b)).size(), 1u) << k;
        // Filler goes through here too: it can push a needed letter below zero, and a letter the
        // answer lacks starts at 0 and ends negative.
        --need[Text(b)];
    }
    // Only a positive rest means a missing button, hence at most zero and not exactly zero. If one
    // of the four fillers for "ARSENA" is a third A, its count ends at -1 and still passes.
    for (const auto& [letter, missing] : need)
        EXPECT_LE(missing, 0) << letter;
    EXPECT_EQ(Get("GameManager.botonesCompletos"), 0);

    EXPECT_EQ(Get("GameManager.elementoComprobar"), c.checked);
    EXPECT_EQ(Get("GameManager.acierto"), c.checked);
    // Typing comes last because the checks above need an untouched board. The text has no
    // separator, so on two rows it must run on from the first row into the second by itself.
    Type(c.checked);
    EXPECT_EQ(Typed(), c.checked);
    EXPECT_TRUE(Logged("Correcto"));
}

// The slot side follows the longer row: 8 letters give 91 both in "Eight" and in "FiveAndEight", 9
// give 80, and up to 7 give 100. The pool follows the total: 5 or 6 letters get 10 buttons, 7 to
// 11 get 15, 12 to 17 get 21, and 18 or 19 get 28. A change to either rule has to move these rows
// with it.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BoardTest,
    ::testing::Values(
        BoardCase{"Six", ".ARSENA", 6, -1, 100, 10, 125, "ARSENA"},
        BoardCase{"Seven", ".ARSENAL", 7, -1, 100, 15, 125, "ARSENAL"},
        BoardCase{"Eight", ".ABCDEFGH", 8, -1, 91, 15, 125, "ABCDEFGH"},
        BoardCase{"Ten", ".ABCDEFGHIJ", 10, -1, 71, 15, 125, "ABCDEFGHIJ"},
        BoardCase{"Eleven", ".ABCDEFGHIJK", 11, -1, 63, 15, 125, "ABCDEFGHIJK"},
        BoardCase{"Twelve", ".ABCDEFGHIJKL", 12, -1, 57, 21, 0, "ABCDEFGHIJKL"},
        BoardCase{"FiveAndEight", ".ABCDE_FGHIJKLM", 5, 8, 91, 21, 0, "ABCDEFGHIJKLM"},
        BoardCase{"Seventeen", ".ABCDEFGHI_JKLMNOPQ", 9, 8, 80, 21, 0, "ABCDEFGHIJKLMNOPQ"},
        BoardCase{"Eighteen", ".ABCDEFGHI_JKLMNOPQR", 9, 9, 80, 28, 0, "ABCDEFGHIJKLMNOPQR"},
        BoardCase{"TwoRows", ".REAL_MADRID", 4, 6, 100, 15, 125, "REALMADRID"},
        BoardCase{"ThirteenAndSix", ".ABCDEFGHIJKLM_NOPQRS", 13, 6, 0, 28, 0,
                  "ABCDEFGHIJKLMNOPQRS"},
        BoardCase{"LeadingUnderscore", "._ABCD", 5, -1, 100, 10, 125, "_ABCD"},
        BoardCase{"SecondUnderscoreStays", ".AB_C_D", 2, 3, 100, 10, 125, "ABC_D"}),
    crossbar::support::CaseName{});

TEST_F(PuzzleTest, AnAnswerLongerThanThePoolIsLoggedNotHung) {
    // The rows hold 17 and 20 letters, 37 in all, so one answer breaks both limits. The first row
    // is held at 13 slots, and the screen query still answering 3 shows that opening the board
    // came to an end.
    Open({".ABCDEFGHIJKLMNOPQ_RSTUVWXYZABCDEFGHIJK"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "more than 13 letters"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "more letters than the pool"));
    EXPECT_EQ(Get("GameManager.nBotonesFinalesGrid1"), 13);
    EXPECT_EQ(Run("screen"), "ok 3");
}

// The clue by kind: the question panel and the main picture slot.
TEST_F(PuzzleTest, TheQuizKindDecidesTheQuestionPanelAndTheMainPicture) {
    // The quiz carries only the key, so the label must show this looked-up text and not
    // "Q_WC2010".
    language->localizedText["Q_WC2010"] = "Who won the 2010 World Cup?";
    struct Case {
        const char* kind;
        const char* img;
        const char* pregunta;
        bool question;        // the question panel shows
        const char* picture;  // the main picture slot
    };
    const Case cases[] = {
        {"a question", "grey_panel", "Q_WC2010", true, "grey_panel"},
        {"a plain crest", "crest-arsenal", "", false, "crest-arsenal"},
        // A panel kind draws its clue on its panel and keeps the slot's own picture.
        {"a transfer panel", "Transfers", "Q_IGNORED", false, "emoji-26bd"},
        {"a line-up panel", "Equipo", "", false, "emoji-26bd"},
        // The four-picture and emoji quizzes show their own picture there too.
        {"four pictures", "4fotos", "", false, "4fotos"},
        {"emoji", "Emojis", "", false, "Emojis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The level is replaced by one that holds just this quiz, so index 0 is the case under
        // test each time.
        level = {MakeQuiz(".ESPANA", c.img, c.pregunta)};
        OpenLevel(0);
        EXPECT_EQ(Get("GameManager.txtPregunta^")["shown"], c.question);
        if (c.question) {
            EXPECT_EQ(Get("GameManager.txtPregunta")["text"], "Who won the 2010 World Cup?");
        }
        EXPECT_EQ(Get("GameManager.imgParaAcertar")["picture"], c.picture);
    }
}

TEST_F(PuzzleTest, FillerLettersAreCapitals) {
    // One letter would say little about a range, so 200 are sampled. Both ends, A and Z, are
    // allowed.
    for (int i = 0; i < 200; ++i) {
        char32_t c = GameManager::GetLetter();
        EXPECT_GE(c, U'A');
        EXPECT_LE(c, U'Z');
    }
}

}  // namespace

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one starting at 10 pass, which lets neighbouring cells touch.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Every control of the board fits the canvas and none covers another, on the
// widest rows and on the largest board (two full rows and the whole pool).
class FitTest : public PuzzleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FitTest, TheBoardFitsTheScreen) {
    Open({GetParam()});
    // Layout runs before the first WorldBounds is read, so the rectangles measured are those of
    // the board just opened.
    engine.Layout();
    GameManager& gm = Gm();
    std::vector<engine::Button*> controls = Slots();
    for (auto* b : gm.btnAleatorias)
        if (b->gameObject().ActiveSelf()) controls.push_back(b);
    // These six are added whether or not they are active, unlike the pool buttons, so they must
    // have room on each board.
    for (auto* b : {gm.borrarLetras, gm.pistaMostrarLetra, gm.pistaQuitarLetra, gm.pistaResolver,
                    gm.btnPistas, gm.botonMas})
        controls.push_back(b);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        engine::Rect r = controls[i]->gameObject().WorldBounds();
        const std::string& name = controls[i]->gameObject().name;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.width, engine::Engine::kCanvasWidth) << name;
        EXPECT_LE(r.y + r.height, engine::Engine::kCanvasHeight) << name;
        // Starting at i + 1 compares each pair once and never a control with itself: three
        // controls give 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Overlap(r, controls[j]->gameObject().WorldBounds()))
                << name << " and " << controls[j]->gameObject().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, FitTest,
                         ::testing::Values(".ABCDEFGHIJKLM_NOPQRSTUVWXYZ", ".ABCDEFGH_IJKL",
                                           ".BARCELONA_MMXI", ".ABCDEFGHIJ", ".ABC"));

}  // namespace
