// The game's one UTF-8 reader and writer, and the letter rules built on them.
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "tests/engine/Utf8Cases.h"

using namespace engine;

TEST(Utf8, LettersAreCodePoints) {
    // Ñ takes two bytes, so a reader that counted bytes would give seven letters here.
    EXPECT_EQ(DecodeUtf8("ESPAÑA"), U"ESPAÑA");
    EXPECT_EQ(DecodeUtf8("MÜLLER").size(), 6u);
    EXPECT_EQ(EncodeUtf8(U'Ñ'), "Ñ");
    EXPECT_EQ(EncodeUtf8(std::u32string_view(U"FRANÇA")), "FRANÇA");
}

TEST(Utf8, EveryBoundOfTheEncodingIsMetFromBothSides) {
    for (const utf8_test::Utf8Case& c : utf8_test::Utf8Cases()) {
        SCOPED_TRACE(c.what);
        // The decoder must resume one byte after a bad one: the cut form E2 82 gives two U+FFFD,
        // not one for the pair.
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
        // What reads as text writes back as the same bytes.
        if (c.valid()) {
            // Cases with a bad byte are left out because U+FFFD writes back as EF BF BD, not as
            // the byte it replaced.
            EXPECT_EQ(EncodeUtf8(c.decoded), c.bytes);
        }
    }
}

TEST(Utf8, ASequenceCutByTheEndOfAViewIsNotReadPastIt) {
    // The bytes after the view would complete the letter; they are not its.
    const std::string bytes = "a\xC3\xA9\xE2\x82\xAC";
    // The view holds 61 C3; A9 lies just outside it. The next view holds E2 82 without its AC, and
    // the last one has all three bytes and gives the euro sign.
    EXPECT_EQ(DecodeUtf8(std::string_view(bytes).substr(0, 2)), U"a\uFFFD");
    EXPECT_EQ(DecodeUtf8(std::string_view(bytes).substr(3, 2)), U"\uFFFD\uFFFD");
    EXPECT_EQ(DecodeUtf8(std::string_view(bytes).substr(3)), U"\u20AC");
}

TEST(Utf8, WritingTakesTheShortestFormAndReplacesWhatIsNoCodePoint) {
    struct Case {
        char32_t point;
        std::string bytes;
    };
    // The lengths change between 7F and 80, 7FF and 800, FFFF and 10000. Both ends of the
    // surrogates, D800 and DFFF, and the first value past 10FFFF come out as EF BF BD, the bytes
    // of U+FFFD.
    const Case cases[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F1EA, "\xF0\x9F\x87\xAA"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeUtf8(c.point), c.bytes) << std::hex << static_cast<unsigned>(c.point);
}

TEST(Utf8, DropFirstLetterDropsOneCodePoint) {
    struct Case {
        std::string text, rest;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: \xAA
    // followed directly by A would be read as one number. Z is no hex digit, so \x80Z needs no
    // split. ED A0 80 encodes a surrogate, so it is broken from its first byte and only ED goes.
    const Case cases[] = {
        {".ABC", "ABC"},
        {"ÑA", "A"},
        {"\xF0\x9F\x87\xAA"
         "A",
         "A"},
        // A broken first sequence loses one byte, as the decoder reads it.
        {"\xFF"
         "AB",
         "AB"},
        {"\xED\xA0\x80Z", "\xA0\x80Z"},
        {"\xC3", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropFirstLetter(c.text), c.rest) << c.text;
}

TEST(Utf8, ToUpperLetterGivesTheCapitalOfLatinLetters) {
    struct Case {
        char32_t in, out;
    };
    // The backtick and the brace stand just outside a to z. Most accented pairs lie 0x20 apart,
    // but ÿ (FF) goes to Ÿ (178), and ÷ (F7) must not become × (D7).
    const Case cases[] = {{U'a', U'A'}, {U'z', U'Z'}, {U'`', U'`'}, {U'{', U'{'}, {U'ñ', U'Ñ'},
                          {U'ü', U'Ü'}, {U'ç', U'Ç'}, {U'é', U'É'}, {U'à', U'À'}, {U'þ', U'Þ'},
                          {U'ÿ', U'Ÿ'}, {U'A', U'A'}, {U'Ñ', U'Ñ'}, {U'ß', U'ß'}, {U'÷', U'÷'},
                          {U'7', U'7'}, {U'_', U'_'}, {U'@', U'@'}};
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
