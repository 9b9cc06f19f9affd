/*
 * Checks that the hand-written content tables agree with each other. A section and level lead
 * through LevelTable to a quiz list in Data, a progress field and a file, while Seccion holds the
 * quiz counts and opening thresholds of the same levels. The tests compare these tables by size,
 * by sum and by address, so adding or moving a level means changing several of them together,
 * along with the numbers expected here.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "engine/pictures/PictureLibrary.h"
#include "game/content/Data.h"
#include "game/content/LevelTable.h"
#include "game/content/Seccion.h"

using namespace crossbar;

TEST(Data, ListsByNameInDeclaredOrder) {
    const auto& names = Data::ListNames();
    ASSERT_EQ(names.size(), 29u);
    // The lists stand in the order of the levels that play them, not of their numbers. Sections 1
    // to 3 have 9 + 8 + 2 = 19 levels, so section 4 starts at index 19 and its level 3, which
    // plays logos7, is at 21. Section 1 level 7 plays logos8, hence index 6.
    EXPECT_EQ(names.front(), "logos1");
    EXPECT_EQ(names[6], "logos8");
    EXPECT_EQ(names[21], "logos7");
    EXPECT_EQ(names[23], "CopaAmerica1");
    EXPECT_EQ(names.back(), "emojis");

    Data data;
    data.logos7.emplace_back().acierto = ".X";
    ASSERT_EQ(data.List("logos7"), &data.logos7);
    EXPECT_EQ(data.List("CopaAmerica1"), &data.CopaAmerica1);
    EXPECT_EQ(data.List("copaamerica1"), nullptr);
    EXPECT_EQ(data.List("logos11"), nullptr);
    const Data& constData = data;
    EXPECT_EQ(constData.List("logos7")->front().acierto, ".X");

    // Every name reaches a different list.
    std::set<const std::vector<Quiz>*> lists;
    for (std::string_view name : names)
        EXPECT_TRUE(lists.insert(data.List(name)).second) << name;
}

TEST(LevelTable, RowsWhereTheNamesDisagree) {
    struct Case {
        std::int32_t seccion, nivel;
        const char *lista, *campo, *archivo;
    };
    // List, progress field and file are three separate names, and none can be derived from the
    // others. Section 4 level 3 plays logos7 and uses Logos7.kvd, but its progress field is
    // selecciones3; managers1 and CopaAmerica1 lose their digit in the file name.
    const Case cases[] = {
        {1, 1, "logos1", "logos1", "Logos1.kvd"},
        {1, 7, "logos8", "logos8", "Logos8.kvd"},
        {1, 9, "logos10", "logos10", "Logos10.kvd"},
        {2, 7, "jugadores9", "jugadores9", "Jugadores9.kvd"},
        {4, 2, "jugadores7", "selecciones2", "Jugadores7.kvd"},
        {4, 3, "logos7", "selecciones3", "Logos7.kvd"},
        {4, 5, "CopaAmerica1", "selecciones5", "CopaAmerica.kvd"},
        {5, 1, "managers1", "mix1", "Managers.kvd"},
        {5, 2, "mix1", "mix2", "Mix1.kvd"},
        {6, 1, "equipos1", "equipos1", "Equipos1.kvd"},
    };
    for (const Case& c : cases) {
        auto row = LevelTable::Find(c.seccion, c.nivel);
        ASSERT_TRUE(row) << c.seccion << "/" << c.nivel;
        EXPECT_EQ(row->lista, c.lista);
        EXPECT_EQ(row->campoProgreso, c.campo);
        EXPECT_EQ(row->archivo, c.archivo);
    }
}

TEST(LevelTable, LevelsThatDoNotExist) {
    // Mostly the numbers just outside a valid range, such as level 3 of a section with two.
    // Section 0 finds nothing either, although the emoji row is counted under it; that row is
    // reached through EmojiRow().
    const std::pair<std::int32_t, std::int32_t> missing[] = {{3, 3}, {1, 10}, {6, 2}, {0, 0},
                                                             {0, 1}, {7, 1},  {1, 0}, {-1, 1}};
    for (auto [seccion, nivel] : missing)
        EXPECT_FALSE(LevelTable::Find(seccion, nivel)) << seccion << "/" << nivel;
}

TEST(LevelTable, EveryListOnceAndLevelsPerSection) {
    const LevelRow& emoji = LevelTable::EmojiRow();
    EXPECT_EQ(emoji.lista, "emojis");
    EXPECT_EQ(emoji.campoProgreso, "emojis");
    EXPECT_EQ(emoji.archivo, "Emojis.kvd");

    const auto& rows = LevelTable::Rows();
    ASSERT_EQ(rows.size(), 29u);
    EXPECT_EQ(&rows.back(), &emoji);
    std::set<std::string_view> lists, fields, files;
    // Indexed by row.seccion: 0 for the emoji row, 1 to 6 for the sections. A seventh section
    // would need a larger array.
    int levels[7] = {};
    Data data;
    for (const LevelRow& row : rows) {
        EXPECT_NE(data.List(row.lista), nullptr) << row.lista;
        EXPECT_TRUE(lists.insert(row.lista).second) << row.lista;
        EXPECT_TRUE(fields.insert(row.campoProgreso).second) << row.campoProgreso;
        EXPECT_TRUE(files.insert(row.archivo).second) << row.archivo;
        ++levels[row.seccion];
    }
    EXPECT_EQ(std::vector<int>(levels, levels + 7), (std::vector<int>{1, 9, 8, 2, 6, 2, 1}));
    // The section tables have one entry per level of their section.
    for (std::int32_t s = 1; s <= 6; ++s) {
        EXPECT_EQ(Seccion::GetAciertos(s).size(), static_cast<std::size_t>(levels[s]));
        EXPECT_EQ(Seccion::GetAciertosLock(s).size(), static_cast<std::size_t>(levels[s]));
    }
}

TEST(Seccion, QuizCountsAddUp) {
    const int sums[] = {252, 233, 20, 108, 54, 28};
    int total = 0;
    for (std::int32_t s = 1; s <= 6; ++s) {
        const auto& counts = Seccion::GetAciertos(s);
        int sum = std::accumulate(counts.begin(), counts.end(), 0);
        // Section 1, for example, is seven levels of 28 plus one of 30 and one of 26, which makes
        // 252.
        EXPECT_EQ(sum, sums[s - 1]) << "section " << s;
        total += sum;
    }
    EXPECT_EQ(total, 695);
}

TEST(Seccion, TheMenuCardsMaximaAndLocksComeFromTheLevelTable) {
    // The most points of each section (its card's points and bar), and the
    // total its lock cover names; nothing for a number that is no section.
    struct Case {
        std::int32_t seccion;
        std::int32_t maximo, umbral;
    };
    // Umbral is the threshold of the section's first level, so section 4 gives 89. A 0 can mean
    // section 1, open from the start, or a number that is no section.
    const Case cases[] = {{0, 0, 0},    {1, 252, 0},  {2, 233, 15}, {3, 20, 29},
                          {4, 108, 89}, {5, 54, 166}, {6, 28, 462}, {7, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Seccion::Maximo(c.seccion), c.maximo) << "section " << c.seccion;
        EXPECT_EQ(Seccion::Umbral(c.seccion), c.umbral) << "section " << c.seccion;
    }
    // The top bar's total: the section levels' quizzes, the emoji level's not.
    std::int32_t quizzes = 0;
    // The loop adds the emoji row as well. With the section rows making up the 695, that row's
    // aciertos has to be 0.
    for (const LevelRow& row : LevelTable::Rows())
        quizzes += row.aciertos;
    EXPECT_EQ(Seccion::GranMaximo(), quizzes);
    EXPECT_EQ(Seccion::GranMaximo(), 695);
}

TEST(Seccion, TheMenuAuthorsAPictureAndASubtitleForEachLevel) {
    for (const SeccionRow& row : Seccion::Tabla()) {
        SCOPED_TRACE(row.nombre);
        EXPECT_EQ(row.imagenesNiveles.size(), row.aciertos->size());
        EXPECT_EQ(row.subtitulosNiveles.size(), row.aciertos->size());
        ASSERT_NE(row.clave, nullptr);
        ASSERT_NE(row.tarjeta, nullptr);
    }
}

TEST(Seccion, LookupsReturnTheTablesThemselves) {
    EXPECT_EQ(Seccion::GetAciertos(3), (std::vector<std::int32_t>{10, 10}));
    EXPECT_EQ(Seccion::GetAciertosLock(6), (std::vector<std::int32_t>{462}));
    EXPECT_EQ(Seccion::GetAciertosLock(1).front(), 0);
    // Comparing addresses shows that the static list itself comes back, not a copy.
    EXPECT_EQ(&Seccion::GetAciertos(1), &Seccion::aciertosEnLogos);
    EXPECT_EQ(&Seccion::GetAciertosLock(4), &Seccion::LockaciertosEnSelecciones);
    // Section 4 level 3 plays logos7; section 1 level 7 plays logos8.
    EXPECT_EQ(Seccion::GetAciertos(4)[2], 30);
    // Both lists are indexed by level minus one, so [2] is level 3: 30 quizzes, opening at 311.
    EXPECT_EQ(Seccion::GetAciertosLock(4)[2], 311);
    EXPECT_EQ(Seccion::GetAciertos(1)[6], 28);
    EXPECT_EQ(Seccion::GetAciertosLock(1)[6], 346);
}

TEST(Seccion, EverySectionsCountsThresholdsAndRow) {
    struct Case {
        std::int32_t seccion;
        std::vector<std::int32_t> counts, thresholds;
        const char *preference, *scores;
        std::size_t label;
    };
    const Case cases[] = {
        {1,
         {28, 28, 28, 28, 28, 30, 28, 26, 28},
         {0, 37, 72, 117, 186, 235, 346, 405, 500},
         "secLogos",
         "logosScore",
         0},
        {2,
         {27, 30, 30, 30, 30, 30, 26, 30},
         {15, 52, 99, 149, 211, 261, 372, 432},
         "secJug",
         "jugadoresScore",
         1},
        {3, {10, 10}, {29, 137}, "secPreg", "preguntasScore", 2},
        {4,
         {15, 11, 30, 11, 30, 11},
         {89, 301, 311, 330, 477, 525},
         "secSele",
         "seleccionesScore",
         3},
        {5, {27, 27}, {166, 286}, "secMix", "mixScore", 4},
        {6, {28}, {462}, "secEquipos", "equiposScore", 5},
    };
    ASSERT_EQ(Seccion::Tabla().size(), 6u);
    Seccion seccion;
    for (const Case& c : cases) {
        EXPECT_EQ(Seccion::GetAciertos(c.seccion), c.counts) << c.seccion;
        EXPECT_EQ(Seccion::GetAciertosLock(c.seccion), c.thresholds) << c.seccion;
        const SeccionRow* row = Seccion::Fila(c.seccion);
        ASSERT_TRUE(row) << c.seccion;
        EXPECT_EQ(row->seccion, c.seccion);
        // preferencia is a C string, and EXPECT_EQ would compare the pointers instead of the text.
        EXPECT_STREQ(row->preferencia, c.preference);
        EXPECT_EQ(row->puntuacion, c.scores);
        EXPECT_EQ(row->etiqueta, c.label);
        // The table is static but the subtitles belong to each Seccion object, so a row stores a
        // pointer to member. The expression applies it to this object and expects the very same
        // list from GetSubtitulos.
        EXPECT_EQ(&seccion.GetSubtitulos(c.seccion), &(seccion.*row->subtitulos));
    }
    EXPECT_EQ(&seccion.GetSubtitulos(2), &seccion.subtitulosJugadores);
    EXPECT_EQ(&seccion.GetSubtitulos(5), &seccion.subtitulosMix);
    for (std::int32_t s : {0, 7, -1}) {
        EXPECT_EQ(Seccion::Fila(s), nullptr) << s;
        EXPECT_TRUE(seccion.GetSubtitulos(s).empty()) << s;
    }
}

TEST(LevelTable, TheResetDeletesTheSectionFilesInTheOrderTheLevelsOpen) {
    // This is the order of the thresholds of all sections merged: 0 Logos1, 15 Jugadores1, 29
    // Preguntas1, 37 Logos2, and so on up to 525 for Jugadores11. Changing a threshold can
    // therefore move a file here. Emojis.kvd is not in the list, which leaves 28 of the 29 files.
    const std::vector<std::string_view> order{
        "Logos1.kvd",     "Jugadores1.kvd",  "Preguntas1.kvd",   "Logos2.kvd",
        "Jugadores2.kvd", "Logos3.kvd",      "Selecciones1.kvd", "Jugadores3.kvd",
        "Logos4.kvd",     "Preguntas2.kvd",  "Jugadores4.kvd",   "Managers.kvd",
        "Logos5.kvd",     "Jugadores5.kvd",  "Logos6.kvd",       "Jugadores6.kvd",
        "Mix1.kvd",       "Jugadores7.kvd",  "Logos7.kvd",       "Jugadores8.kvd",
        "Logos8.kvd",     "Jugadores9.kvd",  "Logos9.kvd",       "Jugadores10.kvd",
        "Equipos1.kvd",   "CopaAmerica.kvd", "Logos10.kvd",      "Jugadores11.kvd"};
    EXPECT_EQ(LevelTable::ArchivosEnOrdenDeApertura(), order);
}

TEST(Seccion, OtherSectionNumbersGiveEmptyLists) {
    Seccion seccion;
    // Gives section 1 a picture, so that a wrong fallback to its list would not look empty in the
    // loop.
    seccion.imagenesLogos.push_back(engine::PictureLibrary::Get("level-logos1"));
    for (std::int32_t s : {0, 7, -1}) {
        EXPECT_TRUE(Seccion::GetAciertos(s).empty()) << s;
        EXPECT_TRUE(Seccion::GetAciertosLock(s).empty()) << s;
        EXPECT_TRUE(seccion.GetImagenes(s).empty()) << s;
    }
    EXPECT_EQ(Seccion::GetAciertos(1).size(), 9u);
    EXPECT_EQ(&seccion.GetImagenes(1), &seccion.imagenesLogos);
    EXPECT_EQ(&seccion.GetImagenes(6), &seccion.imagenesEquipos);
}

TEST(Seccion, SubtitleRule) {
    auto lookup = [](const std::string& key) {
        if (key == "ABC") return std::string("Nivel uno");
        // Shows that an empty subtitle is looked up like any other key and not cut short to an
        // empty text.
        if (key == "") return std::string("empty key");
        return std::string(kMissingText);
    };
    struct Case {
        const char* subtitulo;
        const char* shown;
    };
    // Differs from AnswerOf in two ways: a dot in any position makes the text literal, and a
    // missing key shows as empty instead of kMissingText. The first letter is dropped even when it
    // is not the dot, so "ABC." becomes "BC.". In UTF-8 the Ñ takes two bytes, and removing one
    // would leave a broken character.
    const Case cases[] = {
        {".ABC", "ABC"},
        {"A.B", ".B"},  // a dot anywhere is literal; only the first letter goes
        {"ABC.", "BC."},
        {".", ""},
        {"ÑA.B", "A.B"},  // the first letter is a code point, not a byte
        {"ABC", "Nivel uno"},
        {"XYZ", ""},  // a key the table lacks shows nothing
        {"", "empty key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Seccion::SubtitleText(c.subtitulo, lookup), c.shown) << c.subtitulo;
}
