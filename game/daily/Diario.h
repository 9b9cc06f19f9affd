#pragma once
// The daily quiz: one quiz of the whole catalog for each day in universal
// time, the same for every player, chosen by the date alone. The catalog is
// laid out once as a fixed round of every quiz: each kind's quizzes in an
// order fixed by a hash of where they stand in the catalog, and the kinds
// spread evenly through the round in proportion to their size, so that the
// kinds take turns and even the smallest comes back every few weeks. Day n
// since 1970-01-01 plays entry n of the round (modulo its length): no quiz
// comes twice within one round, which is longer than a year for any catalog
// of at least 366 quizzes.
//
// Solving the daily quiz earns a coin beyond the usual one and extends the
// streak of consecutive days; a missed day ends it. A day is solved and paid
// once: a clock set back to a day before the last solve offers nothing and
// neither pays nor breaks the streak. It never marks the level's progress:
// the daily quiz is a replay. The streak is kept beside the statistics
// (Estadisticas), so that lost preferences do not take it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "game/content/Lookup.h"
#include "game/content/Quiz.h"

namespace crossbar {

struct Data;

// One entry of the round: a quiz by its catalog list and position.
struct QuizDelDia {
    std::string_view lista;
    std::size_t posicion = 0;
    const Quiz* quiz = nullptr;
    QuizKind tipo = QuizKind::Plain;
};

class Diario {
public:
    // Set while the puzzle screen plays the daily quiz (from the menu's card
    // until the menu starts again), and the hints bought on it.
    static bool activo;
    static std::int32_t pistas;
    // The catalog in play, from the start object that owns it for the run
    // (read at this call if it has not been yet); null before it starts.
    static const Data* (*catalogo)();

    // Days since 1970-01-01 (negative before), and back.
    static std::int64_t NumeroDeDia(const engine::Date& fecha);
    static engine::Date FechaDeDia(std::int64_t dia);
    // "2026-12-24"; and its reading (none for anything else, or a day that
    // does not exist).
    static std::string Texto(const engine::Date& fecha);
    static std::optional<engine::Date> LeerFecha(std::string_view texto);

    // The round over the whole catalog, every quiz once.
    static std::vector<QuizDelDia> Ronda(const Data& d);
    // The quiz of that day; none for an empty catalog.
    static std::optional<QuizDelDia> Elegir(const Data& d, const engine::Date& fecha);

    // Today's quiz is done: solved today, or the clock stands before the
    // last solve.
    static bool ResueltoHoy(const engine::Date& hoy);
    // The streak still alive today: 0 when the last solve is older than
    // yesterday (a clock set back keeps it).
    static std::int32_t RachaActual(const engine::Date& hoy);
    static std::int32_t RachaMejor();
    // Records today's solve: the streak grows by one after yesterday's (and
    // stops at the top of its range), else starts at 1; a day already done
    // changes nothing. Returns it.
    static std::int32_t Completar(const engine::Date& hoy);

    // "⚽ Crossbar daily 2026-12-24: ✅ solved, 💡 1 hint, 🔥 streak 5" in the
    // language of `lookup`; never the answer.
    static std::string TextoCompartir(const engine::Date& fecha, std::int32_t pistas,
                                      std::int32_t racha, const LocalizedLookup& lookup);
    // The wait until the next daily quiz as the card shows it ("5 h 07 min").
    static std::string TextoEspera(std::int32_t segundos, const LocalizedLookup& lookup);

    static void ResetStatics();
    // For the script driver: `activo`, `pistas`, and `hoy`, today's quiz of
    // the catalog in play ({"fecha", "lista", "posicion", "tipo", "resuelto"}).
    static void StaticFields(engine::FieldList& f);
};

// `plantilla` with every "{name}" replaced by `valor`.
std::string Rellenar(std::string plantilla, std::string_view nombre, std::string_view valor);

}  // namespace crossbar
