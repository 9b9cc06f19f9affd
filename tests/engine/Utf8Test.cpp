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
