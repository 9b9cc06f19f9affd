// The driver's command reader on its own: what each command line becomes,
// and the message a malformed one gets, without a game behind it.
#include <gtest/gtest.h>

#include "app/ScriptCommand.h"

using crossbar::app::ParseScriptCommand;
using crossbar::app::ParseScriptRef;

namespace {

struct BadLine {
    const char* line;
    const char* error;
};

TEST(ScriptCommand, MalformedLinesGiveTheirUsage) {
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
        {"jump", "unknown command \"jump\""},
        {"get GameManager.btnAleatorias[99999999999999999999999]",
         "index past the end of GameManager.btnAleatorias"},
        {"get 1A.b",
         "bad reference \"1A.b\" (expected Class.member, Class.member[i], with ^ for "
         "parents)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScriptCommand(c.line, error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

TEST(ScriptCommand, CommandsCarryWhatTheyNeed) {
    std::string error;
    auto drag = ParseScriptCommand("drag ScrollSnapRect.container -300 0.5 10", error);
    ASSERT_TRUE(drag) << error;
    EXPECT_EQ(drag->ref->cls, "ScrollSnapRect");
    EXPECT_EQ(drag->dx, -300);
    EXPECT_EQ(drag->dy, 0.5f);
    EXPECT_EQ(drag->count, 10);

    auto wait = ParseScriptCommand("wait-screen 3", error);
    ASSERT_TRUE(wait);
    EXPECT_EQ(wait->count, 3);
    EXPECT_EQ(wait->seconds, 10);

    auto press = ParseScriptCommand("\tpress  NivelController.ElementoElegido 4\r", error);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->operation, "ElementoElegido");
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
    EXPECT_EQ(r->parents, 2u);
    for (const char* bad : {"A.", ".b", "A.b[]", "A.b[1", "A.b[x]", "A.b^[1]", "A.b.c", "A.b[1]x"})
        EXPECT_FALSE(ParseScriptRef(bad, error)) << bad;
}

}  // namespace
