/*
 * Checks how crest designs are read from JSON text, which faults cost one entry and which the
 * whole text, and how picture recipes draw from the result. Tests of reading load a local
 * CrestTable, while tests that draw load the shared one first, since PictureRecipes takes its
 * designs from there. Where a message matters, a LogCapture is created before the load or draw
 * that should write it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/services/MemoryFiles.h"
#include "game/art/CrestTable.h"

using namespace engine;
using namespace crossbar::art;

namespace {

// "twin" differs from "nt-brazil" only in key and name, which gives SameDesigns exactly one pair
// to find. Only "arsenal" has a third colour.
constexpr const char* kTable = R"({"crests": {
  "arsenal": {"name": "Arsenal", "colors": ["#EF0107", "#FFFFFF", "#9C824A"], "shape": "shield",
              "pattern": "halves", "initials": "AFC", "year": "1886", "stars": 0, "emblem": "cannon"},
  "nt-brazil": {"name": "Brazil", "colors": ["#FEDD00", "#009739"], "shape": "round",
                "pattern": "plain", "initials": "CBF", "year": "", "stars": 5, "emblem": ""},
  "twin": {"name": "Twin", "colors": ["#FEDD00", "#009739"], "shape": "round",
           "pattern": "plain", "initials": "CBF", "year": "", "stars": 5, "emblem": ""}
}})";

// The shared table is the one the pictures draw from; each test leaves it
// as it found it (not loaded).
class Crests : public ::testing::Test {
protected:
    // GoogleTest runs this even when an ASSERT ends a test early, so a failed test does not pass
    // its entries on to the next.
    void TearDown() override { CrestTable::Shared() = CrestTable(); }
};

// A read left for later happens at the shared table's first look, once; a
// read dropped leaves the table as it was.
TEST_F(Crests, TheSharedTableReadLaterIsReadAtItsFirstLook) {
    MemoryFiles files;
    files.Contents()["/assets/crests.json"] = kTable;
    struct Case {
        const char* what;
        // Runs after the read is put off and before the first look at the table.
        std::function<void()> between;
        std::size_t size;
    };
    const Case cases[] = {
        {"read at the first look", [] {}, 3},
        {"dropped", [] { CrestTable::DropSharedRead(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown runs only after the whole loop, so each case has to clear what the one before
        // it loaded.
        CrestTable::Shared() = CrestTable();
        CrestTable::ReadSharedLater(files, "/assets/crests.json");
        c.between();
        // The case before left an empty table in the file. With the full text back, a read that
        // was not dropped would give 3, so the 0 of the second case can only come from the drop.
        files.Contents()["/assets/crests.json"] = kTable;
        EXPECT_EQ(CrestTable::Shared().Size(), c.size);
        // Read once: a later change of the file is not seen.
        files.Contents()["/assets/crests.json"] = R"({"crests": {}})";
        EXPECT_EQ(CrestTable::Shared().Size(), c.size);
    }
}

TEST_F(Crests, ATableReadsEveryFieldOfItsEntries) {
    CrestTable table;
    ASSERT_TRUE(table.Load(kTable));
    // The entries stand in kTable in alphabetical order, so this check does not tell file order
    // from sorted order.
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"arsenal", "nt-brazil", "twin"}));
    const CrestDesign* arsenal = table.Find("arsenal");
    ASSERT_NE(arsenal, nullptr);
    EXPECT_EQ(arsenal->name, "Arsenal");
    EXPECT_EQ(arsenal->shape, CrestShape::Shield);
    EXPECT_EQ(arsenal->pattern, CrestPattern::Halves);
    EXPECT_EQ(arsenal->emblem, CrestEmblem::Cannon);
    EXPECT_EQ(arsenal->initials, "AFC");
    EXPECT_EQ(arsenal->year, "1886");
    // The accent is the optional third colour: arsenal lists three, brazil two.
    ASSERT_TRUE(arsenal->accent.has_value());
    EXPECT_NEAR(arsenal->primary.r, 0xEF / 255.0f, 1e-4);
    const CrestDesign* brazil = table.Find("nt-brazil");
    ASSERT_NE(brazil, nullptr);
    EXPECT_FALSE(brazil->accent.has_value());
    EXPECT_EQ(brazil->stars, 5);
    // An unknown key gives null, not a default design, so callers have to check.
    EXPECT_EQ(table.Find("chelsea"), nullptr);
    EXPECT_TRUE(table.Problems().empty());
}

TEST_F(Crests, SameDesignsAreFoundWhateverTheirNames) {
    CrestTable table;
    ASSERT_TRUE(table.Load(kTable));
    auto same = table.SameDesigns();
    ASSERT_EQ(same.size(), 1u);
    // The names "Brazil" and "Twin" differ, so the name is not part of the comparison.
    EXPECT_EQ(same[0], (std::pair<std::string, std::string>{"nt-brazil", "twin"}));
}

struct BadEntry {
    const char* what;
    // Pasted unquoted as the value of "bad", so it can be any JSON value, as the plain string in
    // the last case is.
    const char* entry;
};

TEST_F(Crests, AFaultyEntryIsSkippedAndNamedTheOthersStay) {
    // Each case breaks one rule. Fields left out are no fault, as "good" loads with colours alone.
    // Five stars load in kTable and six are refused here.
    const BadEntry cases[] = {
        {"one colour", R"({"colors": ["#FFFFFF"], "shape": "round", "pattern": "plain"})"},
        {"four colours",
         R"({"colors": ["#FFFFFF", "#000000", "#111111", "#222222"], "shape": "round"})"},
        {"short hex", R"({"colors": ["#FFF", "#000000"]})"},
        {"colour word", R"({"colors": ["red", "#000000"]})"},
        {"unknown shape", R"({"colors": ["#FFFFFF", "#000000"], "shape": "star"})"},
        {"unknown pattern", R"({"colors": ["#FFFFFF", "#000000"], "pattern": "dots"})"},
        {"unknown emblem", R"({"colors": ["#FFFFFF", "#000000"], "emblem": "dragon"})"},
        {"small initials", R"({"colors": ["#FFFFFF", "#000000"], "initials": "fc"})"},
        {"five initials", R"({"colors": ["#FFFFFF", "#000000"], "initials": "ABCDE"})"},
        {"six stars", R"({"colors": ["#FFFFFF", "#000000"], "stars": 6})"},
        {"stars as text", R"({"colors": ["#FFFFFF", "#000000"], "stars": "2"})"},
        {"not an object", R"("arsenal")"},
    };
    for (const BadEntry& bad : cases) {
        SCOPED_TRACE(bad.what);
        // New for each case, so that an earlier case's warning cannot satisfy the check below.
        LogCapture log;
        CrestTable table;
        // "good" comes after "bad", so reading has to go on past the fault to find it.
        std::string json = std::string(R"({"crests": {"bad": )") + bad.entry +
                           R"(, "good": {"colors": ["#FFFFFF", "#000000"]}}})";
        ASSERT_TRUE(table.Load(json));
        EXPECT_EQ(table.Find("bad"), nullptr);
        EXPECT_NE(table.Find("good"), nullptr);
        ASSERT_EQ(table.Problems().size(), 1u);
        // Searching back from position 0 can only match at the start, so 0 means the problem
        // begins with the entry's key.
        EXPECT_EQ(table.Problems()[0].rfind("bad: ", 0), 0u) << table.Problems()[0];
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"bad\""));
    }
}

TEST_F(Crests, KeysAreLowerCaseWordsJoinedByDashes) {
    for (const char* good : {"arsenal", "manchester-united", "nt-brazil", "schalke-04"})
        EXPECT_TRUE(CrestTable::WellFormedKey(good)) << good;
    // In turn: empty, a capital, an underscore, a dash at either end, a doubled dash, and a letter
    // outside a to z.
    for (const char* bad : {"", "Arsenal", "real_madrid", "-ajax", "ajax-", "st--pauli", "köln"})
        EXPECT_FALSE(CrestTable::WellFormedKey(bad)) << bad;
    CrestTable table;
    // The entry itself is sound; its key alone drops it, and the load still succeeds.
    ASSERT_TRUE(table.Load(R"({"crests": {"Real Madrid": {"colors": ["#FFFFFF", "#000000"]}}})"));
    EXPECT_EQ(table.Size(), 0u);
}

TEST_F(Crests, TextThatIsNoTableLoadsNothing) {
    // Nothing, JSON cut short, a root that is no object, no "crests", and "crests" that is no
    // object.
    for (const char* text : {"", "{", "[]", R"({"clubs": {}})", R"({"crests": []})"}) {
        LogCapture log;
        CrestTable table;
        EXPECT_FALSE(table.Load(text)) << text;
        EXPECT_EQ(table.Size(), 0u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "crests.json"));
    }
}

TEST_F(Crests, AMissingFileIsAnErrorAndLeavesTheTableEmpty) {
    MemoryFiles files;
    LogCapture log;
    CrestTable table;
    EXPECT_FALSE(table.LoadFile(files, files.AssetsPath() + "/crests.json"));
    // Loaded() is true after a failed read too, so it does not tell that the table has entries.
    EXPECT_TRUE(table.Loaded());
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "crests.json"));
}

TEST_F(Crests, PicturesWriteTheTablesInitialsAndYear) {
    ASSERT_TRUE(CrestTable::Shared().Load(kTable));
    RecipeImage image;
    ASSERT_TRUE(PictureRecipes::Draw("crest-arsenal", 0.5f, image));
    ASSERT_EQ(image.texts.size(), 2u);
    EXPECT_EQ(image.texts[0].text, "AFC");
    EXPECT_EQ(image.texts[1].text, "1886");
}

TEST_F(Crests, AnUnknownClubIsDerivedFromItsNameAndWarnsOnce) {
    ASSERT_TRUE(CrestTable::Shared().Load(kTable));
    LogCapture log;
    // Several words give their first letters, three at most, and underscores part words too:
    // a_b_c_d gives ABC. One word gives its first three letters, counted as characters, so the
    // two-byte ñ is one. The "nt-" is left out: nt-peru gives PER.
    const std::pair<const char*, const char*> cases[] = {
        {"crest-racing-club", "RC"}, {"crest-deportivo", "DEP"}, {"crest-a_b_c_d", "ABC"},
        {"crest-ñublense", "ÑUB"},   {"crest-x", "X"},           {"crest-nt-peru", "PER"}};
    for (auto [name, initials] : cases) {
        RecipeImage image;
        ASSERT_TRUE(PictureRecipes::Draw(name, 0.25f, image));
        ASSERT_EQ(image.texts.size(), 1u) << name;
        EXPECT_EQ(image.texts[0].text, initials) << name;
    }
    RecipeImage again;
    PictureRecipes::Draw("crest-racing-club", 0.25f, again);
    int warnings = 0;
    // The log has been captured since before the first draw, so a second warning for the same club
    // would make this 2.
    for (const auto& entry : log.Lines())
        warnings += entry.text.find("\"racing-club\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Crests, DesignsChangeThePicture) {
    // The first design is the plain one; each of the others adds a single thing to it.
    const char* designs[] = {
        R"({"colors": ["#EF0107", "#FFFFFF"]})",
        R"({"colors": ["#EF0107", "#FFFFFF"], "shape": "round"})",
        R"({"colors": ["#EF0107", "#FFFFFF"], "pattern": "checks"})",
        R"({"colors": ["#EF0107", "#FFFFFF"], "emblem": "anchor"})",
        R"({"colors": ["#EF0107", "#FFFFFF"], "stars": 2})",
        R"({"colors": ["#EF0107", "#FFFFFF", "#00FF00"]})",
    };
    std::vector<std::vector<std::uint8_t>> seen;
    for (const char* design : designs) {
        // The key stays "club", so only the design can change the bytes, and each load has to
        // replace the one before.
        ASSERT_TRUE(
            CrestTable::Shared().Load(std::string(R"({"crests": {"club": )") + design + "}}"));
        RecipeImage image;
        ASSERT_TRUE(PictureRecipes::Draw("crest-club", 0.25f, image));
        for (const auto& earlier : seen)
            EXPECT_NE(earlier, image.bitmap.Bytes()) << design;
        seen.push_back(image.bitmap.Bytes());
    }
}

// The bundled table is read by the game at start: every entry must load.
TEST_F(Crests, TheBundledTableLoadsWholeWithDistinctDesigns) {
    // If the file cannot be opened the text stays empty, and the load below fails.
    std::ifstream in(std::string(CROSSBAR_TEST_DIR) + "/../assets/crests.json");
    std::stringstream text;
    text << in.rdbuf();
    CrestTable table;
    ASSERT_TRUE(table.Load(text.str()));
    // The message is evaluated only on failure, when there is a first problem to index.
    EXPECT_TRUE(table.Problems().empty()) << table.Problems()[0];
    // An empty table would pass the other checks with nothing tested.
    EXPECT_GT(table.Size(), 0u);
    EXPECT_TRUE(table.SameDesigns().empty());
}

}  // namespace
