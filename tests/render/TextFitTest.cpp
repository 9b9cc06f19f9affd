// Every text the player sees fits its box and can be read on a phone, in each
// of the six languages: the real screens are walked, on the real services of
// a headless run, with one quiz of every kind, and each shown label is laid
// out with the real fonts by the same rules its drawing follows. A label may
// shrink to fit, but not below 60% of its authored size, and never below 32
// canvas units as drawn (about 12 pixels where a phone shows the canvas 400
// pixels wide). The words drawn on pictures (line-up cards, crests) are held
// to the same height, measured as a phone draws the picture; a word the
// picture can do without (a crest's initials) may instead be left out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/ScriptDriver.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlBitmaps.h"
#include "engine/render/TextTextures.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/content/Catalog.h"
#include "game/localization/LocalizationManager.h"
#include "tests/support/InProcessGame.h"

using namespace crossbar;

namespace {

constexpr float kReadable = 0.6f;
// The smallest text a player can read, in canvas units as drawn.
constexpr float kMinHeight = 32;
// Phone pixels per canvas unit: the canvas shown 400 pixels wide.
constexpr float kPhone = 400.0f / 1080.0f;

// One quiz of every kind in the first level, the players' section open.
constexpr const char* kCatalog = R"({
  "logos1": [
    {"acierto": ".ARSENAL", "img": "crest-arsenal"},
    {"acierto": ".ZIDANE", "img": "grey_panel", "pregunta": "PREGUNTA_1"},
    {"acierto": ".GIGGS", "img": "4fotos", "primerEquipo": "crest-manchester-united",
     "nacionalidad": "flag-gb-wls", "EquipoActual": "crest-manchester-united", "numero": 11,
     "hexColorCamiseta": "#DA291C", "colorNumeroHex": "#FFFFFF", "especial": 4},
    {"acierto": ".NEYMAR", "img": "fichajes", "fichEquipoViejo": "crest-barcelona",
     "fichEquipoNuevo": "crest-psg", "fichTemporada": "2017/18", "fichPrecio": "222 M€"},
    {"acierto": ".IBRAHIMOVIC", "img": "Transfers", "trEquipo1": "crest-malmo",
     "trEquipo2": "crest-ajax", "trEquipo3": "crest-juventus", "trEquipo4": "crest-inter"},
    {"acierto": ".ARSENAL_INVINCIBLES", "img": "Equipo", "por": "card-Lehmann",
     "dc": "card-Henry"},
    {"acierto": ".JUVENTUS", "img": "Emojis", "emojis1": "emoji-1f993", "emojis2": "emoji-26aa",
     "emojis3": "emoji-26ab"}
  ]
})";

struct Problem {
    std::string where;
    std::string text;
    float scale;
    float height;  // canvas units as drawn
};

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name;
    for (const engine::GameObject* p = o.Parent(); p; p = p->Parent())
        path = p->name + "/" + path;
    return path;
}

class TextFit : public ::testing::Test {
protected:
    void TearDown() override { game.reset(); }

    // A fresh game, on a data folder of its own, for each language.
    void Boot(const std::string& language) {
        game.reset();
        auto catalog = std::make_shared<const Data>(Catalog::Parse(kCatalog, "kinds.json").data);
        support::InProcessGame::Setup setup;
        setup.name = "textfit-" + language;
        setup.catalog = catalog;
        game = std::make_unique<support::InProcessGame>(setup);
        engine = game->engine.get();
        driver = game->driver.get();
    }

    void Run(const std::string& line) {
        std::string out = driver->Execute(line);
        ASSERT_EQ(out.rfind("ok", 0), 0u) << line << " -> " << out;
    }

    // Lays out every shown label and notes those that do not fit.
    void Check(const std::string& language, const std::string& screen) {
        // The words on pictures are judged as a phone's drawing judges them.
        engine::SetMarkPixelsPerUnit(kPhone);
        engine::Fonts& fonts = engine::Fonts::Shared();
        ASSERT_NE(fonts.Text(false, 40), nullptr);
        ASSERT_NE(fonts.Text(true, 40), nullptr);
        for (engine::GameObject* root : engine->Roots()) {
            for (engine::Label* label : root->GetComponentsInChildren<engine::Label>()) {
                const engine::GameObject& o = label->gameObject();
                if (label->text.empty() || label->color.a <= 0.01f || label->fontSize <= 0)
                    continue;
                engine::Affine world = o.WorldTransform();
                // Panels waiting to pop up are scaled to nothing.
                if (std::fabs(world.a * world.d - world.b * world.c) < 1e-4f) continue;
                engine::Rect r = o.LocalRect();
                engine::TextRequest request;
                request.text = label->text;
                request.bold = label->bold;
                request.wrap = label->wrap;
                request.pixelSize = label->fontSize;
                request.boxWidth = static_cast<int>(std::lround(r.width));
                request.boxHeight = static_cast<int>(std::lround(r.height));
                engine::TextLines laid = engine::LayOutLabelText(fonts, request);
                ++checked;
                const float drawn = label->fontSize * laid.scale * std::fabs(world.d);
                if (!laid.fits || laid.scale < kReadable || drawn < kMinHeight)
                    problems.push_back({language + " " + screen + " " + PathOf(o), label->text,
                                        laid.fits ? laid.scale : 0, drawn});
            }
            for (engine::Image* image : root->GetComponentsInChildren<engine::Image>())
                CheckPictureWords(language, screen, *image);
        }
    }

    // The words a drawn picture writes on itself, at the height a phone shows
    // them.
    void CheckPictureWords(const std::string& language, const std::string& screen,
                           const engine::Image& image) {
        const engine::PictureRef& picture = image.picture;
        const engine::GameObject& o = image.gameObject();
        if (!picture || picture->source != engine::PictureSource::Recipe || image.color.a <= 0.01f)
            return;
        engine::Affine world = o.WorldTransform();
        float height = o.LocalRect().height * std::fabs(world.d);
        float width = o.LocalRect().width * std::fabs(world.a);
        if (height < 1 || width < 1 || picture->height <= 0 || picture->width <= 0) return;
        if (image.preserveAspect)
            height = std::min(height, width * picture->height / static_cast<float>(picture->width));
        // As drawn on a phone: bitmap pixels of the picture's height.
        const float scale = height * kPhone / static_cast<float>(picture->height);
        engine::RecipeImage drawn;
        if (!engine::PictureRecipes::Draw(picture->data, scale, drawn)) return;
        for (const engine::TextMark& mark : drawn.texts) {
            if (mark.text.empty()) continue;
            const int size = engine::MarkTextSize(mark, engine::Fonts::Shared());
            ++checked;
            // A word left out as too small is fine, but for the line-up's
            // names on the puzzle screen: they are the clue.
            const bool clue =
                screen.rfind("puzzle", 0) == 0 && picture->name.rfind("card-", 0) == 0;
            if (size == 0 && mark.optional && !clue) continue;
            const float units = static_cast<float>(size) / kPhone;
            if (units < kMinHeight)
                problems.push_back(
                    {language + " " + screen + " " + PathOf(o) + " picture " + picture->name,
                     mark.text, 1, units});
        }
    }

    std::unique_ptr<support::InProcessGame> game;
    engine::Engine* engine = nullptr;
    app::ScriptDriver* driver = nullptr;
    std::vector<Problem> problems;
    int checked = 0;
};

TEST_F(TextFit, EveryShownLabelFitsItsBoxInEveryLanguage) {
    const char* languages[] = {"en", "it", "po", "es", "fr", "de"};
    const char* kinds[] = {"picture", "question", "four-pictures", "transfer",
                           "career",  "line-up",  "emoji"};
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        Boot(language);
        // The consent shows from the first frame, beside the language list.
        Run("frames 1");
        Check(language, "start-up+consent");
        Run(std::string("press LocalizationManager.LoadLocalizedText localizedText_") + language +
            ".json");
        Run("wait-screen 1");
        Run("frames 30");
        Check(language, "menu+consent");
        Run("press Funciones.MostrarPrivacidad");
        Check(language, "privacy");
        Run("press Funciones.Disabled Privacidad");
        Run("press Funciones.SetGDPR");
        Run("frames 30");
        Check(language, "menu");
        Run("press SeccionesManager.PreguntarResetear");
        Run("frames 2");
        Check(language, "reset question");
        Run("press PanelPregunta.Cerrar PanelReset");
        // The menu's own panels: the settings, About over them, the statistics.
        Run("press Ajustes.Mostrar");
        Run("frames 30");
        Check(language, "settings");
        Run("press Ajustes.MostrarAcerca");
        Run("frames 30");
        Check(language, "about");
        Run("press Ajustes.CerrarAcerca");
        Run("press Ajustes.Cerrar");
        Run("press Estadisticas.Mostrar");
        Run("frames 30");
        Check(language, "statistics");
        Run("press Estadisticas.Cerrar");
        Run("frames 30");
        Run("press SeccionesManager.CargarSeccion 1");
        Run("wait 2");
        Check(language, "section");
        Run("press SeccionesManager.CargarNivel 1");
        Run("wait-screen 2");
        Run("frames 30");
        Check(language, "level");
        for (int i = 0; i < 7; ++i) {
            Run("press NivelController.ElementoElegido " + std::to_string(i));
            Run("wait-screen 3");
            Run("wait 0.5");
            Check(language, std::string("puzzle-") + kinds[i]);
            if (i == 0) {
                Run("press Funciones.Disabled Tutorial");
                // A wrong answer, said in words.
                Run("type LANESRA");
                Run("frames 3");
                Check(language, "puzzle-wrong");
                Run("wait 2");
                Run("press GameManager.Borrar");
            }
            Run("key back");
            Run("wait-screen 2");
        }
    }
    EXPECT_GT(checked, 500);
    for (const Problem& p : problems)
        ADD_FAILURE() << p.where << ": \"" << p.text << "\" "
                      << (p.scale > 0 ? "shrinks to " + std::to_string(p.scale)
                                      : std::string("does not fit at all"))
                      << ", drawn " << p.height << " units tall";
}

}  // namespace
