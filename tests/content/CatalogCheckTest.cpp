// The catalog checker against the game around the catalog: a small catalog
// with one fault of each kind in small surroundings of the test's own, then
// the bundled catalog in the real surroundings (screens, picture library,
// fonts).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Catalog.h"
#include "game/content/CatalogCheck.h"
#include "game/content/CrestTableCheck.h"
#include "game/content/Data.h"
#include "tools/CatalogSurroundings.h"

using namespace crossbar;

namespace {

// Surroundings small enough to read: pictures are known unless named
// "nope-...", the fonts lack only the snowman, three markers, a pool of 21.
CheckSurroundings Small() {
    CheckSurroundings around;
    // Any name without the "nope-" prefix passes, so the cases can use invented pictures without
    // drawing a fault.
    around.pictureKnown = [](const std::string& name) { return !name.starts_with("nope-"); };
    // Reports one snowman however many the text holds, and an empty string when there is none.
    around.missingGlyphs = [](std::string_view text) {
        return text.find("☃") == std::string_view::npos ? std::u32string() : U"☃";
    };
    // The order matters as well as the names: quizzes with a kit must follow it, so "dc" before
    // "ld" is a fault, while going from "por" straight to "dc" is fine.
    around.markers = {"por", "ld", "dc"};
    around.poolButtons = 21;
    around.checkCrests = true;
    // "real" and "king" share the emblem "crown", which the emblem test needs for its clashes.
    // "abc" has no emblem, so it can stand beside either. Its three initials serve the cases where
    // a crest spells the answer.
    around.crestsText = R"({"crests": {
      "abc": {"name": "ABC", "colors": ["#FF0000", "#FFFFFF"], "shape": "shield",
              "pattern": "halves", "initials": "ABC", "year": "1900", "stars": 0, "emblem": ""},
      "real": {"name": "Real", "colors": ["#FFFFFF", "#FEBE10"], "shape": "round",
               "pattern": "plain", "initials": "R", "year": "1902", "stars": 0, "emblem": "crown"},
      "king": {"name": "King", "colors": ["#0000AA", "#FFFFFF"], "shape": "shield",
               "pattern": "stripes", "initials": "K", "year": "1903", "stars": 0, "emblem": "crown"}}})";
    return around;
}

// ESPANA and SPAIN are different keys that read the same in English but not in Spanish, where one
// has Ñ and the other N. That gives a repeated answer in en.json alone. An answer with a leading
// dot is not a key: the rest of it is the text itself, so ".ABC" needs no entry here.
const std::vector<LanguageFile> kLanguages = {
    {"en.json", {{"ESPANA", "SPAIN"}, {"SPAIN", "SPAIN"}, {"SUB", "Kits"}}},
    {"es.json", {{"ESPANA", "ESPAÑA"}, {"SPAIN", "ESPANA"}, {"SUB", "Camisetas"}}},
};

// Questions for the pattern rule: W1, W2 and W3 differ only in a year, and
// Q and A are questions of their own.
const std::vector<LanguageFile> kQuestions = {
    {"en.json",
     {{"A", "Who lost?"},
      {"W1", "Who won in 2010?"},
      {"W2", "Who won in 2014?"},
      {"W3", "Who won in 1930?"},
      {"Q", "Who scored?"}}},
};

// Keeps the expected faults off stderr while a test runs. The echo switch is static, so it
// outlives the fixture and the destructor has to turn it back on for the tests that follow.
class CatalogCheckFaults : public testing::Test {
protected:
    CatalogCheckFaults() { engine::Log::SetEchoToStderr(false); }
    ~CatalogCheckFaults() override { engine::Log::SetEchoToStderr(true); }

    // Parsing must succeed without faults, so whatever the report holds comes from the checks and
    // not from a malformed catalog. The file name passed to CheckAll is the prefix of each catalog
    // fault.
    CheckReport Run(const std::string& catalog, const CheckSurroundings& around) {
        CatalogLoad load = Catalog::Parse(catalog, "catalog.json");
        EXPECT_EQ(load.faults, 0) << catalog;
        return CatalogCheck::CheckAll(load, kLanguages, "catalog.json", around);
    }

    engine::LogCapture capture;
};

}  // namespace

// Each row is a whole catalog with the exact messages it must give. Whole lists are compared, so
// an extra fault, a missing one or a change in wording fails the row. A catalog written for one
// rule must therefore satisfy all the others.
TEST_F(CatalogCheckFaults, NamesEachFaultWithItsPlaceAndReason) {
    struct Case {
        const char* catalog;
        std::vector<std::string> faults;
    };
    // Underscores split an answer into rows and do not count as letters: 13 + 13 letters around
    // one underscore make 26, over the pool's 21, and "AB_D" repeats "ABD". Initials are held
    // against each row as well as the whole, so "ABC" is refused for "ABC_TOWN", while "R" passes
    // for "REAL_MADRID" because it spells neither row. Colours may be names or three or six hex
    // digits ("navy", "#000", "#F5D000"), but the five of "#FFFFF" are refused.
    const Case cases[] = {
        // Clean quizzes of every kind give nothing.
        {R"({"logos1": [{"acierto": ".REAL_MADRID", "img": "crest-real"}],
             "mix1": [{"acierto": ".FIGO", "img": "fichajes", "fichEquipoViejo": "crest-abc",
                       "fichEquipoNuevo": "crest-real", "fichPrecio": "60 M€",
                       "fichTemporada": "2000/01"}],
             "jugadores7": [{"acierto": ".A", "img": "pantalon", "pos": "por", "num": "1",
                             "colorCami": "#F5D000", "colorPant": "navy", "colorNum": "#000"},
                            {"acierto": ".B", "img": "pantalon", "pos": "dc", "num": "9",
                             "colorCami": "#C60B1E", "colorPant": "#0A1D56", "colorNum": "#FFD545"}],
             "emojis": [{"acierto": "ESPANA", "img": "Emojis", "emojis1": "emoji-1f1ea-1f1f8"}]})",
         {}},
        // Pictures the library would draw as placeholders.
        {R"({"logos1": [{"acierto": ".ABC", "img": "nope-logo"}]})",
         {"catalog.json: logos1[0].img: unknown picture \"nope-logo\" (drawn as a placeholder)"}},
        // Crests: in the table, and never spelling the answer or a row of it.
        {R"({"logos1": [{"acierto": ".ABD", "img": "crest-nowhere"}]})",
         {"catalog.json: logos1[0].img: crest \"nowhere\" is not in crests.json"}},
        {R"({"logos1": [{"acierto": ".ABC", "img": "crest-abc"}]})",
         {"catalog.json: logos1[0].img: the crest's initials \"ABC\" spell the answer \"ABC\""}},
        {R"({"logos1": [{"acierto": ".ABC_TOWN", "img": "crest-abc"}]})",
         {"catalog.json: logos1[0].img: the crest's initials \"ABC\" spell the answer "
          "\"ABC_TOWN\""}},
        // The board: every letter needs a pool button.
        {R"({"logos1": [{"acierto": ".ABCDEFGHIJKLM_ABCDEFGHIJKLM", "img": "grey_panel"}]})",
         {"catalog.json: logos1[0].acierto: \"ABCDEFGHIJKLM_ABCDEFGHIJKLM\" has 26 letters, "
          "more than the pool's 21 buttons"}},
        // Kind names spelled exactly, and each kind's own fields.
        {R"({"emojis": [{"acierto": ".ABC", "img": "emojis", "emojis1": "emoji-26bd"}]})",
         {"catalog.json: emojis[0].img: \"emojis\" is not \"Emojis\" (names of quiz kinds match "
          "exactly)"}},
        {R"({"mix1": [{"acierto": ".FIGO", "img": "fichajes", "fichEquipoViejo": "crest-abc",
                       "fichEquipoNuevo": "crest-real", "fichTemporada": "2000/01"}]})",
         {"catalog.json: mix1[0].fichPrecio: missing (a \"fichajes\" quiz needs it)"}},
        {R"({"jugadores1": [{"acierto": ".MESSI", "img": "Transfers"}]})",
         {"catalog.json: jugadores1[0].trEquipo1: missing (a \"Transfers\" quiz needs it)"}},
        {R"({"jugadores2": [{"acierto": ".GIGGS", "img": "4fotos", "primerEquipo": "crest-real",
                             "EquipoActual": "crest-real", "numero": 11,
                             "hexColorCamiseta": "#DA291C", "colorNumeroHex": "#FFFFFF"}]})",
         {"catalog.json: jugadores2[0].nacionalidad: missing (a \"4fotos\" quiz needs it)"}},
        {R"({"equipos1": [{"acierto": ".ABC", "img": "Equipo", "dc": "card-abc"}]})",
         {"catalog.json: equipos1[0].por: missing (a \"Equipo\" quiz needs it)"}},
        // National kits: markers of the formation, in its order, numbers once.
        {R"({"jugadores8": [{"acierto": ".A", "img": "pantalon", "pos": "li", "num": "3",
                             "colorCami": "#FFFFFF", "colorPant": "#FFFFFF", "colorNum": "#000000"}]})",
         {"catalog.json: jugadores8[0].pos: \"li\" is not a marker of the formation (por, ld, "
          "dc)"}},
        {R"({"jugadores8": [{"acierto": ".A", "img": "pantalon", "pos": "dc", "num": "9",
                             "colorCami": "#FFFFFF", "colorPant": "#FFFFFF", "colorNum": "#000000"},
                            {"acierto": ".B", "img": "pantalon", "pos": "ld", "num": "2",
                             "colorCami": "#FFFFFF", "colorPant": "#FFFFFF", "colorNum": "#000000"}]})",
         {"catalog.json: jugadores8[1].pos: \"ld\" does not come after \"dc\" of jugadores8[0] "
          "in the formation's order, so the level screen misses it"}},
        {R"({"jugadores8": [{"acierto": ".A", "img": "pantalon", "pos": "por", "num": "9",
                             "colorCami": "#FFFFFF", "colorPant": "#FFFFFF", "colorNum": "#000000"},
                            {"acierto": ".B", "img": "pantalon", "pos": "dc", "num": "9",
                             "colorCami": "#EEEEEE", "colorPant": "#FFFFFF", "colorNum": "#000000"}]})",
         {"catalog.json: jugadores8[1].num: \"9\" is also the number of jugadores8[0] (its "
          "marker would open the later quiz)"}},
        {R"({"jugadores8": [{"acierto": ".A", "img": "pantalon", "pos": "por", "num": "1",
                             "colorCami": "#FFFFF", "colorPant": "#FFFFFF", "colorNum": "#000000"}]})",
         {"catalog.json: jugadores8[0].colorCami: \"#FFFFF\" is not an HTML colour"}},
        // Answers once per level, compared as each language shows them.
        {R"({"logos1": [{"acierto": ".ABD", "img": "grey_panel"},
                        {"acierto": ".AB_D", "img": "flag-it"}]})",
         {"catalog.json: logos1[1].acierto: \"AB_D\" repeats the answer of logos1[0]"}},
        {R"({"logos1": [{"acierto": "ESPANA", "img": "flag-es"},
                        {"acierto": "ESPANA", "img": "grey_panel"}]})",
         {"catalog.json: logos1[1].acierto: \"SPAIN\" repeats the answer of logos1[0] in every "
          "language"}},
        {R"({"logos1": [{"acierto": "ESPANA", "img": "flag-es"},
                        {"acierto": "SPAIN", "img": "grey_panel"}]})",
         {"catalog.json: logos1[1].acierto: \"SPAIN\" repeats the answer of logos1[0] in "
          "en.json"}},
        // Texts the fonts cannot draw.
        {R"({"mix1": [{"acierto": ".FIGO", "img": "fichajes", "fichEquipoViejo": "crest-abc",
                       "fichEquipoNuevo": "crest-real", "fichPrecio": "60 M€",
                       "fichTemporada": "2000☃01"}]})",
         {"catalog.json: mix1[0].fichTemporada: the fonts cannot draw \"☃\" of \"2000☃01\""}},
        {R"({"equipos1": [{"acierto": ".ABC", "img": "Equipo", "por": "card-snow☃man"}]})",
         {"catalog.json: equipos1[0].por: the fonts cannot draw \"☃\" of \"SNOW☃MAN\""}},
    };
    for (const Case& c : cases) {
        CheckReport report = Run(c.catalog, Small());
        EXPECT_EQ(report.faults, c.faults) << c.catalog;
        // Notes are kept apart from faults, so a message that slipped into the wrong list would be
        // caught here.
        EXPECT_TRUE(report.notes.empty());
    }
}

// A clue once in the whole catalog: same kind and same clue fields is the
// same quiz to the player, whatever its answer or level.
TEST_F(CatalogCheckFaults, NoClueTwice) {
    // Left without its closing brace so that each row can append an answer and further members
    // before closing it. A row may append a member the fragment already has, such as "fichPrecio"
    // with "61 M€" after "60 M€". Those rows rely on the later value winning: were the first kept,
    // the two clues would be equal and the row would report a fault.
    const std::string transfer = R"({"img": "fichajes", "fichEquipoViejo": "crest-abc",
        "fichEquipoNuevo": "crest-real", "fichPrecio": "60 M€", "fichTemporada": "2000/01")";
    // Open-ended like the transfer fragment. Appending "numero": 77 replaces the 1 and makes
    // another clue, whereas appending "especial" leaves the clue the same.
    const std::string four = R"({"img": "4fotos", "primerEquipo": "crest-abc",
        "nacionalidad": "flag-it", "EquipoActual": "crest-real", "numero": 1,
        "hexColorCamiseta": "#FFD545", "colorNumeroHex": "#1A1A1A")";
    struct Case {
        std::string catalog;
        std::vector<std::string> faults;
    };
    // The fault falls on the later quiz and names the earlier one. Levels are taken in the
    // catalog's own order of lists, so jugadores2 comes before mix1. The answers .FIGO and .FIGA
    // differ on purpose, to show that a different answer does not excuse the same clue.
    const Case cases[] = {
        // One field apart is another clue.
        {R"({"jugadores2": [)" + transfer + R"(, "acierto": ".FIGO"}],
             "mix1": [)" +
             transfer + R"(, "acierto": ".FIGA", "fichPrecio": "61 M€"}]})",
         {}},
        {R"({"jugadores2": [)" + transfer + R"(, "acierto": ".FIGO"}],
             "mix1": [)" +
             transfer + R"(, "acierto": ".FIGA"}]})",
         {"catalog.json: mix1[0]: the same transfer clue as jugadores2[0]"}},
        // A four-picture quiz's decoration only trims the same pictures.
        {R"({"jugadores2": [)" + four + R"(, "acierto": ".BUFFON", "especial": 4}],
             "mix1": [)" +
             four + R"(, "acierto": ".BUFFON"}]})",
         {"catalog.json: mix1[0]: the same four-picture clue as jugadores2[0]"}},
        {R"({"jugadores2": [)" + four + R"(, "acierto": ".BUFFON"}],
             "mix1": [)" +
             four + R"(, "acierto": ".BUFFON", "numero": 77}]})",
         {}},
        // A career is the same clue only with every club in the same place.
        {R"({"jugadores1": [{"acierto": ".A", "img": "Transfers", "trEquipo1": "crest-abc",
                             "trEquipo2": "crest-real"},
                            {"acierto": ".B", "img": "Transfers", "trEquipo1": "crest-real",
                             "trEquipo2": "crest-abc"}]})",
         {}},
        {R"({"preguntas1": [{"acierto": ".A", "img": "grey_panel", "pregunta": "Q"}],
             "preguntas2": [{"acierto": ".B", "img": "grey_panel", "pregunta": "Q"}]})",
         {"catalog.json: preguntas2[0]: the same question clue as preguntas1[0]"}},
        // A quiz of another kind with the same picture is another clue.
        {R"({"logos1": [{"acierto": ".ABD", "img": "crest-abc"}],
             "emojis": [{"acierto": ".ABD", "img": "Emojis", "emojis1": "crest-abc"}]})",
         {}},
    };
    // The question rows ask for the key "Q", which the shared languages do not have, so this test
    // calls CheckAll itself and does not go through Run.
    const std::vector<LanguageFile> languages = {{"en.json", {{"Q", "Who?"}}}};
    for (const Case& c : cases) {
        CatalogLoad load = Catalog::Parse(c.catalog, "catalog.json");
        EXPECT_EQ(load.faults, 0) << c.catalog;
        EXPECT_EQ(CatalogCheck::CheckAll(load, languages, "catalog.json", Small()).faults, c.faults)
            << c.catalog;
    }
}

// At most two questions of one pattern (the same text but for its numbers)
// in a level, and those two at least three places apart.
TEST_F(CatalogCheckFaults, QuestionPatternsAreFewAndSpread) {
    // Turns a list of question keys into one level, a quiz for each key in the same order. The
    // answers run .AA, .AB, .AC and so on, so that they never repeat and only the questions can
    // give faults. One letter tells them apart, which is enough for 26 keys.
    auto level = [](const std::vector<std::string>& keys) {
        std::string list;
        for (std::size_t i = 0; i < keys.size(); ++i)
            list += std::string(i ? ", " : "") + R"({"acierto": ".A)" +
                    std::string(1, static_cast<char>('A' + i)) +
                    R"(", "img": "grey_panel", "pregunta": ")" + keys[i] + R"("})";
        return R"({"preguntas1": [)" + list + "]}";
    };
    struct Case {
        std::vector<std::string> keys;
        std::vector<std::string> faults;
    };
    // Distance is the difference of places in the level. W1 at 0 and W2 at 3 are 3 apart and pass;
    // W2 at 2 is too close. In the last row the W questions stand at 0, 3 and 6, far enough apart,
    // so only the third breaks the limit of two. Q and A each come twice there, 3 places apart:
    // that satisfies the pattern rule, but the same question again is still a repeated clue.
    const Case cases[] = {
        {{"W1", "Q", "A", "W2"}, {}},
        {{"W1", "Q", "W2"},
         {"catalog.json: preguntas1[2].pregunta: asks \"Who won in #?\" in en.json as "
          "preguntas1[0] does, fewer than 3 places after it"}},
        {{"W1", "W2"},
         {"catalog.json: preguntas1[1].pregunta: asks \"Who won in #?\" in en.json as "
          "preguntas1[0] does, fewer than 3 places after it"}},
        {{"W1", "Q", "A", "W2", "Q", "A", "W3"},
         {"catalog.json: preguntas1[4]: the same question clue as preguntas1[1]",
          "catalog.json: preguntas1[5]: the same question clue as preguntas1[2]",
          "catalog.json: preguntas1[6].pregunta: asks \"Who won in #?\" in en.json as "
          "preguntas1[0] and preguntas1[3] do: at most two questions of one pattern in a "
          "level"}},
    };
    for (const Case& c : cases) {
        CatalogLoad load = Catalog::Parse(level(c.keys), "catalog.json");
        EXPECT_EQ(load.faults, 0);
        // Empty surroundings are enough, because the question rules need only the catalog and the
        // language texts. The pattern is the text with its number replaced, so "Who won in 2010?"
        // and "Who won in 2014?" both become "Who won in #?".
        EXPECT_EQ(CatalogCheck::CheckAll(load, kQuestions, "catalog.json", {}).faults, c.faults)
            << level(c.keys);
    }
}

// Clubs shown together are told apart by their emblems.
TEST_F(CatalogCheckFaults, OneCrestPerEmblemInALevelAndAQuiz) {
    struct Case {
        const char* catalog;
        std::vector<std::string> faults;
    };
    // The clash is between two different crests with one emblem, here "real" and "king" with the
    // crown. The later one gets the fault and the earlier is named in it, by its quiz when they
    // share a level or as "the same quiz" when one quiz shows both.
    const Case cases[] = {
        {R"({"logos1": [{"acierto": ".REAL_MADRID", "img": "crest-real"},
                        {"acierto": ".KING_FC", "img": "crest-king"}]})",
         {"catalog.json: logos1[1].img: crest \"king\" bears the emblem \"crown\" as crest "
          "\"real\" of logos1[0] does"}},
        // Other levels, and one club shown twice, are no clash.
        {R"({"logos1": [{"acierto": ".REAL_MADRID", "img": "crest-real"}],
             "logos2": [{"acierto": ".KING_FC", "img": "crest-king"}],
             "jugadores1": [{"acierto": ".A", "img": "Transfers", "trEquipo1": "crest-real",
                             "trEquipo2": "crest-abc", "trEquipo3": "crest-real"}]})",
         {}},
        {R"({"jugadores1": [{"acierto": ".A", "img": "Transfers", "trEquipo1": "crest-real",
                             "trEquipo2": "crest-king"}]})",
         {"catalog.json: jugadores1[0].trEquipo2: crest \"king\" bears the emblem \"crown\" as "
          "crest \"real\" of the same quiz does"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.catalog, Small()).faults, c.faults) << c.catalog;
}

TEST_F(CatalogCheckFaults, CrestsNeedTheirTable) {
    CheckSurroundings around = Small();
    // Takes the table away but leaves the crest checks switched on, which is the state this test
    // is about.
    around.crestsText.reset();
    // Without the table a catalog that names no crest still passes; the fault below comes only
    // once a picture starts with "crest-".
    EXPECT_EQ(Run(R"({"logos1": [{"acierto": ".ABD", "img": "grey_panel"}]})", around).faults,
              std::vector<std::string>{});
    EXPECT_EQ(Run(R"({"logos2": [{"acierto": ".ABD", "img": "crest-abc"}]})", around).faults,
              std::vector<std::string>{
                  "catalog.json: logos2[0].img: names a crest, but crests.json does not exist"});
}

TEST_F(CatalogCheckFaults, LanguageTextsAreDrawnByTheFonts) {
    // A copy, since the shared languages are const and the other tests need them unchanged.
    std::vector<LanguageFile> languages = kLanguages;
    languages[0].items["SUB"] = "Snow ☃";
    // The catalog is empty, so no quiz uses "SUB". The fault shows that every text of a language
    // file is held against the fonts, used or not.
    CatalogLoad load = Catalog::Parse("{}", "catalog.json");
    EXPECT_EQ(CatalogCheck::CheckAll(load, languages, "catalog.json", Small()).faults,
              std::vector<std::string>{"en.json: SUB: the fonts cannot draw \"☃\" of \"Snow ☃\""});
}

TEST_F(CatalogCheckFaults, LevelCountsFollowTheSectionTables) {
    // One level too full; every other level short.
    std::string equipos = R"({"equipos1": [)";
    // Makes 29 quizzes, one over the 28 the level counts. The two letters after the T keep the
    // answers apart past the alphabet's end: 0 gives .TAA, 25 gives .TZA, 26 gives .TAB and 28
    // gives .TCB. The numbered pictures differ too, so no rule about repeats adds a fault of its
    // own.
    for (int i = 0; i < 29; ++i)
        equipos += std::string(i ? "," : "") + R"({"acierto": ".T)" + std::string(1, 'A' + i % 26) +
                   std::string(1, 'A' + i / 26) + R"(", "img": "picture-)" + std::to_string(i) +
                   R"("})";
    equipos += "]}";
    CheckSurroundings around;
    around.checkCounts = true;
    // Only short levels are excused by this: they become notes, while a level with too many
    // quizzes stays a fault.
    around.allowIncomplete = true;
    CheckReport report = Run(equipos, around);
    EXPECT_EQ(report.faults, std::vector<std::string>{"catalog.json: equipos1: 29 quizzes, but "
                                                      "section 6 level 1 counts 28"});
    // An assertion and not an expectation, because the lines below index into the list. With the
    // one overfull level, the 27 short ones make 28 levels. Notes follow the section tables, so
    // entry 0 is the first level of section 1 and entry 22 the fourth of section 4.
    ASSERT_EQ(report.notes.size(), 27u);
    EXPECT_EQ(report.notes[0], "catalog.json: logos1: 0 quizzes, but section 1 level 1 counts 28");
    EXPECT_EQ(report.notes[22],
              "catalog.json: jugadores8: 0 quizzes, but section 4 level 4 "
              "counts 11");

    // The same catalog with nothing excused: the 27 notes turn into faults beside the overfull
    // level, 28 in all, and no notes remain.
    around.allowIncomplete = false;
    report = Run(equipos, around);
    EXPECT_EQ(report.faults.size(), 28u);
    EXPECT_TRUE(report.notes.empty());
}

TEST_F(CatalogCheckFaults, MenuNumbersAreTheSectionTablesSums) {
    // Numbers that agree with the section tables, from which each case departs in one place. The
    // grand total is the sum of the six sections: 252 + 233 + 20 + 108 + 54 + 28 = 695.
    MenuAuthoring good;
    good.sectionPoints = {"252", "233", "20", "108", "54", "28"};
    good.sectionBars = {252, 233, 20, 108, 54, 28};
    good.grandTotal = "695";
    // The emoji numbers follow the catalog and not a section table: the catalog below has one
    // emoji quiz, so both the label and the bar must say 1.
    good.emojiPoints = "1";
    good.emojiBar = 1;
    // One subtitle of each form: "SUB" is a key that both languages have, and ".Mix" is literal
    // text that needs no key.
    good.subtitles = {{"seccion.subtitulosLogos[0]", "SUB"}, {"seccion.subtitulosMix[1]", ".Mix"}};
    const std::string catalog =
        R"({"emojis": [{"acierto": ".ABC", "img": "Emojis", "emojis1": "emoji-26bd"}]})";

    struct Case {
        std::function<void(MenuAuthoring&)> change;
        std::vector<std::string> faults;
    };
    // Labels are texts and bars are numbers, and each is compared separately, so changing one does
    // not excuse or blame the other. "69S" is refused as no number at all, before any comparison
    // with 695. A missing key lists every language file without it, and a literal subtitle skips
    // the key lookup but must still be drawable.
    const Case cases[] = {
        {[](MenuAuthoring&) {}, {}},
        {[](MenuAuthoring& m) { m.sectionPoints[0] = "250"; },
         {"section menu: section 1 points label \"250\" differs from 252"}},
        {[](MenuAuthoring& m) { m.sectionBars[3] = 110; },
         {"section menu: section 4 fill bar maximum \"110\" differs from 108"}},
        {[](MenuAuthoring& m) { m.grandTotal = "69S"; },
         {"section menu: grand total label \"69S\" is not a number"}},
        {[](MenuAuthoring& m) { m.emojiPoints = "30"; },
         {"section menu: emoji points label \"30\" differs from 1"}},
        {[](MenuAuthoring& m) { m.emojiBar = 0; },
         {"section menu: emoji fill bar maximum \"0\" differs from 1"}},
        {[](MenuAuthoring& m) {
             m.subtitles.push_back({"seccion.subtitulosLogos[1]", "NOPE"});
         },
         {"section menu: seccion.subtitulosLogos[1]: key \"NOPE\" is missing from en.json, "
          "es.json"}},
        {[](MenuAuthoring& m) {
             m.subtitles.push_back({"seccion.subtitulosLogos[1]", ".☃"});
         },
         {"section menu: seccion.subtitulosLogos[1]: the fonts cannot draw \"☃\" of \"☃\""}},
    };
    for (const Case& c : cases) {
        // Built anew for each row, and the menu is a fresh copy of the good one, so a change made
        // by one case does not reach the next. The menu has to be set before the change is applied
        // to it.
        CheckSurroundings around = Small();
        around.menu = good;
        c.change(*around.menu);
        EXPECT_EQ(Run(catalog, around).faults, c.faults);
    }
}

// Reads crest tables directly, without a catalog, so each row is about the designs alone.
TEST(CrestTable, NamesEachFaultOfADesign) {
    // A design without its name and braces, so that rows can give it different keys and names. Two
    // crests made from it under the names A and B count as one design: the name does not tell them
    // apart.
    const std::string good = R"("colors": ["#EF0107", "#FFFFFF"], "shape": "shield",
        "pattern": "halves", "initials": "AFC", "year": "1886", "stars": 0, "emblem": "cannon")";
    struct Case {
        std::string crests;
        std::vector<std::string> faults;
    };
    // Reading goes on after a fault, so the crest with seven things wrong gives seven messages, in
    // the fixed order listed. Among the plain crests, "ball" shows the second colour while there
    // are two colours, but adding a third makes the same crest a fault. The white crest passes
    // under the key "a" and fails under "nt-a" with the same design, so the key itself takes part
    // in the rule.
    const Case cases[] = {
        {R"({"arsenal": {"name": "Arsenal", )" + good + "}}", {}},
        {R"({"Arsenal FC": {"name": "Arsenal", )" + good + "}}",
         {"crests.json: Arsenal FC: a key is lower case letters and digits joined by \"-\""}},
        {R"({"a": {"name": "A", "colors": ["#EF0107"], "shape": "blob", "pattern": "halves",
                   "initials": "afc", "year": "86", "stars": 7, "emblem": "dragon", "motto": ""}})",
         {"crests.json: a.motto: unknown member",
          "crests.json: a.shape: \"blob\" is not one of shield, heater, round, oval, diamond, "
          "hexagon, square, pennant",
          "crests.json: a.emblem: \"dragon\" is not \"\" or one of ball, star, crown, castle, "
          "anchor, tower, wheel, sun, cross, bolt, waves, mountain, leaf, bird, lion, trefoil, "
          "cannon, ship, key, flower, eagle, cockerel, cockerel-on-ball, head, eiffel, wolf, bat, "
          "herons, fish",
          "crests.json: a.initials: \"afc\" is not 0 to 4 capitals or digits",
          "crests.json: a.year: \"86\" is not \"\" or a year",
          "crests.json: a.stars: expected a whole number from 0 to 5",
          "crests.json: a.colors: expected 2 or 3 colours"}},
        {R"({"a": {"name": "A", "colors": ["red", "#FFFFFF"], "shape": "shield",
                   "pattern": "plain", "initials": "", "year": "", "stars": 0, "emblem": ""}})",
         {"crests.json: a.colors[0]: red is not \"#RRGGBB\""}},
        {R"({"a": {"name": "A", )" + good + R"(}, "b": {"name": "B", )" + good + "}}",
         {"crests.json: b: the same design as a"}},
        // A plain field shows its second colour only as a bright club field's
        // rim or in an emblem inked in it.
        {R"({"a": {"name": "A", "colors": ["#00214E", "#F26522"], "shape": "shield",
                   "pattern": "plain", "initials": "MHSC", "year": "1974", "stars": 0,
                   "emblem": ""}})",
         {"crests.json: a.pattern: \"plain\" never shows the second colour #F26522 (give the "
          "crest a pattern, or an emblem inked in it)"}},
        {R"({"a": {"name": "A", "colors": ["#00214E", "#F26522"], "shape": "shield",
                   "pattern": "band", "initials": "MHSC", "year": "1974", "stars": 0,
                   "emblem": ""}})",
         {}},
        {R"({"a": {"name": "A", "colors": ["#00214E", "#F26522"], "shape": "shield",
                   "pattern": "plain", "initials": "", "year": "", "stars": 0, "emblem": "ball"}})",
         {}},
        {R"({"a": {"name": "A", "colors": ["#00214E", "#F26522", "#FFFFFF"], "shape": "shield",
                   "pattern": "plain", "initials": "", "year": "", "stars": 0, "emblem": "ball"}})",
         {"crests.json: a.pattern: \"plain\" never shows the second colour #F26522 (give the "
          "crest a pattern, or an emblem inked in it)"}},
        {R"({"a": {"name": "A", "colors": ["#FFFFFF", "#132257"], "shape": "shield",
                   "pattern": "plain", "initials": "", "year": "", "stars": 0, "emblem": ""}})",
         {}},
        {R"({"nt-a": {"name": "A", "colors": ["#FFFFFF", "#132257"], "shape": "shield",
                      "pattern": "plain", "initials": "", "year": "", "stars": 0, "emblem": ""}})",
         {"crests.json: nt-a.pattern: \"plain\" never shows the second colour #132257 (give the "
          "crest a pattern, or an emblem inked in it)"}},
    };
    for (const Case& c : cases) {
        // A new list for each row, so that no fault is carried over into the next comparison.
        std::vector<std::string> faults;
        CrestTableCheck::Read(R"({"crests": )" + c.crests + "}", "crests.json", faults);
        EXPECT_EQ(faults, c.faults) << c.crests;
    }
    std::vector<std::string> faults;
    // A top level of the wrong shape gives a single fault, since there are no crests to go
    // through.
    CrestTableCheck::Read("[1, 2]", "crests.json", faults);
    EXPECT_EQ(faults, std::vector<std::string>{
                          "crests.json: expected an object with an object \"crests\""});
}

// Checks that the surroundings taken from the game have the properties the small hand-made ones
// assume: the order of the markers, the size of the pool, and what counts as a known picture or a
// missing glyph.
TEST(CatalogSurroundings, ReadTheGameAsBuilt) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture capture;
    // The formation the national-kit levels walk, goalkeeper first.
    std::vector<std::string> markers = tools::FormationMarkers();
    // The count is asserted first because the lines below take the first and last entries. These
    // ends fix the direction of the walk, on which the rule about the order of kit quizzes
    // depends.
    ASSERT_EQ(markers.size(), 24u);
    EXPECT_EQ(markers.front(), "por");
    EXPECT_EQ(markers.back(), "di");
    // A lower bound, because the game may offer more buttons, but not fewer than the 21 the small
    // surroundings use.
    EXPECT_GE(tools::PoolButtons(), 21u);

    EXPECT_EQ(tools::MissingGlyphs("ESPAÑA Müller ⚽ 🇪🇸 ¿Quién?"), U"");
    // U+0378 is an unassigned code point. Only it comes back, without the A and B around it.
    EXPECT_EQ(tools::MissingGlyphs("A\u0378B"), U"\u0378");
    // The assets folder does not exist, so the names accepted here must be known without a picture
    // file. An emoji name carries its code points in hex, joined by "-" for a flag made of two.
    // Case counts: "Equipo" is known and "equipo" is not.
    EXPECT_TRUE(tools::PictureKnown("/nonexistent", "emoji-26bd"));
    EXPECT_TRUE(tools::PictureKnown("/nonexistent", "emoji-1f1ea-1f1f8"));
    EXPECT_FALSE(tools::PictureKnown("/nonexistent", "emoji-e000"));
    EXPECT_TRUE(tools::PictureKnown("/nonexistent", "Equipo"));
    EXPECT_TRUE(tools::PictureKnown("/nonexistent", "card-kolo-toure"));
    EXPECT_FALSE(tools::PictureKnown("/nonexistent", "equipo"));

    Data data;
    // Three blank quizzes are enough, since the menu takes only their number, as the text "3" for
    // the label and as 3 for the bar.
    data.emojis.resize(3);
    MenuAuthoring menu = tools::Menu(data);
    EXPECT_EQ(menu.emojiPoints, "3");
    EXPECT_EQ(menu.emojiBar, 3);
    EXPECT_FALSE(menu.subtitles.empty());
    engine::Log::SetEchoToStderr(true);
}

// The bundled catalog in the real surroundings. Levels still being written
// are notes here; the checker tool run by CI counts them as faults.
TEST(BundledContent, PassesEveryCheck) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture capture;
    const std::string assets = CROSSBAR_ASSETS_DIR;
    CatalogLoad load = Catalog::Load(assets + "/catalog.json");
    // Collects the faults met while reading the language files; those of the catalog check are
    // added later, so one comparison prints them all.
    std::vector<std::string> faults;
    std::vector<LanguageFile> languages;
    for (std::string_view name : kLanguageFiles)
        languages.push_back(
            CatalogCheck::ReadLanguageFile(assets + "/" + std::string(name), faults));
    // Needs the loaded catalog as well as the assets folder, so it has to come after the load.
    CheckSurroundings around = tools::RealSurroundings(assets, load.data);
    // Lets short levels through as notes. A level with too many quizzes, or any other fault, still
    // fails the test.
    around.allowIncomplete = true;
    CheckReport report = CatalogCheck::CheckAll(load, languages, "catalog.json", around);
    // Comes before the notes are logged at the end, which would otherwise not be echoed.
    engine::Log::SetEchoToStderr(true);
    faults.insert(faults.end(), report.faults.begin(), report.faults.end());
    EXPECT_EQ(faults, std::vector<std::string>{});
    for (const std::string& note : report.notes)
        engine::Log::Info("Catalog still incomplete: " + note);
}
