/*
 * Checks the path from JSON text to typed fields: ParseJson builds the tree, then ReadMember and
 * FindArrayMember take single members out of it. All three return a flag and describe a failure in
 * an error string. An absent member counts as success, while one of the wrong type is a failure
 * that names the member. The last test bounds how deeply a text may be nested.
 */
#include <gtest/gtest.h>

#include "engine/services/Json.h"

using namespace engine;

namespace {

// Uses EXPECT because GoogleTest's ASSERT macros work only in functions that return void. A bad
// text is therefore recorded as a failure while the calling test carries on.
Json Parsed(const char* text) {
    Json json;
    std::string error;
    EXPECT_TRUE(ParseJson(text, json, error)) << error;
    return json;
}

TEST(Json, ParseErrorsGiveLineAndColumnWithoutTheLibraryTag) {
    Json json;
    std::string error;
    // The cut-off word "tru" sits on the third line of the text. The check below leaves the column
    // number open and fixes only the line.
    EXPECT_FALSE(ParseJson("{\n  \"a\": 1,\n  \"b\": tru, \"c\": 2\n}", json, error));
    EXPECT_NE(error.find("line 3, column"), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;

    // Empty text is an error, not an empty document.
    EXPECT_FALSE(ParseJson("", json, error));
    EXPECT_FALSE(ParseJson("{\"a\": \"\xff\"}", json, error));  // not UTF-8
}

TEST(Json, ReadMemberFillsFieldsOfTheSameNames) {
    Json obj = Parsed(R"({"name": "Ñandú", "count": -7, "on": true, "size": 1.5, "big": 3})");
    std::string name;
    std::int32_t count = 0;
    bool on = false;
    float size = 0;
    double big = 0;
    std::string error;
    ASSERT_TRUE(ReadMember(obj, "name", name, error));
    ASSERT_TRUE(ReadMember(obj, "count", count, error));
    ASSERT_TRUE(ReadMember(obj, "on", on, error));
    ASSERT_TRUE(ReadMember(obj, "size", size, error));
    ASSERT_TRUE(ReadMember(obj, "big", big, error));  // an integer is a number too
    EXPECT_EQ(name, "Ñandú");
    EXPECT_EQ(count, -7);
    EXPECT_TRUE(on);
    EXPECT_FLOAT_EQ(size, 1.5f);
    EXPECT_DOUBLE_EQ(big, 3.0);
}

TEST(Json, MissingOrNullMembersKeepTheDefault) {
    Json obj = Parsed(R"({"other": 1, "gone": null})");
    std::string text = "default";
    std::int32_t number = 42;
    std::string error;
    EXPECT_TRUE(ReadMember(obj, "text", text, error));
    // A null member behaves like an absent one, even for a number field: the call succeeds and 42
    // stays.
    EXPECT_TRUE(ReadMember(obj, "gone", number, error));
    EXPECT_EQ(text, "default");
    EXPECT_EQ(number, 42);
}

TEST(Json, WrongTypesAndRangesFailNamingTheMember) {
    // The limits are those of a 32-bit signed integer. 3000000000 lies above 2147483647 and must
    // fail without wrapping, while "max" and "min" sit exactly on the edges and must pass. Nothing
    // is converted between types either: "5" is not a number, 1.5 is not cut to 1, and 1 is not
    // true.
    Json obj = Parsed(R"({"s": 5, "i": "5", "f": 1.5, "huge": 3000000000, "neg": -3000000000,
                          "max": 2147483647, "min": -2147483648, "b": 1, "n": "x"})");
    std::string text;
    std::int32_t number = 0;
    bool flag = false;
    double real = 0;
    std::string error;
    EXPECT_FALSE(ReadMember(obj, "s", text, error));
    EXPECT_NE(error.find("\"s\""), std::string::npos) << error;
    EXPECT_NE(error.find("string"), std::string::npos) << error;
    EXPECT_FALSE(ReadMember(obj, "i", number, error));
    EXPECT_FALSE(ReadMember(obj, "f", number, error));
    EXPECT_FALSE(ReadMember(obj, "huge", number, error));
    EXPECT_NE(error.find("\"huge\""), std::string::npos) << error;
    EXPECT_FALSE(ReadMember(obj, "neg", number, error));
    EXPECT_FALSE(ReadMember(obj, "b", flag, error));
    EXPECT_FALSE(ReadMember(obj, "n", real, error));
    EXPECT_EQ(number, 0);  // failures leave the field alone

    EXPECT_TRUE(ReadMember(obj, "max", number, error));
    EXPECT_EQ(number, 2147483647);
    EXPECT_TRUE(ReadMember(obj, "min", number, error));
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is not
    // part of a C++ literal.
    EXPECT_EQ(number, -2147483647 - 1);
}

TEST(Json, MembersOfSomethingOtherThanAnObjectFail) {
    Json array = Parsed("[1, 2]");
    std::string text;
    std::string error;
    EXPECT_FALSE(ReadMember(array, "x", text, error));
    // The message has to say what was found in place of an object.
    EXPECT_NE(error.find("array"), std::string::npos) << error;
}

TEST(Json, FindArrayMember) {
    Json obj = Parsed(R"({"items": [{"key": "a"}], "flat": {}})");
    const Json* items = nullptr;
    std::string error;
    ASSERT_TRUE(FindArrayMember(obj, "items", items, error));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->size(), 1u);
    // The pointer still holds the array found above, so the null check that follows proves that a
    // missing member clears it. Callers must test the pointer as well as the flag.
    ASSERT_TRUE(FindArrayMember(obj, "missing", items, error));
    EXPECT_EQ(items, nullptr);
    EXPECT_FALSE(FindArrayMember(obj, "flat", items, error));
    EXPECT_NE(error.find("\"flat\""), std::string::npos) << error;
}

}  // namespace

namespace {

// Gives depth arrays, one inside the other: Nested(2) is "[[]]".
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(Json, NestingDeeperThanAnyFileNeedsIsAFaultOfTheText) {
    // The rows and the expected message below have 32 written into them, so a change of the limit
    // stops the build here until they are changed too.
    static_assert(kMaxJsonDepth == 32);
    struct Case {
        std::string text;
        bool parses;
    };
    // An object counts as a level just like an array. One object around 31 arrays makes 32 and
    // parses, and around 32 arrays it makes 33 and fails.
    const Case cases[] = {
        {Nested(32), true},
        {Nested(33), false},
        {"{\"a\": " + Nested(31) + "}", true},
        {"{\"a\": " + Nested(32) + "}", false},
        // The repro: a 100 kB file whose copy, comparison or printing would
        // recurse 50,000 deep.
        {"{\"a\": " + Nested(50000) + "}", false},
    };
    for (const Case& c : cases) {
        Json json;
        std::string error;
        // Only the size is printed on failure, since the longest text runs to 100007 characters.
        EXPECT_EQ(ParseJson(c.text, json, error), c.parses) << c.text.size();
        if (!c.parses) {
            EXPECT_EQ(error, "nested deeper than 32 arrays and objects");
        }
        // The order-keeping JSON type must obey the same limit as the plain one.
        nlohmann::ordered_json ordered;
        EXPECT_EQ(ParseJson(c.text, ordered, error), c.parses) << c.text.size();
    }
}

}  // namespace
