// The daily quiz's rules without a game: the calendar, the round over the
// catalog, the streak kept in the preferences, the wait shown on the card and
// the share text in the six languages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/services/MemoryFiles.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/Services.h"
#include "game/content/Catalog.h"
#include "game/daily/Diario.h"
#include "game/localization/LocalizationManager.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/PrefKeys.h"

using namespace crossbar;
using engine::Date;

namespace {

// A file that can't be opened gives an empty string, since the iterators of a failed stream are at
// their end at once. Binary mode keeps the UTF-8 bytes and line ends as they are on disk.
std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(CROSSBAR_TEST_DIR "/../assets/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The language table of one of the bundled files, as a lookup.
LocalizedLookup Idioma(const std::string& codigo) {
    // The returned lookup outlives this function, so it holds the table through a shared pointer
    // captured by value; copies of the lookup share the one table.
    auto table = std::make_shared<std::map<std::string, std::string>>();
    const std::string file = "localizedText_" + codigo + ".json";
    LocalizationManager::ReadTable(ReadAsset(file), file, *table);
    return [table](const std::string& key) {
        auto it = table->find(key);
        return it == table->end() ? std::string(kMissingText) : it->second;
    };
}

// Parsed at the first call and kept until the process ends. The round tests compare quizzes by
// address, which works only because each call returns this same object.
const Data& Bundled() {
    static const Data data = Catalog::Parse(ReadAsset("catalog.json"), "catalog.json").data;
    return data;
}

// The streak is kept beside the statistics; the preferences hold it only in
// saves made before.
class Streak : public ::testing::Test {
protected:
    // The statistics live in statics that outlast a test, so they are reset here, or a streak from
    // an earlier test would leak into this one.
    void SetUp() override {
        engine::Services::Install(&prefs);
        engine::Services::Install(&files);
        Estadisticas::ResetStatics();
    }
    // Runs before the fixture's members are destroyed, so the services never point at dead
    // objects. The casts are needed because a bare nullptr doesn't say which service is being
    // removed.
    void TearDown() override {
        Estadisticas::ResetStatics();
        engine::Services::Install(static_cast<engine::Files*>(nullptr));
        engine::Services::Install(static_cast<engine::Preferences*>(nullptr));
    }
    // Installed by address. The framework builds a new fixture for each test, so both stores start
    // empty.
    engine::MemoryPreferences prefs;
    engine::MemoryFiles files;
};

}  // namespace

// Day 0 is 1970-01-01 and earlier days are negative. The leap rule is covered at both kinds of
// century: 2000 has a February 29, while 2100-03-01 is 47541, only 59 days after January 1,
// because 2100 has none.
TEST(DailyCalendar, DayNumbersAndDatesMatch) {
    struct Case {
        Date date;
        std::int64_t day;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0},       {{1969, 12, 31}, -1},    {{1970, 3, 1}, 59},
        {{2000, 2, 29}, 11016},  {{2000, 3, 1}, 11017},   {{2024, 2, 29}, 19782},
        {{2026, 12, 24}, 20811}, {{2026, 12, 31}, 20818}, {{2027, 1, 1}, 20819},
        {{2100, 3, 1}, 47541},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Diario::NumeroDeDia(c.date), c.day) << Diario::Texto(c.date);
        EXPECT_EQ(Diario::FechaDeDia(c.day), c.date) << c.day;
    }
}

TEST(DailyCalendar, DatesAreReadOnlyWhenTheyExist) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The form is strict as well as the calendar: four, two and two digits with hyphens between.
    // "+026-12-24" has the right length and hyphens, but a sign in place of a digit, which a
    // lenient number parser would let through.
    const Case cases[] = {
        {"2026-12-24", true},  {"2024-02-29", true},  {"2026-02-29", false}, {"2026-13-01", false},
        {"2026-12-32", false}, {"2026-1-01", false},  {"2026/12/24", false}, {"26-12-2024", false},
        {"", false},           {"2026-12-2x", false}, {"+026-12-24", false},
    };
    for (const Case& c : cases) {
        auto d = Diario::LeerFecha(c.text);
        EXPECT_EQ(d.has_value(), c.valid) << c.text;
        if (d) {
            EXPECT_EQ(Diario::Texto(*d), c.text);
        }
    }
}

TEST(DailyRound, EveryQuizOnceAndTheKindsSpreadThroughIt) {
    const Data& d = Bundled();
    std::vector<QuizDelDia> ronda = Diario::Ronda(d);
    std::size_t total = 0;
    for (std::string_view nombre : Data::ListNames())
        total += d.List(nombre)->size();
    // Equal sizes here and no repeated pair below together prove that each catalog entry has
    // exactly one place in the round.
    ASSERT_EQ(ronda.size(), total);
    std::set<std::pair<std::string_view, std::size_t>> vistos;
    for (const QuizDelDia& q : ronda) {
        EXPECT_TRUE(vistos.insert({q.lista, q.posicion}).second)
            << q.lista << "[" << q.posicion << "]";
        // The address is compared, not the content: the round must point into the catalog instead
        // of at a copy.
        EXPECT_EQ(q.quiz, &(*d.List(q.lista))[q.posicion]);
    }
    // A kind of n quizzes comes back at least every ceil(total / n) + 8 days:
    // between two of its places, each of the eight kinds has at most one
    // more quiz than its share of that stretch.
    std::map<QuizKind, std::vector<std::size_t>> lugares;
    for (std::size_t i = 0; i < ronda.size(); ++i)
        lugares[ronda[i].tipo].push_back(i);
    // A kind missing from the round would have no entry in the map, and the loop below would pass
    // over it without failing.
    EXPECT_EQ(lugares.size(), 8u);
    for (const auto& [tipo, en] : lugares) {
        // Adding size - 1 before dividing rounds up in whole numbers. For 100 quizzes and a kind
        // of 7, 106 / 7 is 15, so the limit is 23. The list is never empty, as an entry is made
        // only when a place is pushed into it.
        const std::size_t limite = (total + en.size() - 1) / en.size() + 8;
        for (std::size_t k = 1; k < en.size(); ++k)
            EXPECT_LE(en[k] - en[k - 1], limite) << static_cast<int>(tipo);
        // The round repeats, so the gap across its end counts too: in a round of 100, last at 95
        // and first at 4 are 9 days apart. For a kind with a single quiz this is the only gap
        // checked.
        EXPECT_LE(en.front() + total - en.back(), limite) << static_cast<int>(tipo);
    }
}

TEST(DailyRound, TheDayPlaysItsEntryOfTheRound) {
    const Data& d = Bundled();
    std::vector<QuizDelDia> ronda = Diario::Ronda(d);
    const std::int64_t n = static_cast<std::int64_t>(ronda.size());
    for (const Date& f : {Date{2026, 12, 24}, Date{1970, 1, 1}, Date{1969, 12, 31}}) {
        auto q = Diario::Elegir(d, f);
        ASSERT_TRUE(q);
        // The remainder in C++ takes the sign of the dividend, so days before 1970 need the second
        // step. Day -1 gives -1, then n - 1, the last entry of the round; day 0 gives the first.
        std::int64_t k = ((Diario::NumeroDeDia(f) % n) + n) % n;
        EXPECT_EQ(q->quiz, ronda[static_cast<std::size_t>(k)].quiz) << Diario::Texto(f);
    }
    // A round later the same quiz comes back, never a day sooner.
    auto hoy = Diario::Elegir(d, {2026, 12, 24});
    auto vuelta = Diario::Elegir(d, Diario::FechaDeDia(Diario::NumeroDeDia({2026, 12, 24}) + n));
    auto antes = Diario::Elegir(d, Diario::FechaDeDia(Diario::NumeroDeDia({2026, 12, 24}) + n - 1));
    EXPECT_EQ(hoy->quiz, vuelta->quiz);
    // A day short of a full round lands on the entry just before today's, which differs because no
    // quiz is repeated in a round.
    EXPECT_NE(hoy->quiz, antes->quiz);
    // With no quizzes the round has length 0 and no remainder can be taken, so the result is
    // empty.
    EXPECT_FALSE(Diario::Elegir(Data{}, {2026, 12, 24}));
}

TEST_F(Streak, GrowsOnConsecutiveDaysAndStartsAgainAfterAMissedOne) {
    struct Paso {
        Date solve;
        std::int32_t racha, mejor;
    };
    // The rows run in order on one stored state, so each depends on those above it. December 31 to
    // January 1 counts as consecutive.
    const Paso pasos[] = {
        {{2026, 12, 30}, 1, 1},
        {{2026, 12, 31}, 2, 2},
        {{2027, 1, 1}, 3, 3},
        // The same day again changes nothing.
        {{2027, 1, 1}, 3, 3},
        // A day missed: the streak starts again, the best stays.
        {{2027, 1, 3}, 1, 3},
        {{2027, 1, 4}, 2, 3},
        {{2027, 1, 5}, 3, 3},
        {{2027, 1, 6}, 4, 4},
    };
    for (const Paso& p : pasos) {
        EXPECT_EQ(Diario::Completar(p.solve), p.racha) << Diario::Texto(p.solve);
        EXPECT_EQ(Diario::RachaActual(p.solve), p.racha);
        EXPECT_EQ(Diario::RachaMejor(), p.mejor);
        EXPECT_TRUE(Diario::ResueltoHoy(p.solve));
        EXPECT_EQ(Estadisticas::Datos().diarioFecha, Diario::Texto(p.solve));
    }
    // Kept in the statistics file, not the preferences.
    EXPECT_EQ(prefs.GetString(PrefKeys::diarioFecha), "");
    // Drops the statistics held in memory, so the 4 below has to come from what was stored.
    Estadisticas::ResetStatics();
    EXPECT_EQ(Diario::RachaActual({2027, 1, 6}), 4);
}

TEST_F(Streak, AClockSetBackNeitherPaysNorBreaksIt) {
    // Solved on 03-01 to 03-03, then the clock says 03-02, then 03-01, then
    // it is 03-04.
    for (int day : {1, 2, 3})
        ASSERT_EQ(Diario::Completar({2027, 3, day}), day);
    struct Case {
        Date today;
        bool hecho;
        std::int32_t racha;
    };
    // Any day up to the last solved one is done, even a year back. 03-04 is open with the streak
    // of 3 still alive; by 03-05 a day has been missed and it reads 0.
    const Case cases[] = {
        {{2027, 3, 3}, true, 3},  {{2027, 3, 2}, true, 3},  {{2026, 3, 3}, true, 3},
        {{2027, 3, 4}, false, 3}, {{2027, 3, 5}, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Diario::ResueltoHoy(c.today), c.hecho) << Diario::Texto(c.today);
        EXPECT_EQ(Diario::RachaActual(c.today), c.racha) << Diario::Texto(c.today);
    }
    // Solving a day before the last changes nothing.
    EXPECT_EQ(Diario::Completar({2027, 3, 2}), 3);
    // The stored date must not move back. If it became 03-02, solving on 03-04 would look like a
    // missed day and give 1 instead of 4.
    EXPECT_EQ(Estadisticas::Datos().diarioFecha, "2027-03-03");
    EXPECT_EQ(Diario::Completar({2027, 3, 4}), 4);
    EXPECT_EQ(Diario::RachaMejor(), 4);
}

TEST_F(Streak, StopsAtTheTopOfItsRange) {
    // One more than INT32_MAX would overflow a signed integer, so the count stays there. From
    // INT32_MAX - 1 it still takes its last step, and the best of 5 rises with it.
    Estadisticas::GuardarDiario("2027-03-01", INT32_MAX, INT32_MAX);
    EXPECT_EQ(Diario::Completar({2027, 3, 2}), INT32_MAX);
    EXPECT_EQ(Diario::RachaMejor(), INT32_MAX);
    Estadisticas::GuardarDiario("2027-03-01", INT32_MAX - 1, 5);
    EXPECT_EQ(Diario::Completar({2027, 3, 2}), INT32_MAX);
    EXPECT_EQ(Diario::RachaMejor(), INT32_MAX);
}

TEST_F(Streak, ASaveFromBeforeTheStatisticsKeptItIsReadFromThePreferences) {
    prefs.SetString(PrefKeys::diarioFecha, "2027-03-01");
    prefs.SetInt(PrefKeys::diarioRacha, 6);
    prefs.SetInt(PrefKeys::diarioMejor, 9);
    // Nothing is in the statistics yet, so these values come from the preferences. The next solve
    // writes 7 to the statistics and carries over the best of 9, which 7 doesn't beat.
    EXPECT_EQ(Diario::RachaActual({2027, 3, 2}), 6);
    EXPECT_EQ(Diario::RachaMejor(), 9);
    EXPECT_EQ(Diario::Completar({2027, 3, 2}), 7);
    EXPECT_EQ(Estadisticas::Datos().diarioRacha, 7);
    EXPECT_EQ(Estadisticas::Datos().diarioMejor, 9);
}

TEST_F(Streak, TheCurrentStreakLivesUntilTheDayAfterTheLastSolve) {
    Diario::Completar({2026, 12, 23});
    Diario::Completar({2026, 12, 24});
    struct Case {
        Date today;
        std::int32_t racha;
        bool resuelto;
    };
    // The day after the last solve is still unsolved but keeps the streak of 2. The last row has
    // that same day and month a year later, so the year must count.
    const Case cases[] = {
        {{2026, 12, 24}, 2, true},
        {{2026, 12, 25}, 2, false},
        {{2026, 12, 26}, 0, false},
        {{2027, 12, 25}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Diario::RachaActual(c.today), c.racha) << Diario::Texto(c.today);
        EXPECT_EQ(Diario::ResueltoHoy(c.today), c.resuelto) << Diario::Texto(c.today);
    }
    // Nothing stored, or a date that is not one: no streak at all.
    Estadisticas::GuardarDiario("yesterday", 2, 2);
    // The stored streak of 2 is ignored along with its unreadable date, so the next solve starts
    // at 1.
    EXPECT_EQ(Diario::RachaActual({2026, 12, 24}), 0);
    EXPECT_FALSE(Diario::ResueltoHoy({2026, 12, 24}));
    EXPECT_EQ(Diario::Completar({2026, 12, 24}), 1);
}

TEST(DailyCard, TheWaitIsShownInWholeMinutes) {
    LocalizedLookup en = Idioma("en");
    struct Case {
        std::int32_t seconds;
        const char* text;
    };
    // Seconds are rounded down to minutes: 86340 is exactly 1439 minutes, or 23 h 59, and 86339
    // falls to 58. A full day is held at 23 h 59 min and a negative wait at zero. Minutes have two
    // digits, hours are not padded.
    const Case cases[] = {
        {86400, "23 h 59 min"}, {86399, "23 h 59 min"}, {86340, "23 h 59 min"},
        {86339, "23 h 58 min"}, {3660, "1 h 01 min"},   {3600, "1 h 00 min"},
        {3599, "0 h 59 min"},   {60, "0 h 01 min"},     {59, "0 h 00 min"},
        {0, "0 h 00 min"},      {-5, "0 h 00 min"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Diario::TextoEspera(c.seconds, en), c.text) << c.seconds;
    EXPECT_EQ(Diario::TextoEspera(7500, Idioma("de")), "2 Std. 05 Min.");
}

TEST(DailyShare, TheTextInEachLanguageNeverHoldsTheAnswer) {
    struct Case {
        const char* language;
        std::int32_t hints;
        const char* text;
    };
    // No hints, one hint and several have wordings of their own. The French text has a no-break
    // space before the colon, written as an escape because it looks like a plain space in an
    // editor.
    const Case cases[] = {
        {"en", 1, "⚽ Crossbar daily 2026-12-24: ✅ solved, 💡 1 hint, 🔥 streak 5"},
        {"es", 1, "⚽ Crossbar, pregunta del día 2026-12-24: ✅ resuelta, 💡 1 pista, 🔥 racha 5"},
        {"it", 1, "⚽ Crossbar del giorno 2026-12-24: ✅ risolto, 💡 1 aiuto, 🔥 serie 5"},
        {"fr", 1, "⚽ Crossbar du jour 2026-12-24\u00a0: ✅ résolu, 💡 1 indice, 🔥 série 5"},
        {"de", 1, "⚽ Crossbar Tagesrätsel 2026-12-24: ✅ gelöst, 💡 1 Tipp, 🔥 Serie 5"},
        {"po", 1, "⚽ Crossbar, pergunta do dia 2026-12-24: ✅ resolvida, 💡 1 ajuda, 🔥 sequência 5"},
        {"en", 0, "⚽ Crossbar daily 2026-12-24: ✅ solved, 💡 no hints, 🔥 streak 5"},
        {"en", 2, "⚽ Crossbar daily 2026-12-24: ✅ solved, 💡 2 hints, 🔥 streak 5"},
        {"es", 0, "⚽ Crossbar, pregunta del día 2026-12-24: ✅ resuelta, 💡 sin pistas, 🔥 racha 5"},
        {"de", 3, "⚽ Crossbar Tagesrätsel 2026-12-24: ✅ gelöst, 💡 3 Tipps, 🔥 Serie 5"},
        {"fr", 2, "⚽ Crossbar du jour 2026-12-24\u00a0: ✅ résolu, 💡 2 indices, 🔥 série 5"},
        {"po", 2, "⚽ Crossbar, pergunta do dia 2026-12-24: ✅ resolvida, 💡 2 ajudas, 🔥 sequência 5"},
        {"it", 0, "⚽ Crossbar del giorno 2026-12-24: ✅ risolto, 💡 nessun aiuto, 🔥 serie 5"},
    };
    const Date fecha{2026, 12, 24};
    auto quiz = Diario::Elegir(Bundled(), fecha);
    ASSERT_TRUE(quiz);
    for (const Case& c : cases) {
        LocalizedLookup lookup = Idioma(c.language);
        std::string texto = Diario::TextoCompartir(fecha, c.hints, 5, lookup);
        EXPECT_EQ(texto, c.text) << c.language;
        // The answer is looked up in each language, since its text can depend on the table.
        const std::string answer = AnswerOf(*quiz->quiz, lookup);
        // An empty text is found at position 0 of any string, so the search below means something
        // only with a real answer.
        ASSERT_FALSE(answer.empty());
        EXPECT_EQ(texto.find(answer), std::string::npos) << c.language << ": " << answer;
    }
}
