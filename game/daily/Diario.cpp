/*
 * Turns a date into one quiz of the catalog and keeps the streak of days solved. Dates become day
 * numbers, so picking a quiz is a remainder and the gap between two solves is a subtraction.
 * Elegir lays out the whole round with Ronda on each call and takes one entry of it. The streak
 * methods start from Leido, which reads whichever of two places holds the save, and Completar is
 * the one that writes. The text methods fill language templates through Rellenar.
 */
#include "game/daily/Diario.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "engine/core/Hash.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "game/content/Data.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Player.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {

bool Diario::activo = false;
std::int32_t Diario::pistas = 0;
const Data* (*Diario::catalogo)() = nullptr;

namespace {

// Days from the last solve to `hoy`: 1 the next day, 0 the same day, less
// when the clock was set back.
std::int64_t DiasDesde(const engine::Date& ultima, const engine::Date& hoy) {
    return Diario::NumeroDeDia(hoy) - Diario::NumeroDeDia(ultima);
}

// The stored streak: in the statistics, or, from a save made before they
// kept it, in the preferences.
struct Guardado {
    // Empty when no day was stored or the stored text is not a date; racha then means nothing,
    // since Leido lifts it to 1 all the same.
    std::optional<engine::Date> ultima;
    std::int32_t racha = 0;
    std::int32_t mejor = 0;
};

Guardado Leido() {
    Guardado g;
    const Estadisticas::Cuentas& c = Estadisticas::Datos();
    // The choice hangs on the date's text being there, not on its being readable: a statistics
    // date that LeerFecha refuses leaves ultima empty and the preferences unread.
    if (!c.diarioFecha.empty()) {
        g.ultima = Diario::LeerFecha(c.diarioFecha);
        g.racha = c.diarioRacha;
        g.mejor = c.diarioMejor;
    } else if (engine::Services::HasPrefs()) {
        const engine::Preferences& prefs = engine::Services::Prefs();
        g.ultima = Diario::LeerFecha(prefs.GetString(PrefKeys::diarioFecha));
        g.racha = prefs.GetInt(PrefKeys::diarioRacha);
        g.mejor = prefs.GetInt(PrefKeys::diarioMejor);
    }
    // A stored date implies at least one solve, so a missing or negative count is read as 1;
    // RachaActual can then use 0 for a streak that has ended.
    g.racha = std::max(1, g.racha);
    g.mejor = std::max(0, g.mejor);
    return g;
}

}  // namespace

std::string Rellenar(std::string plantilla, std::string_view nombre, std::string_view valor) {
    const std::string marca = "{" + std::string(nombre) + "}";
    // The search goes on behind the inserted value, so a value that itself holds the mark is not
    // filled again, which would never end.
    for (std::size_t at = plantilla.find(marca); at != std::string::npos;
         at = plantilla.find(marca, at + valor.size()))
        plantilla.replace(at, marca.size(), valor);
    return plantilla;
}

// Days from the civil date, proleptic Gregorian calendar (H. Hinnant's method).
std::int64_t Diario::NumeroDeDia(const engine::Date& f) {
    // The year is counted from March, which puts the leap day at its end: January and February
    // belong to the year before. For 1970-01-01 that gives y 1969, era 4, yoe 369, mp 10, doy 306
    // and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    std::int64_t y = f.year - (f.month <= 2 ? 1 : 0);
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (f.month + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before month mp, with March as 0: 31 for April, 61
    // for May.
    std::int64_t doy = (153 * mp + 2) / 5 + f.day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

engine::Date Diario::FechaDeDia(std::int64_t z) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365. Day 0 has doe 135080: (135080 - 92 +
    // 3 - 0) / 365 is 369, and the lines below lead back to 1970-01-01.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::string Diario::Texto(const engine::Date& f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", f.year, f.month, f.day);
    return buffer;
}

std::optional<engine::Date> Diario::LeerFecha(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t length, int& out) {
        // Digits only: from_chars would take a sign.
        for (std::size_t k = from; k < from + length; ++k)
            if (t[k] < '0' || t[k] > '9') return false;
        auto [end, ec] = std::from_chars(t.data() + from, t.data() + from + length, out);
        return ec == std::errc() && end == t.data() + from + length;
    };
    engine::Date f;
    // Month 13 or day 0 passes the digit test here and is refused by the round trip below:
    // 2026-13-01 would come back as 2027-01-01.
    if (!number(0, 4, f.year) || !number(5, 2, f.month) || !number(8, 2, f.day) || f.year < 1)
        return std::nullopt;
    // A day that does not exist (2026-02-30) comes back as another one.
    if (FechaDeDia(NumeroDeDia(f)) != f) return std::nullopt;
    return f;
}

std::vector<QuizDelDia> Diario::Ronda(const Data& d) {
    // Each kind's quizzes, in the order of their hashes.
    std::array<std::vector<std::pair<std::uint64_t, QuizDelDia>>, kQuizKinds> porTipo;
    for (std::string_view nombre : Data::ListNames()) {
        const std::vector<Quiz>* lista = d.List(nombre);
        if (!lista) continue;
        for (std::size_t i = 0; i < lista->size(); ++i) {
            QuizDelDia e{nombre, i, &(*lista)[i], KindOf((*lista)[i])};
            // FNV-1a in 64 bits is fixed for ever: the round never changes for a catalog.
            const std::string lugar = std::string(nombre) + "#" + std::to_string(i);
            porTipo[IndexOf(e.tipo)].push_back({engine::Fnv1a<std::uint64_t>(lugar), e});
        }
    }
    // Quiz i of a kind of n stands at (i + 1/2) / n of the round; kinds in
    // the kind table's order where two stand at the same place.
    struct Lugar {
        std::int64_t numerador, denominador;
        std::size_t tipo;
        QuizDelDia quiz;
    };
    std::vector<Lugar> lugares;
    for (std::size_t t = 0; t < porTipo.size(); ++t) {
        auto& grupo = porTipo[t];
        // Quizzes with equal hashes keep their catalog order, so the round stays fixed even then.
        std::stable_sort(grupo.begin(), grupo.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto n = static_cast<std::int64_t>(grupo.size());
        for (std::int64_t i = 0; i < n; ++i)
            lugares.push_back({2 * i + 1, 2 * n, t, grupo[static_cast<std::size_t>(i)].second});
    }
    std::stable_sort(lugares.begin(), lugares.end(), [](const Lugar& a, const Lugar& b) {
        // Fractions are compared by cross products, with no rounding. If kind 0 has three quizzes
        // they stand at 1/6, 3/6 and 5/6, and a single quiz of kind 1 at 1/2: 3 * 2 equals 1 * 6,
        // a tie, so the kinds come in the order 0, 0, 1, 0.
        std::int64_t l = a.numerador * b.denominador, r = b.numerador * a.denominador;
        return l != r ? l < r : a.tipo < b.tipo;
    });
    std::vector<QuizDelDia> ronda;
    ronda.reserve(lugares.size());
    for (const Lugar& l : lugares)
        ronda.push_back(l.quiz);
    return ronda;
}

std::optional<QuizDelDia> Diario::Elegir(const Data& d, const engine::Date& fecha) {
    std::vector<QuizDelDia> ronda = Ronda(d);
    if (ronda.empty()) return std::nullopt;
    const auto n = static_cast<std::int64_t>(ronda.size());
    // The remainder takes the sign of the day, so days before 1970 need the shift: day -1 in a
    // round of 400 gives -1, then entry 399.
    std::int64_t k = NumeroDeDia(fecha) % n;
    if (k < 0) k += n;
    return ronda[static_cast<std::size_t>(k)];
}

bool Diario::ResueltoHoy(const engine::Date& hoy) {
    std::optional<engine::Date> ultima = Leido().ultima;
    return ultima && DiasDesde(*ultima, hoy) <= 0;
}

std::int32_t Diario::RachaActual(const engine::Date& hoy) {
    Guardado g = Leido();
    // A gap of 1 still counts, as today's quiz can yet be solved: last solved on the 10th, the
    // streak shows on the 11th and is 0 on the 12th.
    if (!g.ultima || DiasDesde(*g.ultima, hoy) > 1) return 0;
    return g.racha;
}

std::int32_t Diario::RachaMejor() {
    return Leido().mejor;
}

std::int32_t Diario::Completar(const engine::Date& hoy) {
    Guardado g = Leido();
    // A day already solved, or one before it (a clock set back), changes nothing.
    if (g.ultima && DiasDesde(*g.ultima, hoy) <= 0) return g.racha;
    // With a streak of 4 last solved on the 23rd, solving on the 24th gives 5 and on the 25th
    // gives 1; the best is raised only when the new streak passes it.
    const std::int32_t racha =
        g.ultima && DiasDesde(*g.ultima, hoy) == 1 ? SaturatingAdd(g.racha, 1) : 1;
    Estadisticas::GuardarDiario(Texto(hoy), racha, std::max(g.mejor, racha));
    return racha;
}

std::string Diario::TextoCompartir(const engine::Date& fecha, std::int32_t pistasUsadas,
                                   std::int32_t racha, const LocalizedLookup& lookup) {
    std::string pistasTexto = pistasUsadas == 0   ? lookup("SHARE_HINTS_NONE")
                              : pistasUsadas == 1 ? lookup("SHARE_HINTS_ONE")
                                                  : Rellenar(lookup("SHARE_HINTS_MANY"), "n",
                                                             std::to_string(pistasUsadas));
    std::string texto = lookup("SHARE_TEXT");
    texto = Rellenar(std::move(texto), "date", Texto(fecha));
    texto = Rellenar(std::move(texto), "hints", pistasTexto);
    return Rellenar(std::move(texto), "streak", std::to_string(racha));
}

std::string Diario::TextoEspera(std::int32_t segundos, const LocalizedLookup& lookup) {
    // The clamp and the cap below keep the hours within 0 to 23 and the minutes at two digits:
    // 18420 seconds are 307 minutes, shown as 5 and 07.
    segundos = std::clamp(segundos, 0, 86400);
    // Whole minutes, as a clock counts down: a full day reads "23 h 59 min"
    // a second after midnight.
    std::int32_t minutos = std::min(segundos / 60, 24 * 60 - 1);
    char mm[8];
    std::snprintf(mm, sizeof mm, "%02d", static_cast<int>(minutos % 60));
    std::string texto = Rellenar(lookup("DAILY_WAIT"), "h", std::to_string(minutos / 60));
    return Rellenar(std::move(texto), "m", mm);
}

void Diario::StaticFields(engine::FieldList& f) {
    f("activo", activo);
    f("pistas", pistas);
    f.Computed("hoy", [] {
        engine::FieldValue v;
        const engine::Date hoy = engine::Time::Today();
        std::optional<QuizDelDia> q;
        // Without a catalog, or with an empty one, the field is null rather than an object.
        const Data* catalog = catalogo ? catalogo() : nullptr;
        if (catalog) q = Elegir(*catalog, hoy);
        if (!q) {
            v.json = nullptr;
            return v;
        }
        v.json = {{"fecha", Texto(hoy)},
                  {"lista", std::string(q->lista)},
                  {"posicion", q->posicion},
                  {"tipo", std::string(RowOf(q->tipo).name)},
                  {"resuelto", ResueltoHoy(hoy)}};
        return v;
    });
}

void Diario::ResetStatics() {
    activo = false;
    pistas = 0;
}

}  // namespace crossbar
