#pragma once
// One quiz of the catalog: its answer and every clue field of every kind. A
// plain record; its kind is read from the name of its main picture (KindOf,
// game/content/QuizKinds.h).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/pictures/Picture.h"
#include "game/content/Lookup.h"
#include "game/content/QuizKinds.h"

namespace crossbar {

struct Quiz {
    std::string acierto;
    engine::PictureRef img;
    // Four-picture clue.
    engine::PictureRef primerEquipo;
    engine::PictureRef nacionalidad;
    std::int32_t numero = 0;
    std::string hexColorCamiseta;
    std::string colorNumeroHex;
    engine::PictureRef EquipoActual;
    std::int32_t especial = 0;
    // Transfer clue.
    engine::PictureRef fichEquipoViejo;
    engine::PictureRef fichEquipoNuevo;
    std::string fichPrecio;
    std::string fichTemporada;
    // Career clue, club 1 first.
    engine::PictureRef trEquipo1, trEquipo2, trEquipo3, trEquipo4, trEquipo5;
    engine::PictureRef trEquipo6, trEquipo7, trEquipo8, trEquipo9, trEquipo10;
    // Question clue: a language key, empty for none.
    std::string pregunta;
    // Line-up clue, one picture per pitch position.
    engine::PictureRef por, ld, cad, dfd, dfc, dfi, li, cai;
    engine::PictureRef mdc, mdd, mdi, mc, mcd, mci, md, mi;
    engine::PictureRef mpc, mpd, mpi, ed, ei, dc, dd, di;
    // National-kit clue.
    std::string colorCami;
    std::string colorPant;
    std::string colorNum;
    std::string pos;
    std::string num;
    // Emoji clue.
    engine::PictureRef emojis1, emojis2, emojis3, emojis4, emojis5, emojis6;
};

// The picture that shows a question's topic on its card: the question's own
// subject from QuestionTopics, or for a key it does not know, chosen by the
// words of the key: a trophy for the cups, a medal for the awards, a
// whistle's red card for the sendings-off, a clipboard for the managers, a
// stadium for the hosts and grounds, gloves for the keepers, a ball for the
// goals and for any other question.
std::string TemaPregunta(std::string_view pregunta);

// The answer: `acierto` without its leading "." when it has one, else the
// localized value of the key `acierto`. Never trimmed or case-changed.
std::string AnswerOf(const Quiz& quiz, const LocalizedLookup& lookup);

// One field of the record by name, for the catalog reader and the JSON form.
struct QuizField {
    std::string_view name;
    std::variant<std::string Quiz::*, engine::PictureRef Quiz::*, std::int32_t Quiz::*> member;
};

// Every field, in declared order.
std::span<const QuizField> QuizFields();
// The field of that name, or null.
const QuizField* FindQuizField(std::string_view name);

// An object of every field: strings, numbers, and pictures as their name or
// null. The ordered form keeps the declared order (the script driver's output).
void to_json(nlohmann::json& j, const Quiz& quiz);
void to_json(nlohmann::ordered_json& j, const Quiz& quiz);

}  // namespace crossbar
