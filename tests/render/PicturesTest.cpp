/*
 * Checks how a picture name becomes a picture: which source wins, what size it gets and what its
 * recipe draws. The first two groups go through PictureLibrary, which remembers pictures and its
 * PNG folder between calls, so their fixtures put it back around each test. The Recipes tests
 * mostly call PictureRecipes directly and look at the pixels and texts it returns. Its registry is
 * also shared, so a recipe added in one test can still be there in a later one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/pictures/PictureRecipes.h"
#include "game/art/ArtRecipes.h"

using namespace engine;
using crossbar::art::CardName;

namespace {

// The library is static, so a picture or folder left by one test would change what the next one
// resolves. Both are put back before and after each test.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        PictureLibrary::Reset();
        PictureLibrary::SetPngFolder("");
    }
    void TearDown() override {
        PictureLibrary::Reset();
        PictureLibrary::SetPngFolder("");
    }
};

// One expected answer of the library: the source chosen for a name and the size given for it.
struct Resolution {
    const char* name;
    PictureSource source;
    int width, height;
};

TEST_F(Pictures, NamesResolveToTheirKind) {
    // A recipe prefix takes whatever follows it, so flag-nowhere is still a flag, but crest- with
    // nothing after it is not a crest. Names are case sensitive: 4fotos is known and 4FOTOS is
    // not. 110000 is one past the last Unicode code point, 10FFFF. Lionel_Messi has no hyphen, so
    // its card must hold both words, hence the width of 890.
    const Resolution cases[] = {
        {"emoji-26bd", PictureSource::Emoji, 128, 128},
        {"emoji-1f1ea-1f1f8", PictureSource::Emoji, 128, 128},
        {"crest-arsenal", PictureSource::Recipe, 256, 256},
        {"flag-es", PictureSource::Recipe, 300, 200},
        {"flag-nowhere", PictureSource::Recipe, 300, 200},
        {"shirt-red-white", PictureSource::Recipe, 256, 256},
        {"shorts-navy", PictureSource::Recipe, 256, 200},
        {"card-Lionel_Messi", PictureSource::Recipe, 890, 100},
        {"4fotos", PictureSource::Recipe, 256, 256},
        {"grey_panel", PictureSource::Recipe, 400, 300},
        {"ui-button", PictureSource::Recipe, 320, 120},
        {"emoji-", PictureSource::Placeholder, 100, 100},
        {"emoji-xyz", PictureSource::Placeholder, 100, 100},
        {"emoji-110000", PictureSource::Placeholder, 100, 100},
        {"crest-", PictureSource::Placeholder, 100, 100},
        {"4FOTOS", PictureSource::Placeholder, 100, 100},
    };
    // Must exist before the first Get, as the warning comes while a name is being resolved.
    LogCapture log;
    for (const Resolution& c : cases) {
        SCOPED_TRACE(c.name);
        PictureRef p = PictureLibrary::Get(c.name);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->name, c.name);
        EXPECT_EQ(p->source, c.source);
        EXPECT_EQ(p->width, c.width);
        EXPECT_EQ(p->height, c.height);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown picture \"4FOTOS\""));
    // A name that resolves must leave no trace in the log.
    EXPECT_FALSE(log.Contains("crest-arsenal"));
    EXPECT_EQ(PictureLibrary::Get("ui-button")->border, 44);
    EXPECT_EQ(PictureLibrary::Get(""), nullptr);
}

TEST_F(Pictures, AnUnknownNameWarnsOnceAndKeepsItsPicture) {
    LogCapture log;
    PictureRef first = PictureLibrary::Get("no-such-picture");
    PictureRef again = PictureLibrary::Get("no-such-picture");
    // The placeholder is kept under the unknown name, so the second Get finds it and has no reason
    // to warn again.
    EXPECT_EQ(first, again);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(Pictures, EmojiNamesSpellTheirCodePoints) {
    std::string text;
    // Hex digits are read in either case, and each hyphen after the prefix starts another code
    // point: 1f1ea and 1f1f8 together make one flag.
    ASSERT_TRUE(PictureLibrary::EmojiText("emoji-26bd", text));
    EXPECT_EQ(text, "\u26bd");
    ASSERT_TRUE(PictureLibrary::EmojiText("emoji-1F1EA-1f1f8", text));
    EXPECT_EQ(text, "\U0001F1EA\U0001F1F8");
    // In order: a surrogate, an empty last part, an empty first part, a value of seven digits
    // beyond 10FFFF, the null character, and a wrong prefix.
    for (const char* bad :
         {"emoji-d800", "emoji-26bd-", "emoji--26bd", "emoji-1234567", "emoji-0", "emo-26bd"})
        EXPECT_FALSE(PictureLibrary::EmojiText(bad, text)) << bad;
}

// Gives each test a real PNG folder one level below its own temporary folder, which leaves room
// for files beside it that the library must not find.
class PngFolder : public Pictures {
protected:
    void SetUp() override {
        // Goes first because it sets the PNG folder too, and would undo the setting made below.
        Pictures::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("crossbar-pictures-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Has to come before SetPngFolder: a folder that is missing when it is set is not searched
        // later.
        std::filesystem::create_directories(folder / "pictures");
        PictureLibrary::SetPngFolder((folder / "pictures").string());
    }
    void TearDown() override {
        // The library lets go of the folder before it is deleted.
        Pictures::TearDown();
        std::filesystem::remove_all(folder);
    }
    // A PNG header is enough for the library; the renderer reads the rest.
    static void WriteHeader(const std::filesystem::path& path, unsigned w, unsigned h) {
        // The eight signature bytes, the IHDR length of 13 and its tag, then width and height with
        // the high byte first: 300 is written as 0, 0, 1, 44.
        const unsigned char head[24] = {0x89,
                                        'P',
                                        'N',
                                        'G',
                                        '\r',
                                        '\n',
                                        0x1A,
                                        '\n',
                                        0,
                                        0,
                                        0,
                                        13,
                                        'I',
                                        'H',
                                        'D',
                                        'R',
                                        static_cast<unsigned char>(w >> 24),
                                        static_cast<unsigned char>(w >> 16),
                                        static_cast<unsigned char>(w >> 8),
                                        static_cast<unsigned char>(w),
                                        static_cast<unsigned char>(h >> 24),
                                        static_cast<unsigned char>(h >> 16),
                                        static_cast<unsigned char>(h >> 8),
                                        static_cast<unsigned char>(h)};
        // The temporary stream closes at the end of the statement, so the file is complete when a
        // test asks for it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(head), sizeof head);
    }
    std::filesystem::path folder;
};

TEST_F(PngFolder, APngInTheFolderComesFirstWithItsOwnSize) {
    // Not the crest recipe's 256 x 256, so the size can only have come from the file.
    WriteHeader(folder / "pictures" / "crest-arsenal.png", 300, 240);
    PictureRef p = PictureLibrary::Get("crest-arsenal");
    EXPECT_EQ(p->source, PictureSource::Png);
    EXPECT_EQ(p->width, 300);
    EXPECT_EQ(p->height, 240);
    EXPECT_EQ(p->data, (folder / "pictures" / "crest-arsenal.png").string());
}

TEST_F(PngFolder, AFolderMissingWhenSetIsNeverSearched) {
    // Set before it exists (the build without pictures), then made: the
    // names still resolve past it, to the crest recipe.
    std::filesystem::path later = folder / "later";
    PictureLibrary::SetPngFolder(later.string());
    std::filesystem::create_directories(later);
    WriteHeader(later / "crest-arsenal.png", 300, 240);
    EXPECT_EQ(PictureLibrary::Get("crest-arsenal")->source, PictureSource::Recipe);
    // Set again once it exists, it is searched.
    PictureLibrary::Reset();
    // Without the Reset above, the crest already resolved from its recipe could be handed back.
    PictureLibrary::SetPngFolder(later.string());
    EXPECT_EQ(PictureLibrary::Get("crest-arsenal")->source, PictureSource::Png);
}

TEST_F(PngFolder, NamesNeverReachOutsideTheFolder) {
    // A real file one level above the searched folder: joining ../secret to the folder's path
    // would reach it.
    WriteHeader(folder / "secret.png", 10, 10);
    LogCapture log;
    for (const char* name : {"../secret", "..\\secret", "sub/../../secret"}) {
        PictureRef p = PictureLibrary::Get(name);
        EXPECT_EQ(p->source, PictureSource::Placeholder) << name;
    }
}

TEST_F(PngFolder, ADamagedPngKeepsTheDefaultSizeAndWarns) {
    std::ofstream(folder / "pictures" / "broken.png") << "not a png";
    LogCapture log;
    PictureRef p = PictureLibrary::Get("broken");
    // The file's presence decides the source; only the size falls back, to 100.
    EXPECT_EQ(p->source, PictureSource::Png);
    EXPECT_EQ(p->width, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a readable PNG"));
}

TEST(Recipes, PrefixesMatchLongestFirstAndPassTheRest) {
    std::string_view argument;
    ASSERT_TRUE(PictureRecipes::Find("crest-real-madrid", &argument));
    EXPECT_EQ(argument, "real-madrid");
    // The bare word and the prefix with its hyphen are separate recipes, so shirt must not fall to
    // shirt-.
    EXPECT_EQ(PictureRecipes::Find("shirt", &argument)->key, "shirt");
    EXPECT_EQ(PictureRecipes::Find("shirt-red", &argument)->key, "shirt-");
    EXPECT_EQ(PictureRecipes::Find("ui-arrow-left")->key, "ui-arrow-left");
    EXPECT_EQ(PictureRecipes::Find("ui-nothing"), nullptr);
}

TEST(Recipes, AddedRecipesAreFoundAndReplaceByKey) {
    PictureRecipes::Add({"test-square-", true, 10, 10, 0, [](RecipeContext& c) {
                             c.paint.Clear({0, 1, 0, 1});
                         }});
    // Same key, other size and colour: a width of 20 and blue pixels below prove that the second
    // recipe took the first one's place.
    PictureRecipes::Add({"test-square-", true, 20, 20, 0, [](RecipeContext& c) {
                             c.paint.Clear({0, 0, 1, 1});
                         }});
    RecipeImage image;
    ASSERT_TRUE(PictureRecipes::Draw("test-square-x", 1, image));
    EXPECT_EQ(image.bitmap.Width(), 20);
    EXPECT_EQ(image.bitmap.At(5, 5), (Rgba8{0, 0, 255, 255}));
}

// Every recipe, drawn twice, gives the same pixels; and different names
// (different clubs, different codes) give different pictures.
TEST(Recipes, SameNameSamePixels) {
    std::vector<std::string> names;
    for (const std::string& key : PictureRecipes::Keys()) {
        // Recipes added by other tests may still be registered, depending on the order of the run.
        if (key.rfind("test-", 0) == 0) continue;
        // A key ending in a hyphen is a prefix and needs something after it to be a full name.
        names.push_back(key.back() == '-' ? key + "example" : key);
    }
    names.insert(names.end(),
                 {"crest-barcelona", "flag-br", "flag-us", "flag-zz", "shirt-ff0000-stripes"});
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        RecipeImage a, b;
        ASSERT_TRUE(PictureRecipes::Draw(name, 0.5f, a));
        ASSERT_TRUE(PictureRecipes::Draw(name, 0.5f, b));
        EXPECT_EQ(a.bitmap.Bytes(), b.bitmap.Bytes());
        EXPECT_EQ(a.texts.size(), b.texts.size());
        bool drewSomething = false;
        // Starts at the fourth byte and steps by four, so it reads only alpha: one pixel that is
        // not fully clear is enough.
        for (std::size_t i = 3; i < a.bitmap.Bytes().size(); i += 4)
            drewSomething |= a.bitmap.Bytes()[i] != 0;
        EXPECT_TRUE(drewSomething);
    }
    // Each pair shares a prefix and so a recipe; the difference has to come from the rest of the
    // name. Neither flag-qq nor flag-zz may fall back to one common picture.
    const std::pair<const char*, const char*> different[] = {{"crest-alpha", "crest-omega"},
                                                             {"flag-es", "flag-fr"},
                                                             {"flag-qq", "flag-zz"},
                                                             {"shirt-red", "shirt-blue"}};
    for (auto [x, y] : different) {
        RecipeImage a, b;
        PictureRecipes::Draw(x, 0.5f, a);
        PictureRecipes::Draw(y, 0.5f, b);
        EXPECT_NE(a.bitmap.Bytes(), b.bitmap.Bytes()) << x << " " << y;
    }
}

TEST(Recipes, NameCardsWriteTheSurnameAlone) {
    RecipeImage image;
    ASSERT_TRUE(PictureRecipes::Draw("card-lionel-messi", 1, image));
    // The surname is returned as a text beside the bitmap, which is why it can be read here.
    ASSERT_EQ(image.texts.size(), 1u);
    EXPECT_EQ(image.texts[0].text, "MESSI");
    // A hyphen ends the first name, while an underscore is a space inside one part. Particles such
    // as van der and de stay with the surname, whether or not a first name precedes them. Capitals
    // go beyond ASCII, as with ü, and a first name with nothing after its hyphen gives an empty
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"kolo-toure", "TOURE"},
        {"henry", "HENRY"},
        {"van-der-sar", "VAN DER SAR"},
        {"edwin-van-der-sar", "VAN DER SAR"},
        {"de-gea", "DE GEA"},
        {"david-de-gea", "DE GEA"},
        {"trent-alexander_arnold", "ALEXANDER ARNOLD"},
        {"Lionel_Messi", "LIONEL MESSI"},
        {"müller", "MÜLLER"},
        {"a-", ""},
        {"", ""}};
    for (const auto& [name, text] : cases)
        EXPECT_EQ(CardName(name), text) << name;
}

TEST(Recipes, NameCardsAreAsWideAsTheirSurname) {
    // This test has no fixture, so it clears the library itself.
    PictureLibrary::Reset();
    PictureRef shortName = PictureLibrary::Get("card-thierry-henry");
    PictureRef longName = PictureLibrary::Get("card-bastian-schweinsteiger");
    PictureRef sameLength = PictureLibrary::Get("card-henry");
    ASSERT_TRUE(shortName && longName && sameLength);
    EXPECT_EQ(shortName->height, longName->height);
    // Both cards read HENRY: the first name must not add to the width.
    EXPECT_EQ(shortName->width, sameLength->width);
    EXPECT_GT(longName->width, 2 * shortName->width);
}

TEST(Recipes, KitColoursComeFromTheName) {
    RecipeImage hex;
    ASSERT_TRUE(PictureRecipes::Draw("shirt-ff0000", 0.5f, hex));
    // Halfway across and three quarters down, which is (64, 96) on a 128 x 128 bitmap, a point on
    // the shirt's body. The limits below leave room for shading around pure red.
    Rgba8 centre = hex.bitmap.At(hex.bitmap.Width() / 2, hex.bitmap.Height() * 3 / 4);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 60);
    EXPECT_EQ(centre.a, 255);
}

}  // namespace
