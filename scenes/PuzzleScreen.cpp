#include "scenes/PuzzleScreen.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/Bonificado.h"
#include "game/localization/LocalizedText.h"
#include "game/puzzle/GameManager.h"
#include "game/screens/Funciones.h"
#include "game/widgets/Celebracion.h"
#include "scenes/Build.h"
#include "scenes/Style.h"
#include "scenes/panels/CluePanels.h"

namespace crossbar::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

using namespace style;

// Where the offers panel rests, below the screen, until it is asked for.
constexpr float kOfertasFuera = -2200;
// The answer rows are laid out in small units and drawn larger, so that the
// slot sides of the board rules fill the width of the screen.
constexpr float kEscalaFilas = 1.42f;

// A label filling its own child object, so that it never hides the images
// of the object it sits on.
engine::Label* Text(GameObject* parent, const std::string& text, int size, Color color = kWhite,
                    bool bold = false) {
    GameObject* o = Fill(parent, parent->name + "Texto");
    auto* label = o->AddComponent<engine::Label>(text, size);
    label->color = color;
    label->bold = bold;
    return label;
}

// The screen's sounds and controllers take up no room.
GameObject* Unsized(GameObject* o) {
    o->sizeDelta = {0, 0};
    return o;
}

void BuildTopBar(GameObject& canvas, GameManager* gm) {
    const TopBar top = AddTopBar(&canvas, "PanelSuperior", {880, 0, {150, 0}, {445, 0}, true});
    GameObject* bar = top.bar;
    gm->btnPistas = top.coins.button;
    gm->txtPistasTop = top.coins.count;
    gm->botonMas = top.plus;
    CROSSBAR_BIND(gm->btnPistas, gm, PedirPistas);
    CROSSBAR_BIND(gm->botonMas, gm, PedirPistas);
    // Authored in the waiting arrangement; the offer display enables it.
    gm->botonMas->interactable = false;

    engine::Button* atras = AddButton(bar, "Atras", {-460, 0}, {110, 110}, "ui-arrow-left");
    CROSSBAR_BIND(atras, gm, IrEscena, 2);

    GameObject* estrella = Place(bar, "Estrella", {-320, 0}, {90, 90});
    gm->estrella = Paint(estrella, "ui-star", {0.55f, 0.60f, 0.58f, 1});
    gm->txtPuntosTop = Write(bar, "Puntos", "", 52, {-170, 0}, {200, 100});
    gm->txtPuntosTop->bold = true;
}

void BuildOfferStrip(GameObject& canvas, GameManager* gm) {
    GameObject* timer = Place(&canvas, "Temporizador", {330, 765}, {380, 64});
    Paint(timer, "ui-bar", kTrack);
    engine::Label* reloj =
        Write(timer, "Reloj", "", 36, {-85, 0}, {190, 60}, {0.85f, 0.90f, 0.86f, 1});
    reloj->align = engine::TextAlign::Right;
    Localize(reloj, "OFFER_TIMER");
    gm->txtContador = Write(timer, "Contador", "", 40, {95, 0}, {150, 60});
    gm->txtContador->bold = true;
    gm->txtContador->align = engine::TextAlign::Left;
    // With a full purse the strip says so instead of counting down.
    engine::Label* lleno = Write(timer, "Lleno", "", 36, {0, 0}, {360, 60}, kGold);
    lleno->bold = true;
    Localize(lleno, "OFFER_FULL");
    lleno->gameObject().SetActive(false);
    gm->pTemporizador = timer;

    engine::Button* anuncio =
        AddButton(&canvas, "Anuncio", {330, 765}, {380, 64}, "ui-button", kAction);
    Localize(Text(&anuncio->gameObject(), "", 32, kWhite, true), "OFFER_BUTTON");
    CROSSBAR_BIND(anuncio, gm, PedirPistas);
    anuncio->gameObject().SetActive(false);
    gm->pAnuncio = &anuncio->gameObject();
}

// The clue area: the main picture, the question panel and the six panels the
// clue loaders fill.
void BuildClueArea(GameObject& canvas, GameManager* gm) {
    GameObject* pista = Place(&canvas, "Pista", {0, 405}, {1000, 640});

    GameObject* imagen = Place(pista, "ImagenAcertar", {0, 50}, {460, 460});
    // The four-picture and emoji kinds show their quiz's picture here too;
    // the other kinds shown by a panel keep this authored one behind it.
    gm->imgParaAcertar = Paint(imagen, "emoji-26bd");
    gm->imgParaAcertar->preserveAspect = true;
    // A question's topic, on its card.
    GameObject* tema = Place(imagen, "Tema", {0, 0}, {220, 220});
    gm->imgTema = Paint(tema, "");
    gm->imgTema->raycastTarget = false;
    tema->SetActive(false);
    // What stands under a kind's panel (the stage under the emoji, the frame
    // under the four pictures), as large as it; shown with it.
    for (const KindPanel& p : KindPanels()) {
        if (!p.backdrop) continue;
        GameObject* fondo = Fill(pista, p.backdrop);
        Paint(fondo, p.backdropPicture)->raycastTarget = false;
        fondo->SetActive(false);
        gm->fondos[IndexOf(p.kind)] = fondo;
    }

    GameObject* pregunta = Place(pista, "PanelPregunta", {0, -250}, {1000, 140});
    Paint(pregunta, "ui-panel", kCard);
    gm->txtPregunta = Write(pregunta, "Pregunta", "", 40, {0, 0}, {940, 120}, kInk);
    pregunta->SetActive(false);

    // The panels the clue loaders fill, named as the controller's fields.
    for (const KindPanel& p : KindPanels()) {
        const QuizKindRow& row = RowOf(p.kind);
        if (!p.build || !row.loader) continue;
        PanelOptions options;
        options.size = pista->sizeDelta;
        GameObject* panel = p.build(*pista, options);
        panel->name = std::string(row.puzzlePanel);
        gm->paneles[IndexOf(p.kind)] = panel;
    }

    GameObject* check = Place(pista, "CheckAcierto", {380, 230}, {200, 200});
    gm->checkAcierto = Paint(check, "ui-check", {1, 1, 1, 0});
    gm->checkAcierto->raycastTarget = false;
}

engine::GridLayout* BuildRow(GameObject* filas, const std::string& name, float y,
                             std::vector<engine::Button*>& out, GameManager* gm) {
    GameObject* row = Place(filas, name, {0, y}, {750, 100});
    auto* grid = row->AddComponent<engine::GridLayout>();
    grid->cellSize = {53, 53};
    grid->spacing = {3, 3};
    // One line whatever the slot side: 8 slots of 91 are the widest row.
    grid->columns = kSlotsPerRow;
    for (int k = 0; k < kSlotsPerRow; ++k) {
        engine::Button* slot =
            AddButton(row, name + "Hueco" + std::to_string(k), {0, 0}, {53, 53}, "ui-slot", kSlot);
        slot->interactable = false;
        Text(&slot->gameObject(), "", 40, kWhite, true);
        GameObject* obj = &slot->gameObject();
        CROSSBAR_BIND(slot, gm, LetraDevuelta, obj);
        out.push_back(slot);
    }
    return grid;
}

void BuildBoard(GameObject& canvas, GameManager* gm) {
    GameObject* filas = Place(&canvas, "Respuestas", {0, -60}, {750, 200});
    filas->localScale = {kEscalaFilas, kEscalaFilas, 1};
    std::vector<engine::Button*> ignored;
    // The controller collects the slots itself when it is created.
    gm->gridResultado = BuildRow(filas, "Fila1", 50, ignored, gm);
    gm->gridResultado2 = BuildRow(filas, "Fila2", -50, ignored, gm);

    GameObject* pool = Place(&canvas, "Letras", {0, -500}, {1040, 520});
    auto* grid = pool->AddComponent<engine::GridLayout>();
    grid->cellSize = {120, 120};
    grid->spacing = {10, 10};
    grid->columns = 7;
    for (int k = 0; k < kPoolButtons; ++k) {
        engine::Button* b =
            AddButton(pool, "Letra" + std::to_string(k), {0, 0}, {120, 120}, "ui-button", kKey);
        Text(&b->gameObject(), "", 64, kWhite, true);
        GameObject* obj = &b->gameObject();
        CROSSBAR_BIND(b, gm, LetraElegida, obj);
        gm->btnAleatorias.push_back(b);
    }
}

// A hint button: its own image, its icon, then (for the solve hint) a coin,
// and the lock image at the position the hint rules read (2, or 3 for solve).
engine::Button* BuildHint(GameObject* bar, GameManager* gm, const std::string& name, float x,
                          const std::string& icon, int price, bool solve) {
    engine::Button* b = AddButton(bar, name, {x, 0}, {230, 140}, "ui-button", kCard);
    GameObject* o = &b->gameObject();
    Paint(Place(o, "Icono", {-40, 8}, {90, 90}), icon);
    auto coin = [&] { Paint(Place(o, "Moneda", {60, 30}, {50, 50}), "ui-coin"); };
    if (solve) coin();
    engine::Image* lock = Paint(Place(o, "Candado", {-40, 5}, {110, 110}), "ui-lock", {1, 1, 1, 0});
    lock->preserveAspect = true;
    lock->raycastTarget = false;
    // The lock takes the tap while the hint cannot be bought, and says why.
    CROSSBAR_BIND(lock->gameObject().AddComponent<engine::Button>(), gm, PistaSinMonedas, price);
    if (!solve) coin();
    Write(o, "Precio", std::to_string(price), 40, {60, -30}, {80, 60}, kInk);
    return b;
}

void BuildHintBar(GameObject& canvas, GameManager* gm) {
    GameObject* bar = Place(&canvas, "Pistas", {0, -862}, {1080, 150});
    gm->borrarLetras = AddButton(bar, "Borrar", {-390, 0}, {230, 140}, "ui-button", kCard);
    Paint(Place(&gm->borrarLetras->gameObject(), "Icono", {0, 0}, {90, 90}), "emoji-1f9f9");
    CROSSBAR_BIND(gm->borrarLetras, gm, Borrar);

    gm->pistaMostrarLetra = BuildHint(bar, gm, "MostrarLetra", -130, "emoji-1f4a1",
                                      GameManager::kPrecioMostrarLetra, false);
    CROSSBAR_BIND(gm->pistaMostrarLetra, gm, MostrarLetra);
    gm->pistaQuitarLetra = BuildHint(bar, gm, "QuitarLetra", 130, "emoji-2702",
                                     GameManager::kPrecioQuitarLetra, false);
    CROSSBAR_BIND(gm->pistaQuitarLetra, gm, QuitarLetra);
    gm->pistaResolver =
        BuildHint(bar, gm, "Resolver", 390, "ui-check", GameManager::kPrecioResolver, true);
    CROSSBAR_BIND(gm->pistaResolver, gm, Resolver);
}

void BuildResultPanels(GameObject& canvas, GameManager* gm) {
    GameObject* acierto = Fill(&canvas, "PanelResultado");
    Paint(acierto, "ui-white", {0.15f, 0.75f, 0.35f, 0})->raycastTarget = false;
    gm->panelResultado = acierto;

    GameObject* fallo = Fill(&canvas, "PanelFallo");
    Paint(fallo, "ui-white", {0.85f, 0.12f, 0.12f, 0})->raycastTarget = false;
    fallo->localScale = {0, 0, 0};
    gm->panelFallo = fallo;

    // A wrong answer is said in words as well, over the pool's first row:
    // every slot is full then, so no letter the player needs is there, and
    // no clue lies under it.
    GameObject* palabras = Place(&canvas, "Fallo", {0, -300}, {760, 100});
    Paint(palabras, "ui-button", {0.80f, 0.14f, 0.16f, 1})->raycastTarget = false;
    Localize(Write(palabras, "Texto", "", 46, {0, 0}, {720, 80}, kWhite), "WRONG_TRY_AGAIN")->bold =
        true;
    palabras->SetActive(false);
    gm->pFallo = palabras;
}

// The message of a hint the coins do not cover, with the video on offer.
void BuildNoCoins(GameObject& canvas, GameManager* gm) {
    const ModalCard modal = AddModalCard(&canvas, "SinMonedas", {0, -200}, {920, 700}, kDim);
    GameObject* panel = modal.panel;
    GameObject* card = modal.card;
    Paint(Place(card, "Moneda", {0, 235}, {130, 130}), "ui-coin")->raycastTarget = false;
    gm->txtSinMonedas = Write(card, "Texto", "", 44, {0, 60}, {840, 200}, kInk);
    engine::Button* ver = AddButton(card, "Ver", {0, -120}, {560, 130}, "ui-button", kAction);
    Localize(Text(&ver->gameObject(), "", 50, kWhite, true), "OFFER_WATCH");
    CROSSBAR_BIND(ver, gm, VerOfertas);
    // Clear of the card's edge, as far from it as from the button above.
    engine::Button* no = AddButton(card, "NoGracias", {0, -250}, {560, 100}, "ui-button", kWhite);
    Localize(Text(&no->gameObject(), "", 42, kInk, true), "OFFER_NO_THANKS");
    CROSSBAR_BIND(no, gm->f, Disabled, panel);
    panel->SetActive(false);
    gm->pSinMonedas = panel;
}

void BuildTutorial(GameObject& canvas, GameManager* gm, Funciones* f) {
    const ModalCard modal = AddModalCard(&canvas, "Tutorial", {0, -300}, {940, 700}, kDim);
    GameObject* tutorial = modal.panel;
    GameObject* card = modal.card;
    Localize(Write(card, "Titulo", "", 64, {0, 270}, {860, 90}, kInk), "HINTS")->bold = true;
    Localize(Write(card, "Cuerpo", "", 40, {0, 40}, {860, 340}, kInk), "HINT_TUTORIAL_TEXT");
    engine::Button* ok = AddButton(card, "Cerrar", {0, -250}, {360, 120}, "ui-button", kAction);
    Localize(Text(&ok->gameObject(), "", 56, kWhite, true), "OK");
    CROSSBAR_BIND(ok, f, Disabled, tutorial);
    tutorial->SetActive(false);
    gm->ptutorial = tutorial;
}

// The offers panel: slides in from below when asked for while an advert is
// offered, and carries the watch-advert button.
void BuildOffers(GameObject& canvas, GameManager* gm, Funciones* f) {
    const ModalCard modal = AddModalCard(&canvas, "Ofertas", {0, 0}, {900, 760}, kDim);
    GameObject* ofertas = modal.panel;
    GameObject* card = modal.card;
    ofertas->anchoredPosition = {0, kOfertasFuera};
    Localize(Write(card, "Titulo", "", 60, {0, 280}, {820, 100}, kInk), "OFFER_TITLE")->bold = true;
    Paint(Place(card, "Moneda", {0, 120}, {160, 160}), "ui-coin");
    Localize(Write(card, "Texto", "", 40, {0, -30}, {820, 100}, kInk), "OFFER_TEXT");

    auto* bonificado = ofertas->AddComponent<Bonificado>();
    engine::Button* ver =
        AddButton(card, "VerAnuncio", {0, -170}, {460, 130}, "ui-button", kAction);
    Localize(Text(&ver->gameObject(), "", 56, kWhite, true), "OFFER_WATCH");
    CROSSBAR_BIND(ver, bonificado, UserChoseToWatchAd);
    bonificado->btnAd = ver;
    // The panel goes once its advert has ended.
    bonificado->alTerminar = [ofertas] { engine::TweenMoveLocalY(ofertas, kOfertasFuera, 0.5f); };
    GameObject* cargando =
        &Localize(Write(card, "Cargando", "", 36, {0, -290}, {600, 70}, kInk), "LOADING")
             ->gameObject();
    cargando->SetActive(false);
    bonificado->txtAdLoading = cargando;
    // The top bar's coin label shows the new balance after a reward.
    bonificado->textoBalones = gm->txtPistasTop;

    engine::Button* cerrar = AddButton(card, "Cerrar", {390, 330}, {90, 90}, "ui-circle", kInk);
    Text(&cerrar->gameObject(), "X", 48, kWhite, true);
    CROSSBAR_BIND(cerrar, f, AnimarObjeto, ofertas);
    CROSSBAR_BIND(cerrar, f, AnimarMovimiento, static_cast<std::int32_t>(kOfertasFuera));
    CROSSBAR_BIND(cerrar, f, HacerAnimacionY);
    gm->pAnuncios = ofertas;
}

// The daily quiz's result, over the solved board: the streak, the share
// button and the way back to the menu.
void BuildDailyResult(GameObject& canvas, GameManager* gm) {
    const ModalCard modal = AddModalCard(&canvas, "PanelDiario", {0, -420}, {940, 720}, kDim);
    GameObject* diario = modal.panel;
    GameObject* card = modal.card;
    Localize(Write(card, "Titulo", "", 60, {0, 270}, {860, 100}, kInk), "DAILY")->bold = true;
    Paint(Place(card, "Estrella", {0, 140}, {130, 130}), "ui-star")->raycastTarget = false;
    gm->txtDiario = Write(card, "Racha", "", 48, {0, 10}, {860, 90}, kInk);
    gm->txtDiario->bold = true;
    engine::Button* compartir =
        AddButton(card, "Compartir", {-220, -150}, {400, 130}, "ui-button", kAction);
    Localize(Text(&compartir->gameObject(), "", 50, kWhite, true), "SHARE");
    CROSSBAR_BIND(compartir, gm, CompartirDiario);
    engine::Button* menu = AddButton(card, "Menu", {220, -150}, {400, 130}, "ui-button", kWhite);
    Localize(Text(&menu->gameObject(), "", 50, kInk, true), "MENU");
    CROSSBAR_BIND(menu, gm, IrEscena, 1);
    gm->txtCompartido = Write(card, "Compartido", "", 36, {0, -280}, {860, 70}, kInkSoft);
    diario->SetActive(false);
    gm->panelDiario = diario;
}

// A solved quiz's celebration: stars bursting from the tick and a coin
// flying from it to the purse. Nothing of it takes a tap.
void BuildCelebration(GameObject& canvas, GameManager* gm) {
    GameObject* fiesta = Unsized(canvas.AddChild("Celebracion"));
    auto* celebracion = fiesta->AddComponent<Celebracion>();
    // The tick's centre on the canvas: the clue's centre plus the tick's place in it.
    const Vec2 tick{380, 405 + 230};
    GameObject* estallido = Place(&canvas, "Estallido", tick, {0, 0});
    for (int i = 0; i < 8; ++i) {
        GameObject* chispa = Place(estallido, "Chispa" + std::to_string(i), {0, 0}, {60, 60});
        Paint(chispa, "ui-star", kGold)->raycastTarget = false;
        chispa->SetActive(false);
        celebracion->chispas.push_back(chispa);
    }
    GameObject* moneda = Place(&canvas, "MonedaVuela", tick, {110, 110});
    Paint(moneda, "ui-coin")->raycastTarget = false;
    moneda->SetActive(false);
    celebracion->moneda = moneda;
    celebracion->desde = tick;
    // The top bar's coin, where BuildTopBar puts it.
    celebracion->hacia = {150, 880};
    celebracion->bolsa = &gm->btnPistas->gameObject();
    celebracion->sonido = Unsized(AddSound(&canvas, "SonidoMoneda", "coin"));
    gm->celebracion = celebracion;
}

}  // namespace

void BuildPuzzleScreen(GameObject& canvas) {
    AddGround(&canvas, "Fondo");

    GameObject* camara = Unsized(AddSound(&canvas, "Main Camera", "click"));
    auto* f = Unsized(canvas.AddChild("Funciones"))->AddComponent<Funciones>();
    f->sonido = camara;
    f->sonidoLock = Unsized(AddSound(&canvas, "SonidoLock", "lock"));

    auto* gm = Unsized(canvas.AddChild("GameManager"))->AddComponent<GameManager>();
    gm->f = f;
    gm->sonido = camara;
    gm->sonidoAcierto = Unsized(AddSound(&canvas, "SonidoAcierto", "correct"));
    gm->sonidoFallo = Unsized(AddSound(&canvas, "SonidoFallo", "wrong"));

    BuildClueArea(canvas, gm);
    BuildBoard(canvas, gm);
    BuildHintBar(canvas, gm);
    BuildTopBar(canvas, gm);
    BuildOfferStrip(canvas, gm);
    BuildResultPanels(canvas, gm);
    BuildTutorial(canvas, gm, f);
    BuildOffers(canvas, gm, f);
    BuildNoCoins(canvas, gm);
    BuildDailyResult(canvas, gm);
    BuildCelebration(canvas, gm);
    const LoadingOverlay overlay = AddLoadingOverlay(&canvas);
    gm->fadeImage = overlay.fade;
    gm->slider = overlay.bar;
}

}  // namespace crossbar::scenes
