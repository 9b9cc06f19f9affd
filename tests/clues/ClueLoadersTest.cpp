/*
 * Builds a clue panel, fills a Quiz, passes both to one of the loaders and reads the panel back as
 * flat lists of images and labels. The expected numbers are indexes into those lists, so they
 * depend on the order in which the panel builders add elements. Most tests run a table of cases in
 * this way. The last two switch an element off or pass no panel at all, and check what is logged.
 */
#include "game/clues/ClueLoaders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "scenes/panels/CluePanels.h"
#include "tests/clues/PanelProbe.h"

using namespace crossbar;
using crossbar::scenes::PanelOptions;
using crossbar::scenes::PanelVariant;
using crossbar::testing::Images;
using crossbar::testing::IsUnder;
using crossbar::testing::Labels;
using crossbar::testing::Pic;
using crossbar::testing::ShownBySelf;
using crossbar::testing::ShownImages;
using crossbar::testing::VisibleImages;
using engine::Color;
using engine::GameObject;

namespace {

using Fill = std::function<void(Quiz&)>;
using Builder = GameObject* (*)(GameObject&, const PanelOptions&);

// Each case runs on both variants: the level screen's tiles use the small one.
const PanelVariant kVariants[] = {PanelVariant::Large, PanelVariant::Small};

// Allows a difference of 1e-5, since the channels are floats worked out from bytes over 255 and
// need not agree to the last bit. The text in what tells which part of the panel failed.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
}

// The same colour as #FFD545 in the cases: D5 is 213 and 45 is 69.
constexpr Color kYellow{1, 213 / 255.f, 69 / 255.f, 1};
// Transparent black, expected wherever a colour text cannot be read.
constexpr Color kNone{0, 0, 0, 0};

// ---- Line-up ----------------------------------------------------------------

struct LineUpCase {
    const char* name;
    std::vector<const char*> positions;  // position codes that hold a picture
    std::vector<int> shown;
};

// The goalkeeper's slot, image 2, shows whatever the quiz holds, the others only when their field
// is set: dc alone gives 2 and 23. The full case takes its indexes from PosicionesEquipo, so it
// follows changes to the table, but the table's order must be the order in which ShownImages lists
// them.
TEST(CargarEquipos, ShowsTheGoalkeeperAndEveryPositionThatIsSet) {
    std::vector<int> all;
    std::vector<const char*> allCodes;
    for (const PosicionEquipo& p : PosicionesEquipo()) {
        all.push_back(p.imagen);
        // Keeps a bare pointer, so codigo must end in a NUL and the table must outlive the cases.
        allCodes.push_back(p.codigo.data());
    }
    const LineUpCase cases[] = {
        {"four positions", {"por", "dfc", "mc", "dc"}, {2, 6, 13, 23}},
        {"empty goalkeeper", {"dc"}, {2, 23}},
        {"nothing set", {}, {2}},
        {"every position", allCodes, all},
    };
    for (PanelVariant variant : kVariants) {
        for (const LineUpCase& c : cases) {
            SCOPED_TRACE(c.name);
            GameObject root("root");
            GameObject* panel = scenes::BuildLineUpPanel(root, {variant, {}, "pEquipo"});
            Quiz quiz;
            for (const char* code : c.positions) {
                // Looks the code up in the table and sets the quiz field through the entry's
                // pointer to member, so no position is tied to a field by hand here.
                for (const PosicionEquipo& p : PosicionesEquipo())
                    if (p.codigo == code) quiz.*p.campo = Pic(std::string("player-") + code);
            }
            CargarEquipos(panel, quiz);

            EXPECT_TRUE(ShownBySelf(*panel));
            // Starts at 2 to leave out the pitch at index 1; 99 is just a bound beyond the last
            // index, 25.
            EXPECT_EQ(ShownImages(panel, 2, 99), c.shown);
            auto images = Images(panel);
            // Has to hold before the list is indexed with numbers up to 25.
            ASSERT_EQ(images.size(), 26u);
            for (const PosicionEquipo& p : PosicionesEquipo()) {
                // Each slot stands where its position is, named by its code.
                EXPECT_EQ(images[p.imagen]->gameObject().name, p.codigo);
                // For a position the case leaves out this is the quiz's unset picture, so a slot
                // filled by mistake is caught too.
                const engine::PictureRef& expected = quiz.*p.campo;
                EXPECT_EQ(images[p.imagen]->picture, expected) << p.codigo;
            }
            // The pitch artwork is left alone.
            EXPECT_EQ(images[1]->gameObject().localScale, (engine::Vec3{1, 1, 1}));
            EXPECT_EQ(images[1]->picture, engine::PictureLibrary::Get("ui-pitch-wide"));
        }
    }
}

// Two loads into one panel add up: image 13 from the first quiz's mc stays beside 23 from the
// second's dc. To show one quiz alone, the caller has to start with a newly built panel.
TEST(CargarEquipos, NeverHidesWhatAnEarlierQuizShowed) {
    GameObject root("root");
    GameObject* panel = scenes::BuildLineUpPanel(root, {});
    Quiz first, second;
    first.mc = Pic("player-a");
    second.dc = Pic("player-b");
    CargarEquipos(panel, first);
    CargarEquipos(panel, second);
    EXPECT_EQ(ShownImages(panel, 2, 25), (std::vector<int>{2, 13, 23}));
}

// ---- Career -----------------------------------------------------------------

struct CareerCase {
    const char* name;
    std::vector<int> clubs;  // club numbers 1 to 10 that are set
    std::vector<int> shown;
};

// Club n is image 2n - 1 and the connector before it is 2n - 2, except that club 1 has no
// connector. Club 3 brings 4 and 5, so clubs 1 and 3 give 1, 4, 5, with 2 and 3 hidden for the
// absent club 2. Club 10 ends the list at 19.
TEST(CargarTransferencias, ShowsEachClubWithTheConnectorBeforeIt) {
    const CareerCase cases[] = {
        {"clubs 1 to 3", {1, 2, 3}, {1, 2, 3, 4, 5}},
        {"clubs 1 and 3", {1, 3}, {1, 4, 5}},
        {"ten clubs",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"club 10 alone with its connector", {10}, {18, 19}},
        {"club 9 alone", {9}, {16, 17}},
        {"none", {}, {}},
    };
    // Holds the fields in club order, so club n is fields[n - 1] both when the quiz is filled and
    // when the picture is checked.
    engine::PictureRef Quiz::*const fields[] = {
        &Quiz::trEquipo1, &Quiz::trEquipo2, &Quiz::trEquipo3, &Quiz::trEquipo4, &Quiz::trEquipo5,
        &Quiz::trEquipo6, &Quiz::trEquipo7, &Quiz::trEquipo8, &Quiz::trEquipo9, &Quiz::trEquipo10};
    for (PanelVariant variant : kVariants) {
        for (const CareerCase& c : cases) {
            SCOPED_TRACE(c.name);
            GameObject root("root");
            GameObject* panel = scenes::BuildCareerPanel(root, {variant, {}, "pTransfers"});
            Quiz quiz;
            for (int n : c.clubs)
                quiz.*fields[n - 1] = Pic("crest-" + std::to_string(n));
            CargarTransferencias(panel, quiz);

            EXPECT_TRUE(ShownBySelf(*panel));
            // On screen: the tenth connector shows with its club.
            EXPECT_EQ(VisibleImages(panel, 1), c.shown);
            auto images = Images(panel);
            ASSERT_EQ(images.size(), 20u);
            for (int n : c.clubs)
                EXPECT_EQ(images[ImagenClubTrayectoria(n)]->picture, quiz.*fields[n - 1]) << n;
        }
    }
}

// ---- Transfer ---------------------------------------------------------------

struct TransferCase {
    const char* name;
    const char* viejo;  // "" for none
    const char* nuevo;
    const char* temporada;
    const char* precio;
};

// The season goes to label 0 and the fee to label 1, unchanged. The clubs are compared by picture
// name, so a slot without a club must read back as an empty name.
TEST(CargarFichajes, WritesBothClubsTheSeasonAndTheFeeAsStored) {
    const TransferCase cases[] = {
        {"full", "crest-barcelona", "crest-psg", "2017/18", "222 M€"},
        {"empty fee clears the label", "crest-monaco", "crest-psg", "2017/18", ""},
        {"no clubs", "", "", "", ""},
    };
    for (PanelVariant variant : kVariants) {
        for (const TransferCase& c : cases) {
            SCOPED_TRACE(c.name);
            GameObject root("root");
            GameObject* panel = scenes::BuildTransferPanel(root, {variant, {}, "pFichaje"});
            // Old text in both labels gives the empty fee something to clear: a loader that
            // skipped empty values would leave "stale" behind.
            for (engine::Label* label : Labels(panel))
                label->text = "stale";
            Quiz quiz;
            quiz.fichEquipoViejo = Pic(c.viejo);
            quiz.fichEquipoNuevo = Pic(c.nuevo);
            quiz.fichTemporada = c.temporada;
            quiz.fichPrecio = c.precio;
            CargarFichajes(panel, quiz);

            EXPECT_TRUE(ShownBySelf(*panel));
            auto images = Images(panel);
            auto labels = Labels(panel);
            ASSERT_GE(images.size(), 3u);
            ASSERT_EQ(labels.size(), 2u);
            EXPECT_EQ(engine::PictureName(images[1]->picture), c.viejo);
            EXPECT_EQ(engine::PictureName(images[2]->picture), c.nuevo);
            EXPECT_EQ(labels[0]->text, c.temporada);
            EXPECT_EQ(labels[1]->text, c.precio);
            // The clubs stay visible as built, with or without a picture.
            EXPECT_TRUE(images[1]->gameObject().Shown());
            EXPECT_TRUE(images[2]->gameObject().Shown());
        }
    }
}

// ---- Four pictures ----------------------------------------------------------

struct FourPicturesCase {
    const char* name;
    int numero;
    const char* colorNumeroHex;
    const char* hexColorCamiseta;
    int especial;
    Color numberColor;
    Color shirtColor;
    int decoration;  // the root image shown, -1 for none
};

// The decoration is chosen by especial: 1 gives the first and 12 the last, while 0, 13 and -1 give
// none. The root indexes are uneven, 4, then 11, and 37 for the ninth, because the images beneath
// a root are counted in the same list. They have to be written out, as no formula yields them.
TEST(Cargar4Fotos, FillsThePicturesTheShirtTheNumberAndOneDecoration) {
    const Color red{218 / 255.f, 41 / 255.f, 28 / 255.f, 1};
    const FourPicturesCase cases[] = {
        {"yellow ten", 10, "#FFD545", "#DA291C", 0, kYellow, red, -1},
        {"first decoration", 7, "#FFD545", "#DA291C", 1, kYellow, red, 4},
        {"second decoration", 7, "#FFD545", "#DA291C", 2, kYellow, red, 11},
        {"decoration 9", 7, "#FFD545", "#DA291C", 9, kYellow, red, 37},
        {"decoration 10", 7, "#FFD545", "#DA291C", 10, kYellow, red, 39},
        {"last decoration", 7, "#FFD545", "#DA291C", 12, kYellow, red, 47},
        {"13 is no decoration", 7, "#FFD545", "#DA291C", 13, kYellow, red, -1},
        {"negative is no decoration", -3, "#FFD545", "#DA291C", -1, kYellow, red, -1},
        {"unreadable colours are transparent", 9, "yellowish", "", 0, kNone, kNone, -1},
    };
    for (PanelVariant variant : kVariants) {
        for (const FourPicturesCase& c : cases) {
            SCOPED_TRACE(c.name);
            GameObject root("root");
            GameObject* panel = scenes::BuildFourPicturesPanel(root, {variant, {}, "p4Fotos"});
            Quiz quiz;
            quiz.primerEquipo = Pic("crest-cannes");
            quiz.nacionalidad = Pic("flag-fr");
            quiz.numero = c.numero;
            quiz.colorNumeroHex = c.colorNumeroHex;
            quiz.hexColorCamiseta = c.hexColorCamiseta;
            quiz.especial = c.especial;
            Cargar4Fotos(panel, quiz);

            EXPECT_TRUE(ShownBySelf(*panel));
            auto images = Images(panel);
            auto labels = Labels(panel);
            // The root of the last decoration is image 47, so the lookups below need at least 48
            // images.
            ASSERT_GE(images.size(), 48u);
            EXPECT_EQ(images[0]->picture, quiz.primerEquipo);
            EXPECT_EQ(images[1]->picture, quiz.nacionalidad);
            EXPECT_EQ(images[2]->picture, nullptr);  // no current club given
            EXPECT_TRUE(images[2]->gameObject().Shown());
            ExpectColor(images[3]->color, c.shirtColor, "shirt");
            // The number is written as it is, sign included: the case with -3 expects "-3".
            EXPECT_EQ(labels.at(0)->text, std::to_string(c.numero));
            ExpectColor(labels.at(0)->color, c.numberColor, "number");

            // Looks from index 4, the first decoration's root; 0 to 3 are the three pictures and
            // the shirt, checked above.
            std::vector<int> visible = VisibleImages(panel, 4);
            if (c.decoration < 0) {
                EXPECT_TRUE(visible.empty());
            } else {
                // The root and only the images beneath it come into view.
                ASSERT_FALSE(visible.empty());
                EXPECT_EQ(visible.front(), c.decoration);
                EXPECT_TRUE(ShownBySelf(images[c.decoration]->gameObject()));
                for (int i : visible)
                    EXPECT_TRUE(
                        IsUnder(&images[i]->gameObject(), &images[c.decoration]->gameObject()))
                        << i;
            }
        }
    }
}

// ---- National kit -----------------------------------------------------------

struct KitCase {
    const char* name;
    const char* colorCami;
    const char* colorPant;
    const char* colorNum;
    const char* num;
    Color shirt, shorts, number;
};

// Each part reads its own colour text, so a bad one spoils nothing else: "#12" is too short for a
// colour and makes the number transparent, while the shirt and the shorts keep theirs.
TEST(CargarJugadorSeleccion, ColoursTheShirtTheShortsAndTheNumber) {
    const Color red{198 / 255.f, 11 / 255.f, 30 / 255.f, 1};
    const Color navy{10 / 255.f, 29 / 255.f, 86 / 255.f, 1};
    const KitCase cases[] = {
        {"full kit", "#C60B1E", "#0A1D56", "#FFD545", "15", red, navy, kYellow},
        {"empty shorts colour", "#C60B1E", "", "#FFD545", "3", red, kNone, kYellow},
        {"unreadable number colour", "#C60B1E", "#0A1D56", "#12", "1", red, navy, kNone},
    };
    for (PanelVariant variant : kVariants) {
        for (const KitCase& c : cases) {
            SCOPED_TRACE(c.name);
            GameObject root("root");
            GameObject* panel = scenes::BuildNationalKitPanel(root, {variant, {}, ""});
            Quiz quiz;
            quiz.colorCami = c.colorCami;
            quiz.colorPant = c.colorPant;
            quiz.colorNum = c.colorNum;
            quiz.num = c.num;
            CargarJugadorSeleccion(panel, quiz);

            EXPECT_TRUE(ShownBySelf(*panel));
            auto images = Images(panel);
            ASSERT_GE(images.size(), 3u);
            ExpectColor(images[1]->color, c.shirt, "shirt");
            ExpectColor(images[2]->color, c.shorts, "shorts");
            ASSERT_FALSE(Labels(panel).empty());
            EXPECT_EQ(Labels(panel)[0]->text, c.num);
            ExpectColor(Labels(panel)[0]->color, c.number, "number");
        }
    }
}

// ---- Emojis -----------------------------------------------------------------

struct EmojiCase {
    const char* name;
    std::vector<int> set;  // emoji numbers 1 to 6 that are set
    std::vector<int> shown;
};

// Emoji n belongs to image n - 1, and one that is not set leaves its slot hidden without moving
// the rest: 1, 2 and 4 give 0, 1 and 3, not 0, 1 and 2.
TEST(CargarEmojis, PutsEachEmojiThatIsSetIntoItsSlot) {
    const EmojiCase cases[] = {
        {"first, second and fourth", {1, 2, 4}, {0, 1, 3}},
        {"all six", {1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}},
        {"none", {}, {}},
    };
    engine::PictureRef Quiz::*const fields[] = {&Quiz::emojis1, &Quiz::emojis2, &Quiz::emojis3,
                                                &Quiz::emojis4, &Quiz::emojis5, &Quiz::emojis6};
    for (PanelVariant variant : kVariants) {
        for (const EmojiCase& c : cases) {
            SCOPED_TRACE(c.name);
            GameObject root("root");
            GameObject* panel = scenes::BuildEmojiPanel(root, {variant, {}, "emojis"});
            Quiz quiz;
            for (int n : c.set)
                quiz.*fields[n - 1] = Pic("emoji-" + std::to_string(n));
            CargarEmojis(panel, quiz);

            EXPECT_TRUE(ShownBySelf(*panel));
            EXPECT_EQ(ShownImages(panel, 0, 99), c.shown);
            auto images = Images(panel);
            ASSERT_EQ(images.size(), 6u);
            for (int n : c.set)
                EXPECT_EQ(images[n - 1]->picture, quiz.*fields[n - 1]);
        }
    }
}

// ---- Authoring faults -------------------------------------------------------

// A quiz that makes every loader read every element its panel has.
Quiz FullQuiz() {
    Quiz quiz;
    // Sets each position in the table, so that the slot the line-up fault takes away is one the
    // loader has to fill.
    for (const PosicionEquipo& p : PosicionesEquipo())
        quiz.*p.campo = Pic("player");
    for (auto field : {&Quiz::trEquipo1, &Quiz::trEquipo2, &Quiz::trEquipo3, &Quiz::trEquipo4,
                       &Quiz::trEquipo5, &Quiz::trEquipo6, &Quiz::trEquipo7, &Quiz::trEquipo8,
                       &Quiz::trEquipo9, &Quiz::trEquipo10})
        quiz.*field = Pic("crest");
    for (auto field : {&Quiz::emojis1, &Quiz::emojis2, &Quiz::emojis3, &Quiz::emojis4,
                       &Quiz::emojis5, &Quiz::emojis6})
        quiz.*field = Pic("emoji");
    quiz.fichEquipoViejo = quiz.fichEquipoNuevo = Pic("crest");
    quiz.fichTemporada = "2013/14";
    quiz.fichPrecio = "100 M€";
    // Asks for the last decoration, root image 47, which is the one the four-pictures fault
    // switches off.
    quiz.especial = 12;
    quiz.numero = 10;
    quiz.colorCami = quiz.colorPant = quiz.colorNum = "#FFFFFF";
    quiz.num = "7";
    return quiz;
}

struct FaultCase {
    const char* name;
    Builder build;
    // The six loaders share this signature, which lets one loop run them all.
    void (*load)(GameObject*, const Quiz&);
    const char* removed;  // the element switched off, as an author might
    const char* error;    // what the log must say
};

// Each removed element stands at the end of its list, so those before it keep their indexes and
// can still be filled. Without Club10 the career panel loses images 18 and 19 of its 20, and 18 is
// the first index the loader cannot find.
TEST(ClueLoaders, ReportAPanelShortOfElementsAndFillTheRest) {
    const FaultCase cases[] = {
        {"line-up", scenes::BuildLineUpPanel, CargarEquipos, "di",
         "CargarEquipos: panel \"panelEquipo\" has no image 25"},
        {"career", scenes::BuildCareerPanel, CargarTransferencias, "Club10",
         "CargarTransferencias: panel \"panelTransfers\" has no image 18"},
        {"transfer", scenes::BuildTransferPanel, CargarFichajes, "Precio",
         "CargarFichajes: panel \"panelFichajes\" has no label 1"},
        {"four pictures", scenes::BuildFourPicturesPanel, Cargar4Fotos, "Leyenda",
         "Cargar4Fotos: panel \"panel4Fotos\" has no image 47"},
        {"national kit", scenes::BuildNationalKitPanel, CargarJugadorSeleccion, "Pantalon",
         "CargarJugadorSeleccion: panel \"panelJugSele\" has no image 2"},
        {"emojis", scenes::BuildEmojiPanel, CargarEmojis, "Emoji6",
         "CargarEmojis: panel \"panelEmojis\" has no image 5"},
    };
    const Quiz quiz = FullQuiz();
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject root("root");
        // With default options the panel keeps the name its builder gives it, and the expected
        // messages quote that name.
        GameObject* panel = c.build(root, {});
        GameObject* removed = panel->FindDescendant(c.removed);
        ASSERT_NE(removed, nullptr);
        // An inactive element drops out of the list the loader indexes, so switching it off
        // shortens the list as removing it would.
        removed->SetActive(false);
        // Started after the panel is built, so it holds what the load itself writes.
        engine::LogCapture log;
        c.load(panel, quiz);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        // What the panel has is still filled and shown.
        EXPECT_TRUE(ShownBySelf(*panel));
        EXPECT_FALSE(VisibleImages(panel, 0).empty());
    }
}

// Without a panel a loader writes one error under its own name and returns. Asking for exactly one
// line also rules out further complaints about the elements it could not find.
TEST(ClueLoaders, ReportAMissingPanelAndDoNothingElse) {
    const std::pair<const char*, void (*)(GameObject*, const Quiz&)> loaders[] = {
        {"CargarEquipos", CargarEquipos},
        {"CargarTransferencias", CargarTransferencias},
        {"CargarFichajes", CargarFichajes},
        {"Cargar4Fotos", Cargar4Fotos},
        {"CargarJugadorSeleccion", CargarJugadorSeleccion},
        {"CargarEmojis", CargarEmojis},
    };
    const Quiz quiz = FullQuiz();
    for (const auto& [name, load] : loaders) {
        // A new capture for each loader keeps the lines of one from being counted for the next.
        engine::LogCapture log;
        load(nullptr, quiz);
        auto lines = log.Take();
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(lines[0].text, std::string(name) + ": no panel to load");
    }
}

}  // namespace
