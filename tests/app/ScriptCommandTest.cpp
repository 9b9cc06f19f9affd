// The driver's command reader on its own: what each command line becomes,
// and the message a malformed one gets, without a game behind it.
#include <gtest/gtest.h>

#include "app/ScriptCommand.h"

using crossbar::app::ParseScriptCommand;
using crossbar::app::ParseScriptRef;

namespace {

// Feeds single lines to the script's command reader and compares the parsed fields, or the exact
// error text, with what a script's author should see. Tables of good and bad lines cover usage
// errors, number limits and the quoting of odd bytes, while separate checks look at the fields of
// well-formed commands and references. A refused line gives an empty result and puts its message
// in the `error` string the caller passes in. The messages are compared in full, so a change of
// wording in the reader must be made here too.
struct BadLine {
    const char* line;
    const char* error;
};

TEST(ScriptCommand, MalformedLinesGiveTheirUsage) {
    // A number that cannot be read as its type gets the usage, not a range: 99999999999 does not
    // fit 32 bits, and 1e39 is beyond the largest float, about 3.4e38. `nan` and `inf` are refused
    // the same way.
    const BadLine cases[] = {
        {"   ", "empty command"},
        {"frames -1", "usage: frames N"},
        {"frames 99999999999", "usage: frames N"},
        {"wait nan", "usage: wait S"},
        {"wait 1e39", "usage: wait S"},
        {"wait-screen 3 inf", "usage: wait-screen N [S]"},
        {"press Funciones", "usage: press Class.Operation [ARG]"},
        {"drag A.b 1 2 0", "usage: drag REF DX DY N (N at least 1)"},
        {"pref set gdpr 1.5", "pref set needs a 32-bit integer"},
        {"pref del gdpr", "usage: pref get KEY | pref set KEY N | pref set-string KEY TEXT"},
        {"date 2027-02-29", "usage: date YYYY-MM-DD"},
        {"screen 1", "usage: screen"},
        {"backup", "usage: backup FILE"},
        {"restore   ", "usage: restore FILE"},
        {"jump", "unknown command \"jump\""},
        {"get GameManager.btnAleatorias[99999999999999999999999]",
         "index past the end of GameManager.btnAleatorias"},
        {"get 1A.b",
         "bad reference \"1A.b\" (expected Class.member, Class.member[i], with ^ for "
         "parents)"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the line before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(ParseScriptCommand(c.line, error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

TEST(ScriptCommand, CommandsCarryWhatTheyNeed) {
    std::string error;
    // A backup's file is the rest of the line, spaces kept, less one separator.
    auto backup = ParseScriptCommand("backup  /tmp/My Backups/crossbar.backup ", error);
    ASSERT_TRUE(backup) << error;
    EXPECT_EQ(backup->text, " /tmp/My Backups/crossbar.backup ");
    auto restore = ParseScriptCommand("restore a b", error);
    ASSERT_TRUE(restore) << error;
    EXPECT_EQ(restore->text, "a b");

    auto drag = ParseScriptCommand("drag ScrollSnapRect.container -300 0.5 10", error);
    ASSERT_TRUE(drag) << error;
    EXPECT_EQ(drag->ref->cls, "ScrollSnapRect");
    EXPECT_EQ(drag->dx, -300);
    // 0.5 has an exact binary form, so comparing floats with == is sound here.
    EXPECT_EQ(drag->dy, 0.5f);
    EXPECT_EQ(drag->count, 10);

    auto wait = ParseScriptCommand("wait-screen 3", error);
    ASSERT_TRUE(wait);
    EXPECT_EQ(wait->count, 3);
    // No time was given on the line, so this is the default wait of 10 seconds.
    EXPECT_EQ(wait->seconds, 10);

    // The leading tab, the doubled space and the trailing carriage return all disappear, so a
    // script saved with Windows line ends reads the same.
    auto press = ParseScriptCommand("\tpress  NivelController.ElementoElegido 4\r", error);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->operation, "ElementoElegido");
    // The argument stays text, even when it looks like a number.
    EXPECT_EQ(press->argument, "4");

    // The text is the rest of the line after the key and one space.
    auto text = ParseScriptCommand("pref set-string idioma  two  spaces ", error);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, " two  spaces ");
}

TEST(ScriptCommand, ReferencesReadIndexAndParents) {
    std::string error;
    auto r = ParseScriptRef("GameManager.btnAleatorias[12]^^", error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->member, "btnAleatorias");
    EXPECT_EQ(r->index, 12u);
    // Each ^ adds one parent step, so two of them give 2.
    EXPECT_EQ(r->parents, 2u);
    // These cover an empty class or member, an index that is empty, unclosed or not a number, and
    // anything after the index but ^. `A.b^[1]` fails because the index must come before the
    // parents.
    for (const char* bad : {"A.", ".b", "A.b[]", "A.b[1", "A.b[x]", "A.b^[1]", "A.b.c", "A.b[1]x"})
        EXPECT_FALSE(ParseScriptRef(bad, error)) << bad;
}

TEST(ScriptCommand, EveryNumberIsBoundedSoEveryCommandAnswers) {
    // Each limit, and one step past it. Past a limit the line is an error
    // with the range, so a script knows what it may ask.
    struct Case {
        const char* line;
        const char* error;  // null: accepted
    };
    // Both ends of a range are accepted, as `drag` shows with 100000 and -100000. 1e30 still fits
    // a float, so it gets the range message where 1e39 gets the usage.
    const Case cases[] = {
        {"frames 216000", nullptr},
        {"frames 216001", "frames takes N from 0 to 216000"},
        {"wait 3600", nullptr},
        {"wait 3600.01", "wait takes S from 0 to 3600"},
        {"wait 1e30", "wait takes S from 0 to 3600"},
        {"wait-screen 1 3600", nullptr},
        {"wait-screen 1 1e30", "wait-screen takes S from 0 to 3600"},
        {"wait-screen 1 -1", "wait-screen takes S from 0 to 3600"},
        {"pixel 10 100000", nullptr},
        {"pixel -100000 10", nullptr},
        {"pixel 10 3e9", "pixel takes X and Y from -100000 to 100000"},
        {"pixel -100001 10", "pixel takes X and Y from -100000 to 100000"},
        {"drag A.b 100000 -100000 216000", nullptr},
        {"drag A.b 100001 0 1", "drag takes DX and DY from -100000 to 100000"},
        {"drag A.b 0 -1e20 1", "drag takes DX and DY from -100000 to 100000"},
        {"drag A.b 0 0 216001", "drag takes N from 1 to 216000"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto parsed = ParseScriptCommand(c.line, error);
        // The parser's own message is printed on a mismatch, which shows why a line meant to pass
        // was refused.
        EXPECT_EQ(parsed.has_value(), c.error == nullptr) << c.line << ": " << error;
        if (c.error) {
            EXPECT_EQ(error, c.error) << c.line;
        }
    }
}

TEST(ScriptCommand, EchoedBytesAreQuotedAsJsonStrings) {
    struct Case {
        std::string line;
        std::string error;
    };
    // The lines with a NUL need std::string with an explicit length, 11 + 3 = 14 and 8 + 3 = 11,
    // because a plain literal would end at the NUL. The byte 0x7f comes back as it is, since JSON
    // demands escapes only for control characters below 0x20.
    const Case cases[] = {
        {"jump\x01\x1b[2J", "unknown command \"jump\\u0001\\u001b[2J\""},
        // A byte that is not UTF-8 becomes U+FFFD, as in the `ok` answers.
        {"jump\xff", "unknown command \"jump\xEF\xBF\xBD\""},
        {"get A.b\x7f",
         "bad reference \"A.b\x7f\" (expected Class.member, Class.member[i], "
         "with ^ for parents)"},
        {std::string("screenshot a\0b", 14), "a file name cannot hold a NUL byte: \"a\\u0000b\""},
        {std::string("restore a\0b", 11), "a file name cannot hold a NUL byte: \"a\\u0000b\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScriptCommand(c.line, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
