/*
 * Pins how a quiz record is read: its kind comes from the main picture's name, then from the
 * question, and its answer from acierto, taken literally or through a lookup the caller passes in.
 * The last two tests fix the field table and the JSON form, which have to agree on 59 fields, with
 * acierto first and emojis6 last. Pictures reach a quiz by name through the static picture
 * library.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/pictures/PictureLibrary.h"
#include "game/content/Quiz.h"

using namespace crossbar;

namespace {

// Only the name is set, since KindOf and the JSON form are tested on nothing else. Several cases
// add "4fotos" again, so adding a name twice has to work.
engine::PictureRef Named(const std::string& name) {
    engine::Picture picture;
    picture.name = name;
    engine::PictureLibrary::Add(picture);
    return engine::PictureLibrary::Get(name);
}

// Plays a language table with two keys. For other keys it gives kMissingText, which AnswerOf
// passes on unchanged.
std::string Lookup(const std::string& key) {
    if (key == "ESPANA") return "ESPAÑA";
    if (key == "ABC") return "XYZ";
    return std::string(kMissingText);
}

}  // namespace

TEST(QuizKind, FromTheExactNameOfTheMainPicture) {
    struct Case {
        const char* img;  // nullptr for no picture
        const char* pregunta;
        QuizKind kind;
    };
    const Case cases[] = {
        {"4fotos", "", QuizKind::FourPictures},
        // A special name wins over a question, which it then ignores.
        {"4fotos", "Q_WC2010", QuizKind::FourPictures},
        {"fichajes", "", QuizKind::Transfer},
        {"Transfers", "", QuizKind::Career},
        {"Equipo", "", QuizKind::LineUp},
        {"pantalon", "", QuizKind::NationalKit},
        {"Emojis", "", QuizKind::Emoji},
        {"grey_panel", "Q_WC2010", QuizKind::Question},
        {"crest-arsenal", "", QuizKind::Plain},
        {nullptr, "", QuizKind::Plain},
        {nullptr, "Q_WC2010", QuizKind::Question},
        // Case-sensitive and whole-name comparisons.
        {"emojis", "", QuizKind::Plain},
        {"EMOJIS", "Q_WC2010", QuizKind::Question},
        {"transfers", "", QuizKind::Plain},
        {"Equipo ", "", QuizKind::Plain},
        {"4fotos2", "", QuizKind::Plain},
    };
    for (const Case& c : cases) {
        Quiz quiz;
        if (c.img) quiz.img = Named(c.img);
        quiz.pregunta = c.pregunta;
        EXPECT_EQ(KindOf(quiz), c.kind) << (c.img ? c.img : "(none)") << " / " << c.pregunta;
    }
}

TEST(QuizAnswer, LeadingDotIsLiteralElseALanguageKey) {
    struct Case {
        const char* acierto;
        std::string answer;
    };
    const Case cases[] = {
        {".ABC", "ABC"},
        {"ABC", "XYZ"},
        {"ESPANA", "ESPAÑA"},
        {".REAL_MADRID", "REAL_MADRID"},
        // Only the first dot goes; nothing is trimmed or changed in case.
        {"..AB", ".AB"},
        {". ab ", " ab "},
        {".", ""},
        {"A.BC", std::string(kMissingText)},
        {"UNKNOWN", std::string(kMissingText)},
    };
    for (const Case& c : cases) {
        Quiz quiz;
        quiz.acierto = c.acierto;
        EXPECT_EQ(AnswerOf(quiz, Lookup), c.answer) << c.acierto;
    }
}

TEST(QuizAnswer, LiteralAnswerNeverAsksTheLookup) {
    Quiz quiz;
    quiz.acierto = ".ABC";
    bool asked = false;
    // A needless lookup for ".ABC" would not show in the answer, so the callback records the call
    // itself.
    AnswerOf(quiz, [&](const std::string&) {
        asked = true;
        return std::string();
    });
    EXPECT_FALSE(asked);
}

TEST(QuizFields, NameEveryMemberOnceInDeclaredOrder) {
    // The auto would copy a container, and &fields[4] could then never equal the pointer from
    // FindQuizField below. The test relies on QuizFields() returning a view of the shared table.
    auto fields = QuizFields();
    ASSERT_EQ(fields.size(), 59u);
    EXPECT_EQ(fields.front().name, "acierto");
    EXPECT_EQ(fields[1].name, "img");
    EXPECT_EQ(fields[23].name, "pregunta");
    EXPECT_EQ(fields[24].name, "por");
    EXPECT_EQ(fields[47].name, "di");
    EXPECT_EQ(fields.back().name, "emojis6");
    std::set<std::string_view> names;
    for (const QuizField& field : fields)
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
    EXPECT_EQ(FindQuizField("numero"), &fields[4]);
    EXPECT_EQ(FindQuizField("Numero"), nullptr);
}

TEST(QuizJson, PrintsEveryFieldWithPicturesByNameOrNull) {
    Quiz quiz;
    quiz.acierto = ".GIGGS";
    quiz.img = Named("4fotos");
    quiz.numero = 11;
    quiz.hexColorCamiseta = "#DA291C";
    quiz.emojis6 = Named("emoji-26bd");

    nlohmann::json j = quiz;
    // Has to come before the lookups: operator[] on a non-const json inserts a null for an absent
    // key, so a missing "por" would still pass is_null() further down.
    EXPECT_EQ(j.size(), 59u);
    EXPECT_EQ(j["acierto"], ".GIGGS");
    EXPECT_EQ(j["img"], "4fotos");
    EXPECT_EQ(j["numero"], 11);
    EXPECT_EQ(j["especial"], 0);
    EXPECT_EQ(j["hexColorCamiseta"], "#DA291C");
    EXPECT_EQ(j["pregunta"], "");
    EXPECT_TRUE(j["por"].is_null());
    EXPECT_EQ(j["emojis6"], "emoji-26bd");

    // The ordered form keeps the record's order, for readable driver output.
    nlohmann::ordered_json ordered = quiz;
    EXPECT_EQ(ordered.begin().key(), "acierto");
    EXPECT_EQ((--ordered.end()).key(), "emojis6");
    // Plain json sorts its keys, so parsing the ordered text back compares names and values
    // without regard to order.
    EXPECT_EQ(nlohmann::json::parse(ordered.dump()), j);
}
