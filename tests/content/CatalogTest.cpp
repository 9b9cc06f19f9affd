/*
 * Feeds catalog JSON, from strings and from disk, to the reader and checks three results together:
 * the data kept, the fault count and the exact error lines logged. Further tests pass the loaded
 * catalog and the language files to the checker, which hands its findings back as strings rather
 * than through the log. The last link is a run over the bundled assets, where log errors, language
 * file faults and checker faults must all come out empty. Log echo is process-wide state, so
 * whoever turns it off must turn it on again, and captured lines have to be taken between two
 * parses whose errors are compared separately.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/content/Catalog.h"
#include "game/content/CatalogCheck.h"
#include "tests/services/TempFolder.h"

using namespace crossbar;

namespace {

// Quiet stderr and keep what the reader logs.
class CatalogReading : public testing::Test {
protected:
    // The echo switch outlives each test object, so the destructor sets it back to true for the
    // tests that follow, whatever it was before.
    CatalogReading() { engine::Log::SetEchoToStderr(false); }
    ~CatalogReading() override { engine::Log::SetEchoToStderr(true); }

    // Takes the captured lines out and keeps the text of those at Error level, in logged order. A
    // second call returns only what was logged since the first, so a test that needs the list
    // twice must store it.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const engine::LogLine& line : capture.Take())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        return errors;
    }

    engine::LogCapture capture;
};

// Covers a string, a picture name, a null picture, a negative number and text beyond ASCII. Of the
// answers, "ESPANA" has no leading dot and so is a language key, while ".ARSENAL" is the answer
// itself.
const char* kGoodCatalog = R"({
  "logos1": [{"acierto": ".ARSENAL", "img": "crest-arsenal"},
             {"acierto": "ESPANA", "img": "grey_panel", "pregunta": "Q_WC2010"}],
  "jugadores1": [{"acierto": ".MESSI", "img": "Transfers",
                  "trEquipo1": "crest-barcelona", "trEquipo2": "crest-psg", "trEquipo3": null}],
  "jugadores2": [{"acierto": ".GIGGS", "img": "4fotos", "numero": 11, "especial": -1,
                  "hexColorCamiseta": "#DA291C", "fichPrecio": "222 M€"}]
})";

}  // namespace

TEST_F(CatalogReading, ReadsEveryKindOfMemberAndDefaultsTheRest) {
    CatalogLoad load = Catalog::Parse(kGoodCatalog, "catalog.json");
    EXPECT_EQ(load.faults, 0);
    EXPECT_TRUE(Errors().empty());

    // ASSERT stops the test here if the list is short, since the indexing below has no bounds
    // check of its own.
    ASSERT_EQ(load.data.logos1.size(), 2u);
    EXPECT_EQ(load.data.logos1[0].acierto, ".ARSENAL");
    EXPECT_EQ(engine::PictureName(load.data.logos1[0].img), "crest-arsenal");
    EXPECT_EQ(load.data.logos1[1].pregunta, "Q_WC2010");
    // The second logos1 entry has neither member: a missing number reads as 0 and a missing
    // picture as null.
    EXPECT_EQ(load.data.logos1[1].numero, 0);
    EXPECT_EQ(load.data.logos1[1].por, nullptr);

    const Quiz& messi = load.data.jugadores1.at(0);
    EXPECT_EQ(engine::PictureName(messi.trEquipo2), "crest-psg");
    EXPECT_EQ(messi.trEquipo3, nullptr);  // null is no picture
    EXPECT_EQ(KindOf(messi), QuizKind::Career);

    const Quiz& giggs = load.data.jugadores2.at(0);
    EXPECT_EQ(giggs.numero, 11);
    EXPECT_EQ(giggs.especial, -1);
    EXPECT_EQ(giggs.fichPrecio, "222 M€");

    // Lists the file leaves out are empty.
    EXPECT_TRUE(load.data.emojis.empty());
    EXPECT_TRUE(load.data.logos7.empty());
}

TEST_F(CatalogReading, SamePictureNameGivesTheSamePicture) {
    CatalogLoad load = Catalog::Parse(
        R"({"logos1": [{"img": "crest-milan"}], "logos2": [{"img": "crest-milan"}]})", "c.json");
    ASSERT_EQ(load.faults, 0);
    // Compares the picture handles themselves, not their names, so two lists naming "crest-milan"
    // must share one picture.
    EXPECT_EQ(load.data.logos1[0].img, load.data.logos2[0].img);
}

// Round trip: parse, print each quiz to JSON, parse the printed text, then compare list by list.
TEST_F(CatalogReading, PrintedRecordsReadBackTheSame) {
    CatalogLoad first = Catalog::Parse(kGoodCatalog, "catalog.json");
    // Starts as null; the first push_back under a name creates the object and that list's array. A
    // list without quizzes is therefore never printed, and the second parse has to read its
    // absence as empty.
    nlohmann::ordered_json again;
    for (std::string_view name : Data::ListNames())
        for (const Quiz& quiz : *first.data.List(name))
            again[std::string(name)].push_back(quiz);

    CatalogLoad second = Catalog::Parse(again.dump(), "again.json");
    EXPECT_EQ(second.faults, 0);
    for (std::string_view name : Data::ListNames()) {
        const auto& a = *first.data.List(name);
        const auto& b = *second.data.List(name);
        // Equal sizes are required before the loop, because b is indexed with positions counted
        // from a.
        ASSERT_EQ(a.size(), b.size()) << name;
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(nlohmann::json(a[i]), nlohmann::json(b[i])) << name << "[" << i << "]";
    }
}

// Damage costs only the smallest part that holds it: a bad member leaves its default in a quiz
// that is kept, a non-object quiz or non-array list is dropped alone, and a bad root or broken
// JSON leaves nothing.
TEST_F(CatalogReading, FaultsAreLoggedWithTheirPlaceAndTheRestIsKept) {
    struct Case {
        const char* label;
        const char* text;
        // Full log texts in the order the file gives them. Left empty, it stands for exactly one
        // error of which only the beginning is checked, not for a clean read.
        std::vector<std::string> errors;
        // What must still have been read: logos1 answers in order.
        std::vector<std::string> kept;
    };
    // Positions count from 0, so the fourth quiz is logos1[3]. 4294967296 is 2^32, one more than
    // 32 bits can hold even unsigned. The unknown lists are expected as logos11 before Logos1,
    // which is file order; sorted order would put the capital first. The cut-off text is 30
    // characters long, so its end is reported at column 31. In the broken UTF-8 row, \xC3 opens a
    // two-byte character but a quote follows it. 1e400 exceeds the largest double, about 1.8e308.
    const Case cases[] = {
        {"number of the wrong type",
         R"({"logos1": [{"acierto": ".A"}, {"acierto": ".B"}, {"acierto": ".C"},
                        {"acierto": ".D", "numero": "10"}]})",
         {"catalog.json: logos1[3].numero: expected a number"},
         {".A", ".B", ".C", ".D"}},
        {"fraction and out-of-range numbers",
         R"({"logos1": [{"acierto": ".A", "numero": 1.5, "especial": 4294967296}]})",
         {"catalog.json: logos1[0].numero: expected a whole number of 32 bits",
          "catalog.json: logos1[0].especial: expected a whole number of 32 bits"},
         {".A"}},
        {"string and picture of the wrong type",
         R"({"logos1": [{"acierto": 7, "img": ["crest-ajax"]}, {"acierto": ".B"}]})",
         {"catalog.json: logos1[0].acierto: expected a string",
          "catalog.json: logos1[0].img: expected a picture name (a string)"},
         {"", ".B"}},
        {"unknown member",
         R"({"logos1": [{"acierto": ".A", "Acierto": ".B"}]})",
         {"catalog.json: logos1[0].Acierto: unknown member"},
         {".A"}},
        {"quiz that is not an object",
         R"({"logos1": [{"acierto": ".A"}, "B", {"acierto": ".C"}]})",
         {"catalog.json: logos1[1]: expected a quiz object"},
         {".A", ".C"}},
        {"list that is not an array",
         R"({"logos2": {"acierto": ".X"}, "logos1": [{"acierto": ".A"}]})",
         {"catalog.json: logos2: expected an array of quizzes"},
         {".A"}},
        {"unknown list",
         R"({"logos11": [], "Logos1": [], "logos1": [{"acierto": ".A"}]})",
         {"catalog.json: logos11: unknown quiz list", "catalog.json: Logos1: unknown quiz list"},
         {".A"}},
        {"root that is not an object",
         R"([{"acierto": ".A"}])",
         {"catalog.json: expected an object of quiz lists"},
         {}},
        {"not JSON",
         R"({"logos1": [{"acierto": ".A"},)",
         {"catalog.json: not valid JSON: parse error at line 1, column 31: syntax error while "
          "parsing value - unexpected end of input; expected '[', '{', or a literal"},
         {}},
        {"broken UTF-8", "{\"logos1\": [{\"acierto\": \".\xC3\"}]}", {}, {}},
        {"number past a double",
         R"({"logos1": [{"numero": 1e400}]})",
         {"catalog.json: not valid JSON: number overflow parsing '1e400'"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CatalogLoad load = Catalog::Parse(c.text, "catalog.json");
        // Stored once, as this call empties the capture; that also keeps one case's errors out of
        // the next.
        std::vector<std::string> errors = Errors();
        if (c.errors.empty()) {
            // Only the reader's own wording is unknown; it is one fault.
            ASSERT_EQ(errors.size(), 1u);
            // rfind with start 0 can match only at the beginning, so a result of 0 means the text
            // has this prefix.
            EXPECT_EQ(errors[0].rfind("catalog.json: not valid JSON", 0), 0u) << errors[0];
        } else {
            EXPECT_EQ(errors, c.errors);
        }
        // The fault count has to agree with the log: one error line for each fault.
        EXPECT_EQ(load.faults, static_cast<int>(errors.size()));
        std::vector<std::string> kept;
        for (const Quiz& quiz : load.data.logos1)
            kept.push_back(quiz.acierto);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(CatalogReading, MissingFileIsOneFaultAndAnEmptyCatalog) {
    // A read error (the memory file gives one at its first byte) is a fault
    // of the file like any other, never an exception out of the reader.
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/catalog.json", "No such file or directory"},
        {CROSSBAR_TEST_DIR, "not a regular file"},
        {"/proc/self/mem", "Input/output error"},
    };
    // Each path fails at a different step: opening, the check for a regular file, and reading. The
    // first and last reasons are the system's own wording on Linux.
    for (const auto& [path, why] : cases) {
        CatalogLoad load = Catalog::Load(path);
        EXPECT_EQ(load.faults, 1);
        EXPECT_EQ(Errors(), (std::vector<std::string>{path + ": cannot read the catalog file (" +
                                                      why + ")"}));
        for (std::string_view name : Data::ListNames())
            EXPECT_TRUE(load.data.List(name)->empty());
    }
}

TEST_F(CatalogReading, RememberPositionsInTheFileAfterASkippedQuiz) {
    CatalogLoad load =
        Catalog::Parse(R"({"mix1": [{"acierto": ".A"}, 0, {"acierto": ".C"}]})", "c.json");
    // The 0 at position 1 is dropped, so the second quiz kept came from position 2. The checker
    // needs this to name places as they stand in the file. The outer parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(load.filePositions.at("mix1"), (std::vector<std::size_t>{0, 2}));
}

// Takes the answer as it would be played: no leading dot, and a key already replaced by its text.
// An empty result means the answer is acceptable.
TEST(CatalogAnswers, ProblemsOfAResolvedAnswer) {
    struct Case {
        const char* answer;
        std::vector<std::string> problems;
    };
    // The first "_" ends row 1, and each row has its own limit of 13, so 13 + "_" + 13 letters
    // still pass. Unwanted characters are gathered into one message, in order of appearance.
    const Case cases[] = {
        {"ARSENAL", {}},
        {"REAL_MADRID", {}},
        {"ESPAÑA", {}},
        {"BAYERN_MÜNCHEN", {}},
        {"FRANÇA", {}},
        {"ABCDEFGHIJKLM", {}},
        {"ABCDEFGHIJKLM_ABCDEFGHIJKLM", {}},
        {"", {"the answer is empty"}},
        {"_ABC", {"begins with \"_\" (it would be a letter, not a row split)"}},
        {"ABC_", {"row 2 is empty"}},
        {"ABCDEFGHIJKLMN", {"row 1 has 14 letters (at most 13)"}},
        {"AB_ABCDEFGHIJKLMN", {"row 2 has 14 letters (at most 13)"}},
        {"A_B_C", {"a second \"_\" (only the first one splits the rows)"}},
        {"Arsenal", {"not capital letters A to Z, Ñ, Ü or Ç: \"r\" \"s\" \"e\" \"n\" \"a\" \"l\""}},
        {"REAL MADRID", {"not capital letters A to Z, Ñ, Ü or Ç: \" \""}},
        {"ATLÉTICO", {"not capital letters A to Z, Ñ, Ü or Ç: \"É\""}},
        // Fourteen code points, though more bytes: the limit counts letters.
        {"ÑÑÑÑÑÑÑÑÑÑÑÑÑ", {}},
        {"ÑÑÑÑÑÑÑÑÑÑÑÑÑÑ", {"row 1 has 14 letters (at most 13)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogCheck::AnswerProblems(c.answer), c.problems) << c.answer;
}

// The fixture is used for its quiet log: the 0 among the quizzes is logged by Parse and is not
// repeated in the checker's list.
TEST_F(CatalogReading, CheckerNamesAnswersAndKeysAgainstTheLanguages) {
    CatalogLoad load = Catalog::Parse(R"({
      "logos1": [{"acierto": ".ARSENAL"}, 0, {"acierto": ".arsenal"},
                 {"acierto": "ESPANA", "pregunta": "Q_WC2010"},
                 {"acierto": "NOKEY", "pregunta": "Q_NONE"}, {"acierto": ""}]
    })",
                                      "catalog.json");
    // An answer key is looked up in each language and each text is judged: ESPANA passes as
    // "SPAIN" and fails as "España". Question texts only have to exist, so "Who won in 2010?" is
    // no fault although it breaks the letter rules.
    std::vector<LanguageFile> languages = {
        {"en.json", {{"ESPANA", "SPAIN"}, {"Q_WC2010", "Who won in 2010?"}, {"NOKEY", "ABC"}}},
        {"es.json", {{"ESPANA", "España"}, {"Q_WC2010", "¿Quién ganó en 2010?"}, {"X", "y"}}},
    };
    std::vector<std::string> faults = CatalogCheck::Check(load, languages, "catalog.json");
    // Catalog faults come first, in file order, then those of the language files. Places count the
    // skipped quiz, so ".arsenal" is logos1[2], and its second "a" is not listed again. NOKEY
    // appears twice, once for the quiz using it and once from comparing the language files. Q_NONE
    // is in neither file, so that comparison can't notice it.
    std::vector<std::string> expected = {
        "catalog.json: logos1[2].acierto: not capital letters A to Z, Ñ, Ü or Ç: \"a\" \"r\" "
        "\"s\" \"e\" \"n\" \"l\"",
        "catalog.json: logos1[3].acierto: \"España\" of es.json: not capital letters A to Z, Ñ, "
        "Ü or Ç: \"s\" \"p\" \"a\" \"ñ\"",
        "catalog.json: logos1[4].acierto: key \"NOKEY\" is missing from es.json",
        "catalog.json: logos1[4].pregunta: key \"Q_NONE\" is missing from en.json, es.json",
        "catalog.json: logos1[5].acierto: the answer is empty",
        "en.json: key \"X\" is missing (other language files have it)",
        "es.json: key \"NOKEY\" is missing (other language files have it)",
    };
    EXPECT_EQ(faults, expected);
}

// Runs without the fixture, so it silences the log and restores it by hand.
TEST(BundledContent, CatalogAndLanguagesHaveNoFaults) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture capture;
    const std::string assets = CROSSBAR_ASSETS_DIR;
    CatalogLoad load = Catalog::Load(assets + "/catalog.json");
    std::vector<std::string> faults;
    // Faults found by the reader exist only in the log, so they are copied into the list that the
    // language reader and the checker add to.
    for (const engine::LogLine& line : capture.Lines())
        if (line.level == engine::LogLevel::Error) faults.push_back(line.text);
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(load.faults, 0);

    std::vector<LanguageFile> languages;
    for (std::string_view name : kLanguageFiles)
        languages.push_back(
            CatalogCheck::ReadLanguageFile(assets + "/" + std::string(name), faults));
    for (std::string& fault : CatalogCheck::Check(load, languages, "catalog.json"))
        faults.push_back(fault);
    // Compared with an empty list instead of testing empty(), so that a failure prints the faults
    // themselves.
    EXPECT_EQ(faults, std::vector<std::string>{});

    // Every quiz kind is there to play, with answers literal and by key.
    std::set<QuizKind> kinds;
    bool literal = false, byKey = false;
    for (std::string_view name : Data::ListNames())
        for (const Quiz& quiz : *load.data.List(name)) {
            kinds.insert(KindOf(quiz));
            (quiz.acierto.starts_with(".") ? literal : byKey) = true;
        }
    // The set holds each kind once, so 8 is the number of different kinds found. Content with a
    // further kind needs this number raised.
    EXPECT_EQ(kinds.size(), 8u);
    EXPECT_TRUE(literal && byKey);
    // An empty "items" array is no fault to the language reader, so it has to be ruled out here.
    for (const LanguageFile& language : languages)
        EXPECT_FALSE(language.items.empty());
}

TEST(LanguageFiles, StrictReadingNamesEachFault) {
    const std::string dir = testing::TempDir();
    struct Case {
        const char* text;
        std::vector<std::string> faults;
        // Number of entries kept; faulty ones may still count, as with an entry that only has an
        // extra member.
        std::size_t items;
    };
    // A repeated key is reported with both positions and counted once. An entry lacking a string
    // key or value is dropped while later ones are still read. The last text is 10 characters with
    // its trailing space, hence column 11.
    const Case cases[] = {
        {R"({"items": [{"key": "A", "value": "1"}, {"key": "B", "value": "2"}]})", {}, 2},
        {R"({"items": []})", {}, 0},
        {R"({"items": [{"key": "A", "value": "1"}, {"key": "A", "value": "2"}]})",
         {"lang.json: items[1]: key \"A\" repeats items[0]"},
         1},
        {R"({"items": [{"key": "A"}, {"key": "B", "value": 2}, 3, {"key": "C", "value": "3"}]})",
         {"lang.json: items[0]: expected an object with the strings \"key\" and \"value\"",
          "lang.json: items[1]: expected an object with the strings \"key\" and \"value\"",
          "lang.json: items[2]: expected an object with the strings \"key\" and \"value\""},
         1},
        {R"({"items": [{"key": "A", "value": "1", "vaule": "x"}]})",
         {"lang.json: items[0].vaule: unknown member"},
         1},
        {R"({"entries": []})", {"lang.json: expected an object with an array \"items\""}, 0},
        {R"({"items": )",
         {"lang.json: not valid JSON: parse error at line 1, column 11: syntax error while "
          "parsing value - unexpected end of input; expected '[', '{', or a literal"},
         0},
    };
    for (const Case& c : cases) {
        std::string path = dir + "/lang.json";
        // The same file serves every case; "wb" empties it first, so no text of a longer case is
        // left behind.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(c.text, f);
        // Closing writes out the buffered text, which must happen before the file is read below.
        std::fclose(f);
        // The reader appends to the list it is given, so each case needs a fresh one.
        std::vector<std::string> faults;
        LanguageFile language = CatalogCheck::ReadLanguageFile(path, faults);
        EXPECT_EQ(faults, c.faults) << c.text;
        EXPECT_EQ(language.items.size(), c.items) << c.text;
        EXPECT_EQ(language.name, "lang.json");
    }
    std::vector<std::string> faults;
    CatalogCheck::ReadLanguageFile(dir + "/no-such-file.json", faults);
    ASSERT_EQ(faults.size(), 1u);
    // Only the beginning is compared, because the rest depends on the temporary folder and the
    // system's error text.
    EXPECT_EQ(faults[0].rfind("no-such-file.json: cannot read the language file", 0), 0u);
    // A read error is a fault of the file, as in the game.
    faults.clear();
    // The fault opens with the last part of the path, "mem", and gives the full path further on.
    CatalogCheck::ReadLanguageFile("/proc/self/mem", faults);
    EXPECT_EQ(faults, (std::vector<std::string>{"mem: cannot read the language file "
                                                "/proc/self/mem (Input/output error)"}));
}

TEST_F(CatalogReading, NestingDeeperThanACatalogIsAFaultOfTheFile) {
    // 50,000 arrays deep inside a quiz's member: a 100 kB file.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // The limit applies to the whole text: even ".A", which stands before the deep part, is lost,
    // and the file counts as one fault however many levels are too many.
    CatalogLoad load =
        Catalog::Parse(R"({"logos1": [{"acierto": ".A", "img": )" + deep + "}]}", "catalog.json");
    EXPECT_EQ(load.faults, 1);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "catalog.json: not valid JSON: nested deeper than 32 arrays and objects"}));
    EXPECT_TRUE(load.data.logos1.empty());

    // The checker reads the language files the same way.
    TempFolder dir;
    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before it is read.
    std::ofstream(dir.Path() + "/lang.json")
        << R"({"items": [{"key": "A", "value": )" + deep + "}]}";
    std::vector<std::string> faults;
    CatalogCheck::ReadLanguageFile(dir.Path() + "/lang.json", faults);
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "lang.json: not valid JSON: nested deeper than 32 arrays and objects"}));
}

TEST_F(CatalogReading, ALevelLongerThanItsProgressFileCanHoldIsRefused) {
    // The expected message below spells out 65536 and 65537, so a change of the limit stops
    // compilation here until the texts are changed too.
    static_assert(kMaxQuizzesPerLevel == 65536);
    // Builds one list of n empty quizzes; n = 2 gives {"emojis": [{},{}]}. An empty object is a
    // valid quiz with all defaults, so length is the only thing under test.
    auto quizzes = [](std::size_t n) {
        std::string text = R"({"emojis": [)";
        for (std::size_t k = 0; k < n; ++k)
            text += k ? ",{}" : "{}";
        return text + "]}";
    };
    CatalogLoad fits = Catalog::Parse(quizzes(kMaxQuizzesPerLevel), "catalog.json");
    EXPECT_EQ(fits.faults, 0);
    EXPECT_EQ(fits.data.emojis.size(), kMaxQuizzesPerLevel);
    // The result is dropped on purpose: this empties the capture, so the last check sees only what
    // the second parse logged.
    Errors();

    CatalogLoad over = Catalog::Parse(quizzes(kMaxQuizzesPerLevel + 1), "catalog.json");
    EXPECT_EQ(over.faults, 1);
    // One quiz too many refuses the whole list; it is not cut down to the limit.
    EXPECT_TRUE(over.data.emojis.empty());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"catalog.json: emojis: holds 65537 quizzes; a "
                                                  "level holds at most 65536"}));
}
