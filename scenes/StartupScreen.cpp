#include "scenes/StartupScreen.h"

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/content/Data.h"
#include "game/localization/Idiomas.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/Funciones.h"
#include "game/screens/InicioController.h"
#include "game/screens/StartupManager.h"
#include "game/widgets/ScrollSnapRectIdiomas.h"
#include "scenes/Build.h"
#include "scenes/Style.h"
#include "scenes/panels/PrivacyPanel.h"

namespace crossbar::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// A coloured plate with a button and a caption.
engine::Button* AddPlateButton(GameObject* parent, const std::string& name,
                               const std::string& caption, Vec2 centre, Vec2 size, Color plate,
                               int fontSize = 52) {
    engine::Button* button = AddButton(parent, name, centre, size, "ui-button", plate);
    Write(&button->gameObject(), "Text", caption, fontSize, {0, 0}, size)->bold = true;
    return button;
}

using style::kGold;
using style::kInk;
using style::kPale;
// The mown bands over the ground.
constexpr Color kMown{1, 1, 1, 0.035f};

// The language list fills a column this tall and the dots under it a row this
// wide, whatever the number of languages: each language gets its share.
constexpr float kAltoLista = 900;
constexpr float kAnchoMarcadores = 660;
constexpr float kAltoPagina = kAltoLista / kIdiomas.size();
constexpr float kPasoMarcadores = kAnchoMarcadores / kIdiomas.size();

// A mown pitch: the game's ground with lighter bands.
void AddPitch(GameObject& canvas) {
    style::AddGround(&canvas, "Background");
    for (int i = 0; i < 8; i += 2) {
        GameObject* band =
            Place(&canvas, "Band" + std::to_string(i), {0, -840 + i * 240.0f}, {1080, 240});
        Paint(band, "", kMown)->raycastTarget = false;
    }
}

// The consent panel's English texts, shown until the language table is ready
// or where it lacks one of them.
constexpr const char* kConsentTitle = "Your privacy";
constexpr const char* kConsentText =
    "Crossbar is free thanks to adverts. Accept, and our advertising partners may use data from "
    "your device to choose them; decline, and you see adverts that are not personalised. Read "
    "more in our privacy policy.";

// The consent controls inside `card`: Accept, Decline and the privacy link,
// each placed at its centre; they hide the whole `panel` when answered.
void AddConsentControls(GameObject* card, GameObject* panel, Vec2 accept, Vec2 decline,
                        Vec2 privacy, Vec2 buttonSize, int fontSize, float linkHeight) {
    engine::Button* yes =
        AddPlateButton(card, "Accept", "", accept, buttonSize, style::kAction, fontSize);
    Localize(yes->gameObject().GetComponentInChildren<engine::Label>(true), "ACCEPT", "Accept");
    CROSSBAR_BIND(yes, ShownFunciones(), SetGDPR, panel);
    engine::Button* no =
        AddPlateButton(card, "Decline", "", decline, {buttonSize.x, buttonSize.y - 20},
                       style::kWhite, fontSize - 4);
    Localize(no->gameObject().GetComponentInChildren<engine::Label>(true), "DECLINE", "Decline")
        ->color = kInk;
    CROSSBAR_BIND(no, ShownFunciones(), RechazarGDPR, panel);

    engine::Label* link = Localize(Write(card, "Privacy", "", fontSize - 12, privacy,
                                         {640, linkHeight}, {0.10f, 0.36f, 0.80f, 1}),
                                   "PRIVACY_POLICY", "Privacy policy");
    link->raycastTarget = true;
    CROSSBAR_BIND(link->gameObject().AddComponent<engine::Button>(), ShownFunciones(),
                  MostrarPrivacidad);
}

// The consent panel, in two forms of which one shows. Until a language is
// chosen, a compact card in the free strip under the language list that
// covers none of the start-up controls and leaves every touch around it to
// them. Once the language table is ready, a modal card over a dimmed ground
// that takes every touch, so it covers no control the player could reach
// meanwhile. The panel belongs to the start object and goes long-lived with
// it, so it stays over the next screen until it is answered.
GameObject* AddConsentPanel(GameObject& inicio, InicioController& controller) {
    GameObject* panel = Fill(&inicio, "panelGDPR");

    const ModalCard modal = AddModalCard(panel, "Modal", {0, 0}, {960, 1040}, style::kDimOpaque);
    GameObject* card = modal.card;
    Localize(Write(card, "Title", "", 64, {0, 410}, {860, 110}, kInk), "CONSENT_TITLE",
             kConsentTitle)
        ->bold = true;
    Localize(Write(card, "Text", "", 42, {0, 130}, {860, 420}, style::kInkSoft), "CONSENT_TEXT",
             kConsentText);
    AddConsentControls(card, panel, {0, -170}, {0, -330}, {0, -450}, {640, 140}, 52, 70);

    // Under the "next language" arrow (its foot at -595) down to the canvas foot.
    GameObject* compact = Place(panel, "Compacto", {0, -777}, {1064, 358});
    Paint(compact, "ui-panel", style::kCard);
    Localize(Write(compact, "Title", "", 38, {0, 146}, {1000, 46}, kInk), "CONSENT_TITLE",
             kConsentTitle)
        ->bold = true;
    Localize(Write(compact, "Text", "", 32, {0, 48}, {1024, 160}, style::kInkSoft), "CONSENT_TEXT",
             kConsentText);
    AddConsentControls(compact, panel, {-255, -82}, {255, -82}, {0, -152}, {480, 84}, 44, 44);

    controller.consentimientoModal = modal.panel;
    controller.consentimientoCompacto = compact;
    panel->SetActive(false);
    return panel;
}

// One page of the language pager: the language's flag and name on a plate;
// a tap on it chooses the language.
void AddLanguagePage(GameObject& content, const Idioma& idioma, int index) {
    // Laid out as a column already, so that the pages can be used before the
    // pager's set-up places them.
    GameObject* page = Place(&content, "Idioma " + std::string(idioma.nombre),
                             {0, -kAltoPagina * index}, {860, kAltoPagina});
    engine::Image* plate =
        Paint(Place(page, "Plate", {0, 0}, {840, kAltoPagina - 16}), "ui-button", {1, 1, 1, 0.16f});
    Paint(Place(page, "Flag", {-320, 0}, {150, 100}), std::string(idioma.bandera))->preserveAspect =
        true;
    auto* name = Write(page, "Name", std::string(idioma.nombre), 62, {40, 0}, {520, 100});
    name->align = engine::TextAlign::Left;
    name->bold = true;
    Write(page, "Go", "›", 80, {370, 0}, {60, 100}, kGold);

    std::string file(idioma.archivo);
    // The plate is what darkens while the page is held.
    engine::Button* choose = page->AddComponent<engine::Button>();
    choose->targetGraphic = plate;
    // The language manager of the moment, found at the click.
    const engine::Deferred<LocalizationManager> manager{
        "LocalizationManager", [file] {
            if (!LocalizationManager::instance)
                engine::Log::Warning("No language manager to load " + file);
            return LocalizationManager::instance;
        }};
    CROSSBAR_BIND(choose, manager, LoadLocalizedText, file);
}

// The language pager: a column of languages scrolling under a highlighted
// window at its top; the window's page is the one chosen last time.
void AddLanguagePager(GameObject& canvas, GameObject* pageSound) {
    GameObject* list = Place(&canvas, "Lista", {0, 50}, {900, kAltoLista});
    list->clipsChildren = true;

    // The window starts on the first page, at the top of the column.
    GameObject* pagerObject =
        Place(list, "Idiomas", {0, (kAltoLista - kAltoPagina) / 2}, {860, kAltoPagina});
    Paint(pagerObject, "ui-button", {kGold.r, kGold.g, kGold.b, 0.5f});
    auto* scroll = pagerObject->AddComponent<engine::ScrollView>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::MovementType::Unrestricted;
    // The pager does the settling; the content must not drift on its own.
    scroll->inertia = false;
    scroll->content = Place(pagerObject, "Contenido", {0, 0}, {860, kAltoPagina});
    for (std::size_t i = 0; i < kIdiomas.size(); ++i)
        AddLanguagePage(*scroll->content, kIdiomas[i], static_cast<int>(i));

    auto* pager = pagerObject->AddComponent<ScrollSnapRectIdiomas>();
    pager->sonido = pageSound;
    // Every language stays in view; the gold window marks the chosen one.
    pager->ventanaMovil = true;

    pager->prevButton =
        &AddPlateButton(&canvas, "Anterior", "▲", {0, 570}, {160, 90}, kGold, 48)->gameObject();
    pager->nextButton =
        &AddPlateButton(&canvas, "Siguiente", "▼", {0, -550}, {160, 90}, kGold, 48)->gameObject();

    GameObject* dots = Place(&canvas, "Marcadores", {0, -455}, {kAnchoMarcadores, 60});
    for (std::size_t i = 0; i < kIdiomas.size(); ++i) {
        const float x = kPasoMarcadores * (static_cast<float>(i) - (kIdiomas.size() - 1) / 2.0f);
        Paint(Place(dots, "Dot" + std::to_string(i), {x, 0}, {28, 28}), "ui-dot")->raycastTarget =
            false;
    }
    pager->unselectedPage = engine::PictureLibrary::Get("ui-dot");
    pager->selectedPage = engine::PictureLibrary::Get("ui-dot-selected");
    pager->pageSelectionIcons = dots;
}

}  // namespace

void BuildStartupScreen(GameObject& canvas, std::shared_ptr<const Data> datos,
                        std::function<std::shared_ptr<const Data>()> leerDatos) {
    AddPitch(canvas);
    auto* title = Write(&canvas, "Title", "Crossbar", 130, {0, 830}, {1000, 170});
    title->bold = true;
    Write(&canvas, "Subtitle", "Language · Idioma · Lingua · Langue · Sprache", 40, {0, 720},
          {1000, 70}, kPale);

    GameObject* camera = AddSound(&canvas, "Main Camera", "click");
    GameObject* pageSound = AddSound(&canvas, "Page Sound", "page");

    // The language manager registers itself when created; `loading` is shown
    // once its table is ready.
    auto* loading = Write(&canvas, "Loading", "Loading…", 40, {0, 650}, {600, 60}, kGold);
    loading->gameObject().SetActive(false);
    GameObject* managerObject = canvas.AddChild("LocalizationManager");
    managerObject->AddComponent<LocalizationManager>()->loading = &loading->gameObject();

    canvas.AddChild("Funciones")->AddComponent<Funciones>()->sonido = camera;
    canvas.AddChild("StartupManager")->AddComponent<StartupManager>();

    AddLanguagePager(canvas, pageSound);

    // Last, so that it is drawn and hit above the screen even before it goes
    // long-lived.
    GameObject* inicioObject = Fill(&canvas, "Inicio");
    auto* inicio = inicioObject->AddComponent<InicioController>();
    inicio->datos = std::move(datos);
    if (!inicio->datos) inicio->leerDatos = std::move(leerDatos);
    inicio->panelGDPR = AddConsentPanel(*inicioObject, *inicio);
    inicio->panelPrivacidad = BuildPrivacyPanel(*inicioObject);
}

}  // namespace crossbar::scenes
