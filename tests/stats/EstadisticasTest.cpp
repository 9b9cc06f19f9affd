// The statistics file: what is written reads back the same, and anything
// that is not such a file is refused whole, so that it is set aside.
#include <gtest/gtest.h>

#include <set>

#include "engine/services/MemoryFiles.h"
#include "engine/services/Services.h"
#include "game/stats/Estadisticas.h"

using crossbar::Estadisticas;

TEST(StatisticsFile, WhatIsWrittenReadsBack) {
    Estadisticas::Cuentas c;
    // The counts from here to monedasAnuncios run from 1 to 22 without repeating, so two members
    // swapped in writing or reading would be noticed.
    c.resueltasSeccion = {1, 2, 3, 4, 5, 6, 7};
    c.resueltasTipo = {8, 9, 10, 11, 12, 13, 14, 15};
    c.correctas = 16;
    c.incorrectas = 17;
    c.pistasMostrarLetra = 18;
    c.pistasQuitarLetra = 19;
    c.pistasResolver = 20;
    c.monedasRespuestas = 21;
    c.monedasAnuncios = 22;
    // The largest count that is accepted; 2147483648, one more, is among the refused texts below.
    c.diasJugados = INT32_MAX;
    c.ultimoDia = "2026-12-24";
    Estadisticas::Cuentas back;
    std::string error;
    ASSERT_TRUE(Estadisticas::Leer(Estadisticas::Escribir(c), back, error)) << error;
    EXPECT_TRUE(back == c);
    // Members left out are counts of 0.
    ASSERT_TRUE(
        Estadisticas::Leer(R"({"correctas": 2, "resueltasTipo": {"Emoji": 1}})", back, error))
        << error;
    // back still held the counts of the first read, so the zeros below show that reading replaces
    // the whole record instead of merging into it.
    EXPECT_EQ(back.correctas, 2);
    EXPECT_EQ(back.resueltasTipo[Estadisticas::IndiceTipo(crossbar::QuizKind::Emoji)], 1);
    EXPECT_EQ(back.incorrectas, 0);
    EXPECT_EQ(back.ultimoDia, "");
}

TEST(StatisticsFile, AnythingElseIsRefusedAndLeavesTheCountsAlone) {
    const char* cases[] = {
        "",
        "{\"correctas\": 3",
        "[1, 2, 3]",
        "\"text\"",
        R"({"correctas": "3"})",
        R"({"correctas": -1})",
        R"({"correctas": 2147483648})",
        R"({"correctas": 1.5})",
        R"({"incorrectas": 1e400})",
        R"({"resueltasTipo": [1, 2]})",
        R"({"resueltasSeccion": {"1": -4}})",
        R"({"resueltasSeccion": {"emojis": "2"}})",
        R"({"ultimoDia": 20261224})",
    };
    // The texts cover broken JSON, a root that is no object, and members of the wrong type or
    // range; 1e400 is too large even for a double.
    for (const char* text : cases) {
        Estadisticas::Cuentas c;
        // A marker value: a reader that stored members before checking them all would overwrite
        // it.
        c.correctas = 99;
        std::string error;
        EXPECT_FALSE(Estadisticas::Leer(text, c, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(c.correctas, 99) << text;
    }
}

// Each solved quiz counts in its own section's row and its own kind's row:
// the first and the last of each, the emoji level in the seventh, and a
// section outside the tables in none.
TEST(StatisticsCounts, ASolvedQuizCountsInItsSectionAndKind) {
    using crossbar::QuizKind;
    struct Case {
        std::int32_t seccion;
        QuizKind tipo;
        int fila;  // the section's row; -1 for none
    };
    const Case cases[] = {
        {1, QuizKind::Plain, 0},          {2, QuizKind::Question, 1},    {5, QuizKind::Transfer, 4},
        {6, QuizKind::LineUp, 5},         {0, QuizKind::Emoji, 6},       {7, QuizKind::Career, -1},
        {-1, QuizKind::FourPictures, -1}, {3, QuizKind::NationalKit, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seccion);
        Estadisticas::ResetStatics();
        Estadisticas::Resuelta(c.seccion, c.tipo);
        const Estadisticas::Cuentas& cuentas = Estadisticas::Datos();
        EXPECT_EQ(cuentas.correctas, 1);
        for (std::size_t i = 0; i < cuentas.resueltasSeccion.size(); ++i)
            EXPECT_EQ(cuentas.resueltasSeccion[i], static_cast<int>(i) == c.fila ? 1 : 0) << i;
        const std::size_t tipo = Estadisticas::IndiceTipo(c.tipo);
        for (std::size_t i = 0; i < cuentas.resueltasTipo.size(); ++i)
            EXPECT_EQ(cuentas.resueltasTipo[i], i == tipo ? 1 : 0) << i;
    }
    Estadisticas::ResetStatics();
}

// Each kind has a row of its own.
TEST(StatisticsCounts, EveryKindHasARowOfItsOwn) {
    using crossbar::QuizKind;
    const QuizKind kinds[] = {QuizKind::Plain,    QuizKind::Question, QuizKind::FourPictures,
                              QuizKind::Transfer, QuizKind::Career,   QuizKind::NationalKit,
                              QuizKind::LineUp,   QuizKind::Emoji};
    std::set<std::size_t> rows;
    for (QuizKind k : kinds)
        rows.insert(Estadisticas::IndiceTipo(k));
    EXPECT_EQ(rows.size(), std::size(kinds));
    EXPECT_EQ(*rows.rbegin(), crossbar::kQuizKinds - 1);
}

// A statistics file of exactly its kind's limit (1 MiB) is read; one byte more
// is set aside unread, and the counts start again.
TEST(StatisticsCounts, AFileOfExactlyItsLimitIsRead) {
    const std::string counts = R"({"correctas": 7})";
    struct Case {
        std::size_t size;
        std::int32_t correctas;
    };
    const Case cases[] = {{1048576, 7}, {1048577, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        engine::MemoryFiles files;
        engine::Services::Install(&files);
        Estadisticas::ResetStatics();
        const std::string path = files.DataPath() + "/estadisticas.json";
        files.Write(path, counts + std::string(c.size - counts.size(), ' '));
        EXPECT_EQ(Estadisticas::Datos().correctas, c.correctas);
        EXPECT_EQ(files.Exists(path), c.correctas == 7);
        engine::Services::Clear();
        Estadisticas::ResetStatics();
    }
}
