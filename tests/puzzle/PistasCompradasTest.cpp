// The file of the hints bought on unsolved quizzes: what it accepts reads
// back the same after a write, and what it refuses leaves nothing half read.
#include <gtest/gtest.h>

#include <string>

#include "game/puzzle/PistasCompradas.h"

using crossbar::PistasCompradas;

namespace {

// One quiz of answer PARIS (5 letters) on a pool of 10, with `mostradas` and
// `quitadas` as given.
std::string Uno(const std::string& mostradas, const std::string& quitadas,
                const std::string& letras = R"(["P","A","R","I","S","X","Q","E","Z","Ñ"])") {
    // The lists are spliced in as raw JSON text, so a case can pass a wrong element such as a
    // quoted number as easily as a good one.
    return R"({"quizzes": [{"nivel": "Logos1.kvd", "posicion": 3, "respuesta": "PARIS", "letras": )" +
           letras + R"(, "mostradas": )" + mostradas + R"(, "quitadas": )" + quitadas + "}]}";
}

}  // namespace

// Covers a quiz with entries in both position lists and one with both empty; Ñ, two bytes in
// UTF-8, must survive among the pool's letters.
TEST(PistasCompradas, WhatIsWrittenReadsBackTheSame) {
    PistasCompradas::Todas todas;
    todas[{"Logos1.kvd", 3}] = {"PARIS", {"P", "A", "R", "I", "S", "X", "Ñ"}, {4, 0}, {5}};
    todas[{"Jugadores2.kvd", 0}] = {"MESSI", {"M", "E", "S", "S", "I"}, {}, {}};
    PistasCompradas::Todas leidas;
    std::string error;
    ASSERT_TRUE(PistasCompradas::Leer(PistasCompradas::Escribir(todas), leidas, error)) << error;
    EXPECT_EQ(leidas, todas);
}

TEST(PistasCompradas, PositionsMustLieOnTheBoard) {
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    // PARIS gives slots 0 to 4 and the pool buttons 0 to 9, so 4 and 9 are the last positions
    // accepted, 5 and 10 the first refused. The torn text stops after 40 characters, inside the
    // key that follows the level's name.
    const Case cases[] = {
        {"the last slot and the last button", Uno("[4]", "[9]"), true},
        {"none at all", Uno("[]", "[]"), true},
        {"a slot past the answer", Uno("[5]", "[]"), false},
        {"a button past the pool", Uno("[]", "[10]"), false},
        {"a negative slot", Uno("[-1]", "[]"), false},
        {"a slot that is no number", Uno(R"(["0"])", "[]"), false},
        {"two letters on one button", Uno("[]", "[]", R"(["PA"])"), false},
        {"an empty button", Uno("[]", "[]", R"([""])"), false},
        {"no pool", R"({"quizzes": [{"nivel": "Logos1.kvd", "posicion": 0, "respuesta": "A"}]})",
         false},
        {"no level", R"({"quizzes": [{"posicion": 0, "respuesta": "A", "letras": ["A"]}]})", false},
        {"no position", R"({"quizzes": [{"nivel": "L.kvd", "respuesta": "A", "letras": ["A"]}]})",
         false},
        {"no list", "[]", false},
        {"torn", Uno("[4]", "[9]").substr(0, 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PistasCompradas::Todas todas;
        // The target starts out holding another quiz, so each case also shows what becomes of it:
        // an accepted read must replace it, a refused one must leave it alone.
        todas[{"Antes.kvd", 1}] = {"A", {"A"}, {}, {}};
        const PistasCompradas::Todas antes = todas;
        std::string error;
        EXPECT_EQ(PistasCompradas::Leer(c.text, todas, error), c.accepted) << error;
        if (c.accepted) {
            // A size of 1 means the earlier entry is gone; a read that merged would leave 2.
            EXPECT_EQ(todas.size(), 1u);
            EXPECT_TRUE(todas.contains({"Logos1.kvd", 3}));
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(todas, antes);
        }
    }
}
