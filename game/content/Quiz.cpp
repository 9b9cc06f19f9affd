/*
 * Gives by-name access to the members of a quiz, writes a quiz as JSON, and works out its answer
 * text and its question's card picture. One table, kFields, pairs each member's name with a
 * pointer to it; the JSON form walks it and FindQuizField searches it, so both use the same names.
 * Its size is written out, so a new member needs both a row and a higher count: a count raised
 * alone would leave a last entry with an empty name. The answer and the card picture do not use
 * the table.
 */
#include "game/content/Quiz.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/content/QuestionTopics.h"

namespace crossbar {
namespace {

// Spelling the name once keeps the field's text and its member in step.
// clang-format off
#define CROSSBAR_FIELD(name) QuizField{#name, &Quiz::name}
// clang-format on

// Must list every member of Quiz, in declared order: the reader, the JSON form
// and the checker all walk this table.
const std::array<QuizField, 59> kFields{{
    CROSSBAR_FIELD(acierto),
    CROSSBAR_FIELD(img),
    CROSSBAR_FIELD(primerEquipo),
    CROSSBAR_FIELD(nacionalidad),
    CROSSBAR_FIELD(numero),
    CROSSBAR_FIELD(hexColorCamiseta),
    CROSSBAR_FIELD(colorNumeroHex),
    CROSSBAR_FIELD(EquipoActual),
    CROSSBAR_FIELD(especial),
    CROSSBAR_FIELD(fichEquipoViejo),
    CROSSBAR_FIELD(fichEquipoNuevo),
    CROSSBAR_FIELD(fichPrecio),
    CROSSBAR_FIELD(fichTemporada),
    CROSSBAR_FIELD(trEquipo1),
    CROSSBAR_FIELD(trEquipo2),
    CROSSBAR_FIELD(trEquipo3),
    CROSSBAR_FIELD(trEquipo4),
    CROSSBAR_FIELD(trEquipo5),
    CROSSBAR_FIELD(trEquipo6),
    CROSSBAR_FIELD(trEquipo7),
    CROSSBAR_FIELD(trEquipo8),
    CROSSBAR_FIELD(trEquipo9),
    CROSSBAR_FIELD(trEquipo10),
    CROSSBAR_FIELD(pregunta),
    CROSSBAR_FIELD(por),
    CROSSBAR_FIELD(ld),
    CROSSBAR_FIELD(cad),
    CROSSBAR_FIELD(dfd),
    CROSSBAR_FIELD(dfc),
    CROSSBAR_FIELD(dfi),
    CROSSBAR_FIELD(li),
    CROSSBAR_FIELD(cai),
    CROSSBAR_FIELD(mdc),
    CROSSBAR_FIELD(mdd),
    CROSSBAR_FIELD(mdi),
    CROSSBAR_FIELD(mc),
    CROSSBAR_FIELD(mcd),
    CROSSBAR_FIELD(mci),
    CROSSBAR_FIELD(md),
    CROSSBAR_FIELD(mi),
    CROSSBAR_FIELD(mpc),
    CROSSBAR_FIELD(mpd),
    CROSSBAR_FIELD(mpi),
    CROSSBAR_FIELD(ed),
    CROSSBAR_FIELD(ei),
    CROSSBAR_FIELD(dc),
    CROSSBAR_FIELD(dd),
    CROSSBAR_FIELD(di),
    CROSSBAR_FIELD(colorCami),
    CROSSBAR_FIELD(colorPant),
    CROSSBAR_FIELD(colorNum),
    CROSSBAR_FIELD(pos),
    CROSSBAR_FIELD(num),
    CROSSBAR_FIELD(emojis1),
    CROSSBAR_FIELD(emojis2),
    CROSSBAR_FIELD(emojis3),
    CROSSBAR_FIELD(emojis4),
    CROSSBAR_FIELD(emojis5),
    CROSSBAR_FIELD(emojis6),
}};

#undef CROSSBAR_FIELD

// One body serves both JSON types, which differ in key order: nlohmann::json sorts its keys, while
// ordered_json keeps the order of insertion, here that of kFields.
template <class Json>
void ToJson(Json& j, const Quiz& quiz) {
    // Starting from an empty object drops whatever j held and makes a quiz with default values
    // still come out as an object.
    j = Json::object();
    for (const QuizField& field : kFields) {
        std::string name(field.name);
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(quiz.*member)>;
                // Pictures need a branch of their own because only their name is written, and an
                // unset one becomes null. Strings and numbers are written even when empty or zero,
                // so a default quiz gives "img": null, "numero": 0 and "pregunta": "".
                if constexpr (std::is_same_v<T, engine::PictureRef>) {
                    const engine::PictureRef& picture = quiz.*member;
                    j[name] = picture ? Json(picture->name) : Json(nullptr);
                } else {
                    j[name] = quiz.*member;
                }
            },
            field.member);
    }
}

}  // namespace

// A leading dot marks a literal answer: ".ABC" gives "ABC" without calling the lookup, and "ABC"
// is looked up as a key. Only one dot is removed, so "..A" gives ".A". The empty test must come
// first, since front() on an empty string is undefined; an empty acierto goes to the lookup.
std::string AnswerOf(const Quiz& quiz, const LocalizedLookup& lookup) {
    if (!quiz.acierto.empty() && quiz.acierto.front() == '.') return quiz.acierto.substr(1);
    return lookup(quiz.acierto);
}

std::span<const QuizField> QuizFields() {
    return kFields;
}

// Exact, case-sensitive search. The pointer leads into the static table, so it stays valid and the
// caller must not free it.
const QuizField* FindQuizField(std::string_view name) {
    for (const QuizField& field : kFields)
        if (field.name == name) return &field;
    return nullptr;
}

// The library finds these two overloads by argument-dependent lookup, so they must keep the name
// to_json and stay in the namespace of Quiz.
void to_json(nlohmann::json& j, const Quiz& quiz) {
    ToJson(j, quiz);
}
void to_json(nlohmann::ordered_json& j, const Quiz& quiz) {
    ToJson(j, quiz);
}

}  // namespace crossbar

namespace crossbar {

// A key without a row goes through the word list: "Q_WC_BEST" contains both BEST and WC, and gets
// the medal because BEST stands earlier in the list.
std::string TemaPregunta(std::string_view pregunta) {
    // The catalog's questions each have their subject; the words below
    // choose for a question the table does not know yet.
    if (std::optional<std::string_view> topic = QuestionTopics::Of(pregunta))
        return std::string(*topic);
    struct Tema {
        // Matched anywhere in the key, case included. The underscore in "CA_" keeps it from
        // matching a word such as CAREER.
        std::string_view palabra;
        const char* picture;
    };
    // The first word found decides, so the narrower topics come first.
    static constexpr Tema kTemas[] = {
        {"RED", "emoji-1f7e5"},         {"SAVES", "emoji-1f9e4"},   {"KEEPER", "emoji-1f9e4"},
        {"YASHIN", "emoji-1f9e4"},      {"BALLON", "emoji-1f947"},  {"BEST", "emoji-1f947"},
        {"COACH", "emoji-1f4cb"},       {"MANAGER", "emoji-1f4cb"}, {"MOURINHO", "emoji-1f4cb"},
        {"ANCELOTTI", "emoji-1f4cb"},   {"STADIUM", "emoji-1f3df"}, {"HOST", "emoji-1f3df"},
        {"GOAL", "emoji-26bd"},         {"SCORER", "emoji-26bd"},   {"PENALTY", "emoji-26bd"},
        {"EQUALISER", "emoji-26bd"},    {"FONTAINE", "emoji-26bd"}, {"WC", "emoji-1f3c6"},
        {"EURO", "emoji-1f3c6"},        {"UCL", "emoji-1f3c6"},     {"COPA", "emoji-1f3c6"},
        {"CA_", "emoji-1f3c6"},         {"CELTIC", "emoji-1f3c6"},  {"FOREST", "emoji-1f3c6"},
        {"INVINCIBLES", "emoji-1f3c6"}, {"MOST", "emoji-1f3c6"},
    };
    for (const Tema& t : kTemas)
        if (pregunta.find(t.palabra) != std::string_view::npos) return t.picture;
    // Reached when no word matches, an empty key included, so the caller gets a picture name in
    // every case.
    return "emoji-26bd";
}

}  // namespace crossbar
