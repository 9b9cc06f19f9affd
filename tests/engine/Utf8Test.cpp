#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

using namespace engine;

TEST(Utf8, LettersAreCodePoints) {
    EXPECT_EQ(DecodeUtf8("ESPAÑA"), U"ESPAÑA");
    EXPECT_EQ(DecodeUtf8("MÜLLER").size(), 6u);
    EXPECT_EQ(EncodeUtf8(U'Ñ'), "Ñ");
    EXPECT_EQ(EncodeUtf8(std::u32string_view(U"FRANÇA")), "FRANÇA");
}

TEST(Utf8, DropFirstLetterDropsOneCodePoint) {
    EXPECT_EQ(DropFirstLetter(".ABC"), "ABC");
    EXPECT_EQ(DropFirstLetter("ÑA"), "A");
    EXPECT_EQ(DropFirstLetter("\xFF"
                              "AB"),
              "AB");
    EXPECT_EQ(DropFirstLetter(""), "");
}

TEST(Utf8, ToUpperLetterGivesTheCapitalOfLatinLetters) {
    struct Case {
        char32_t in, out;
    };
    const Case cases[] = {{U'a', U'A'}, {U'z', U'Z'}, {U'ñ', U'Ñ'}, {U'ü', U'Ü'}, {U'ç', U'Ç'},
                          {U'é', U'É'}, {U'ÿ', U'Ÿ'}, {U'A', U'A'}, {U'Ñ', U'Ñ'}, {U'ß', U'ß'},
                          {U'÷', U'÷'}, {U'7', U'7'}, {U'_', U'_'}, {U'@', U'@'}};
    for (const Case& c : cases)
        EXPECT_EQ(ToUpperLetter(c.in), c.out) << static_cast<unsigned>(c.in);
}

TEST(Utf8, UnaccentedLetterDropsAccentsButKeepsTheLettersOfTheirOwn) {
    struct Case {
        char32_t in, out;
    };
    // The ends of each run, their neighbours that are no accented vowel, and
    // the letters that stay.
    const Case cases[] = {{U'é', U'E'}, {U'É', U'E'}, {U'è', U'E'}, {U'Ë', U'E'}, {U'à', U'A'},
                          {U'À', U'A'}, {U'Å', U'A'}, {U'Æ', U'Æ'}, {U'ö', U'O'}, {U'Ò', U'O'},
                          {U'×', U'×'}, {U'Ø', U'O'}, {U'ú', U'U'}, {U'Û', U'U'}, {U'í', U'I'},
                          {U'Ï', U'I'}, {U'ý', U'Y'}, {U'Þ', U'Þ'}, {U'Ñ', U'Ñ'}, {U'ñ', U'Ñ'},
                          {U'Ü', U'Ü'}, {U'ü', U'Ü'}, {U'Ç', U'Ç'}, {U'ç', U'Ç'}, {U'ě', U'E'},
                          {U'Ā', U'A'}, {U'ž', U'Z'}, {U'Ł', U'L'}, {U'ő', U'O'}, {U'ŉ', U'ŉ'},
                          {U'e', U'E'}, {U'E', U'E'}, {U'ß', U'ß'}, {U'7', U'7'}};
    for (const Case& c : cases)
        EXPECT_EQ(UnaccentedLetter(c.in), c.out) << static_cast<unsigned>(c.in);
}
