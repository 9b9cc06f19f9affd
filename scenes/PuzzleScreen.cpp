#include "scenes/PuzzleScreen.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/Bonificado.h"
#include "game/puzzle/GameManager.h"
#include "game/screens/Funciones.h"
#include "scenes/panels/CluePanels.h"

namespace crossbar::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kFondo{0.04f, 0.27f, 0.16f, 1};
constexpr Color kBarra{0.02f, 0.16f, 0.10f, 1};
constexpr Color kHueco{0.08f, 0.16f, 0.30f, 1};
constexpr Color kTecla{0.16f, 0.30f, 0.52f, 1};
constexpr Color kBoton{0.96f, 0.62f, 0.10f, 1};
constexpr Color kTarjeta{0.97f, 0.97f, 0.94f, 1};
constexpr Color kTinta{0.10f, 0.12f, 0.16f, 1};
constexpr Color kBlanco{1, 1, 1, 1};

// Where the offers panel rests, below the screen, until it is asked for.
constexpr float kOfertasFuera = -2200;
// The answer rows are laid out in small units and drawn larger, so that the
// slot sides of the board rules fill the width of the screen.
constexpr float kEscalaFilas = 1.42f;

GameObject* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* o = parent->AddChild(name);
    o->anchoredPosition = pos;
    o->sizeDelta = size;
    return o;
}

GameObject* Stretch(GameObject* parent, const std::string& name) {
    GameObject* o = parent->AddChild(name);
    o->anchorMin = {0, 0};
    o->anchorMax = {1, 1};
    o->sizeDelta = {0, 0};
    return o;
}

engine::Image* Picture(GameObject* o, const std::string& picture, Color color = kBlanco) {
    auto* image = o->AddComponent<engine::Image>();
    image->picture = engine::PictureLibrary::Get(picture);
    image->color = color;
    return image;
}

// A label filling its own child object, so that it never hides the images
// of the object it sits on.
engine::Label* Text(GameObject* parent, const std::string& text, int size, Color color = kBlanco,
                    bool bold = false) {
    GameObject* o = Stretch(parent, parent->name + "Texto");
    auto* label = o->AddComponent<engine::Label>(text, size);
    label->color = color;
    label->bold = bold;
    return label;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                           const std::string& picture, Color color) {
    GameObject* o = Box(parent, name, pos, size);
    Picture(o, picture, color);
    return o->AddComponent<engine::Button>();
}

void Bind(engine::Button* b, std::function<void()> call, const std::string& cls,
          const std::string& op, const std::string& arg = "") {
    b->AddListener(std::move(call), {cls, op, arg});
}

GameObject* Sound(GameObject& canvas, const std::string& name, const std::string& clip) {
    GameObject* o = canvas.AddChild(name);
    o->sizeDelta = {0, 0};
    o->AddComponent<engine::AudioSource>(clip);
    return o;
}

void BuildTopBar(GameObject& canvas, GameManager* gm) {
    GameObject* bar = Box(&canvas, "PanelSuperior", {0, 880}, {1080, 160});
    Picture(bar, "ui-white", kBarra);

    engine::Button* atras =
        MakeButton(bar, "Atras", {-460, 0}, {110, 110}, "ui-arrow-left", kBlanco);
    Bind(
        atras, [gm] { gm->IrEscena(2); }, "GameManager", "IrEscena", "2");

    GameObject* estrella = Box(bar, "Estrella", {-320, 0}, {90, 90});
    gm->estrella = Picture(estrella, "ui-star", {0.55f, 0.60f, 0.58f, 1});
    GameObject* puntos = Box(bar, "Puntos", {-170, 0}, {200, 100});
    gm->txtPuntosTop = puntos->AddComponent<engine::Label>("", 52);
    gm->txtPuntosTop->bold = true;

    gm->btnPistas = MakeButton(bar, "BotonPistas", {150, 0}, {100, 100}, "ui-coin", kBlanco);
    Bind(
        gm->btnPistas, [gm] { gm->PedirPistas(); }, "GameManager", "PedirPistas");
    GameObject* pistas = Box(bar, "Pistas", {290, 0}, {170, 100});
    // The authored text is the suffix the coins are written before.
    gm->txtPistasTop = pistas->AddComponent<engine::Label>("/15", 52);
    gm->txtPistasTop->bold = true;

    gm->botonMas = MakeButton(bar, "BotonMas", {445, 0}, {110, 110}, "ui-circle", kBoton);
    Text(&gm->botonMas->gameObject(), "+", 72, kBlanco, true);
    Bind(
        gm->botonMas, [gm] { gm->PedirPistas(); }, "GameManager", "PedirPistas");
    // Authored in the waiting arrangement; the offer display enables it.
    gm->botonMas->interactable = false;
}

void BuildOfferStrip(GameObject& canvas, GameManager* gm) {
    GameObject* timer = Box(&canvas, "Temporizador", {330, 765}, {380, 64});
    Picture(timer, "ui-panel", {0, 0, 0, 0.35f});
    GameObject* reloj = Box(timer, "Reloj", {-130, 0}, {100, 60});
    reloj->AddComponent<engine::Label>("+3 in", 30)->color = {0.85f, 0.90f, 0.86f, 1};
    GameObject* cuenta = Box(timer, "Contador", {40, 0}, {200, 60});
    gm->txtContador = cuenta->AddComponent<engine::Label>("", 36);
    gm->txtContador->bold = true;
    gm->pTemporizador = timer;

    engine::Button* anuncio =
        MakeButton(&canvas, "Anuncio", {330, 765}, {380, 64}, "ui-button", kBoton);
    Text(&anuncio->gameObject(), "Watch a video: +3", 32, kBlanco, true);
    Bind(
        anuncio, [gm] { gm->PedirPistas(); }, "GameManager", "PedirPistas");
    anuncio->gameObject().SetActive(false);
    gm->pAnuncio = &anuncio->gameObject();
}

// The clue area: the main picture, the question panel and the six panels the
// clue loaders fill.
void BuildClueArea(GameObject& canvas, GameManager* gm) {
    GameObject* pista = Box(&canvas, "Pista", {0, 405}, {1000, 640});

    GameObject* imagen = Box(pista, "ImagenAcertar", {0, 50}, {460, 460});
    // Kinds shown by a panel keep this authored picture behind their panel.
    gm->imgParaAcertar = Picture(imagen, "emoji-26bd");
    gm->imgParaAcertar->preserveAspect = true;

    GameObject* pregunta = Box(pista, "PanelPregunta", {0, -250}, {1000, 140});
    Picture(pregunta, "ui-panel", kTarjeta);
    GameObject* texto = Box(pregunta, "Pregunta", {0, 0}, {940, 120});
    gm->txtPregunta = texto->AddComponent<engine::Label>("", 40);
    gm->txtPregunta->color = kTinta;
    pregunta->SetActive(false);

    auto panel = [pista](engine::GameObject* (*build)(GameObject&, const PanelOptions&),
                         const char* name) {
        PanelOptions options;
        options.size = pista->sizeDelta;
        GameObject* p = build(*pista, options);
        p->name = name;
        return p;
    };
    gm->p4Fotos = panel(BuildFourPicturesPanel, "p4Fotos");
    gm->pFichajes = panel(BuildTransferPanel, "pFichajes");
    gm->pTranferencias = panel(BuildCareerPanel, "pTranferencias");
    gm->pEquipos = panel(BuildLineUpPanel, "pEquipos");
    gm->pJugSele = panel(BuildNationalKitPanel, "pJugSele");
    gm->pEmojis = panel(BuildEmojiPanel, "pEmojis");

    GameObject* check = Box(pista, "CheckAcierto", {380, 230}, {200, 200});
    gm->checkAcierto = Picture(check, "ui-check", {1, 1, 1, 0});
    gm->checkAcierto->raycastTarget = false;
}

engine::GridLayout* BuildRow(GameObject* filas, const std::string& name, float y,
                             std::vector<engine::Button*>& out, GameManager* gm) {
    GameObject* row = Box(filas, name, {0, y}, {750, 100});
    auto* grid = row->AddComponent<engine::GridLayout>();
    grid->cellSize = {53, 53};
    grid->spacing = {3, 3};
    // One line whatever the slot side: 8 slots of 91 are the widest row.
    grid->columns = kSlotsPerRow;
    for (int k = 0; k < kSlotsPerRow; ++k) {
        engine::Button* slot = MakeButton(row, name + "Hueco" + std::to_string(k), {0, 0}, {53, 53},
                                          "ui-button", kHueco);
        slot->interactable = false;
        Text(&slot->gameObject(), "", 40, kBlanco, true);
        GameObject* obj = &slot->gameObject();
        Bind(
            slot, [gm, obj] { gm->LetraDevuelta(obj); }, "GameManager", "LetraDevuelta", obj->name);
        out.push_back(slot);
    }
    return grid;
}

void BuildBoard(GameObject& canvas, GameManager* gm) {
    GameObject* filas = Box(&canvas, "Respuestas", {0, -60}, {750, 200});
    filas->localScale = {kEscalaFilas, kEscalaFilas, 1};
    std::vector<engine::Button*> ignored;
    // The controller collects the slots itself when it is created.
    gm->gridResultado = BuildRow(filas, "Fila1", 50, ignored, gm);
    gm->gridResultado2 = BuildRow(filas, "Fila2", -50, ignored, gm);

    GameObject* pool = Box(&canvas, "Letras", {0, -500}, {1040, 520});
    auto* grid = pool->AddComponent<engine::GridLayout>();
    grid->cellSize = {120, 120};
    grid->spacing = {10, 10};
    grid->columns = 7;
    for (int k = 0; k < kPoolButtons; ++k) {
        engine::Button* b =
            MakeButton(pool, "Letra" + std::to_string(k), {0, 0}, {120, 120}, "ui-button", kTecla);
        Text(&b->gameObject(), "", 64, kBlanco, true);
        GameObject* obj = &b->gameObject();
        Bind(
            b, [gm, obj] { gm->LetraElegida(obj); }, "GameManager", "LetraElegida", obj->name);
        gm->btnAleatorias.push_back(b);
    }
}

// A hint button: its own image, its icon, then (for the solve hint) a coin,
// and the lock image at the position the hint rules read (2, or 3 for solve).
engine::Button* BuildHint(GameObject* bar, const std::string& name, float x,
                          const std::string& icon, const std::string& price, bool solve) {
    engine::Button* b = MakeButton(bar, name, {x, 0}, {230, 140}, "ui-button", kTarjeta);
    GameObject* o = &b->gameObject();
    Picture(Box(o, "Icono", {-40, 8}, {90, 90}), icon);
    auto coin = [&] { Picture(Box(o, "Moneda", {60, 30}, {50, 50}), "ui-coin"); };
    if (solve) coin();
    engine::Image* lock =
        Picture(Box(o, "Candado", {-40, 5}, {110, 110}), "ui-lock", {0.2f, 0.2f, 0.25f, 0});
    lock->preserveAspect = true;
    lock->raycastTarget = false;
    if (!solve) coin();
    GameObject* precio = Box(o, "Precio", {60, -30}, {80, 60});
    precio->AddComponent<engine::Label>(price, 40)->color = kTinta;
    return b;
}

void BuildHintBar(GameObject& canvas, GameManager* gm) {
    GameObject* bar = Box(&canvas, "Pistas", {0, -862}, {1080, 150});
    gm->borrarLetras = MakeButton(bar, "Borrar", {-390, 0}, {230, 140}, "ui-button", kTarjeta);
    Picture(Box(&gm->borrarLetras->gameObject(), "Icono", {0, 0}, {90, 90}), "emoji-1f9f9");
    Bind(
        gm->borrarLetras, [gm] { gm->Borrar(); }, "GameManager", "Borrar");

    gm->pistaMostrarLetra = BuildHint(bar, "MostrarLetra", -130, "emoji-1f4a1", "2", false);
    Bind(
        gm->pistaMostrarLetra, [gm] { gm->MostrarLetra(); }, "GameManager", "MostrarLetra");
    gm->pistaQuitarLetra = BuildHint(bar, "QuitarLetra", 130, "emoji-2702", "1", false);
    Bind(
        gm->pistaQuitarLetra, [gm] { gm->QuitarLetra(); }, "GameManager", "QuitarLetra");
    gm->pistaResolver = BuildHint(bar, "Resolver", 390, "ui-check", "5", true);
    Bind(
        gm->pistaResolver, [gm] { gm->Resolver(); }, "GameManager", "Resolver");
}

void BuildResultPanels(GameObject& canvas, GameManager* gm) {
    GameObject* acierto = Stretch(&canvas, "PanelResultado");
    Picture(acierto, "ui-white", {0.15f, 0.75f, 0.35f, 0})->raycastTarget = false;
    gm->panelResultado = acierto;

    GameObject* fallo = Stretch(&canvas, "PanelFallo");
    Picture(fallo, "ui-white", {0.85f, 0.12f, 0.12f, 0})->raycastTarget = false;
    fallo->localScale = {0, 0, 0};
    gm->panelFallo = fallo;
}

void BuildTutorial(GameObject& canvas, GameManager* gm, Funciones* f) {
    GameObject* tutorial = Stretch(&canvas, "Tutorial");
    Picture(tutorial, "ui-white", {0, 0, 0, 0.7f});
    GameObject* card = Box(tutorial, "Tarjeta", {0, -300}, {940, 700});
    Picture(card, "ui-panel", kTarjeta);
    GameObject* titulo = Box(card, "Titulo", {0, 270}, {860, 90});
    auto* t = titulo->AddComponent<engine::Label>("Hints", 64);
    t->color = kTinta;
    t->bold = true;
    GameObject* cuerpo = Box(card, "Cuerpo", {0, 40}, {860, 340});
    cuerpo
        ->AddComponent<engine::Label>(
            "Stuck? Spend coins on a hint.\n"
            "Show a letter: 2 coins\nRemove a useless letter: 1 coin\nSolve the answer: 5 coins\n"
            "Every right answer earns a coin.",
            40)
        ->color = kTinta;
    engine::Button* ok = MakeButton(card, "Cerrar", {0, -250}, {360, 120}, "ui-button", kBoton);
    Text(&ok->gameObject(), "OK", 56, kBlanco, true);
    Bind(
        ok, [f, tutorial] { f->Disabled(tutorial); }, "Funciones", "Disabled", "Tutorial");
    tutorial->SetActive(false);
    gm->ptutorial = tutorial;
}

// The offers panel: slides in from below when asked for while an advert is
// offered, and carries the watch-advert button.
void BuildOffers(GameObject& canvas, GameManager* gm, Funciones* f) {
    GameObject* ofertas = Stretch(&canvas, "Ofertas");
    ofertas->anchoredPosition = {0, kOfertasFuera};
    Picture(ofertas, "ui-white", {0, 0, 0, 0.7f});
    GameObject* card = Box(ofertas, "Tarjeta", {0, 0}, {900, 760});
    Picture(card, "ui-panel", kTarjeta);
    GameObject* titulo = Box(card, "Titulo", {0, 280}, {820, 100});
    auto* t = titulo->AddComponent<engine::Label>("Free hint coins", 60);
    t->color = kTinta;
    t->bold = true;
    Picture(Box(card, "Moneda", {0, 120}, {160, 160}), "ui-coin");
    GameObject* texto = Box(card, "Texto", {0, -30}, {820, 100});
    texto->AddComponent<engine::Label>("Watch a short video and get 3 coins.", 40)->color = kTinta;

    auto* bonificado = ofertas->AddComponent<Bonificado>();
    engine::Button* ver =
        MakeButton(card, "VerAnuncio", {0, -170}, {460, 130}, "ui-button", kBoton);
    Text(&ver->gameObject(), "Watch", 56, kBlanco, true);
    Bind(
        ver, [bonificado] { bonificado->UserChoseToWatchAd(); }, "Bonificado",
        "UserChoseToWatchAd");
    bonificado->btnAd = ver;
    GameObject* cargando = Box(card, "Cargando", {0, -290}, {600, 70});
    cargando->AddComponent<engine::Label>("Loading video...", 36)->color = kTinta;
    cargando->SetActive(false);
    bonificado->txtAdLoading = cargando;
    // The top bar's coin label shows the new balance after a reward.
    bonificado->textoBalones = gm->txtPistasTop;

    engine::Button* cerrar = MakeButton(card, "Cerrar", {390, 330}, {90, 90}, "ui-circle", kTinta);
    Text(&cerrar->gameObject(), "X", 48, kBlanco, true);
    cerrar->AddListener([f, ofertas] { f->AnimarObjeto(ofertas); },
                        {"Funciones", "AnimarObjeto", "Ofertas"});
    cerrar->AddListener(
        [f] { f->AnimarMovimiento(static_cast<std::int32_t>(kOfertasFuera)); },
        {"Funciones", "AnimarMovimiento", std::to_string(static_cast<int>(kOfertasFuera))});
    cerrar->AddListener([f] { f->HacerAnimacionY(); }, {"Funciones", "HacerAnimacionY", ""});
    gm->pAnuncios = ofertas;
}

void BuildLoadingOverlay(GameObject& canvas, GameManager* gm) {
    GameObject* fade = Stretch(&canvas, "Fade");
    gm->fadeImage = Picture(fade, "ui-white", {0, 0, 0, 0});
    GameObject* barra = Box(fade, "Barra", {0, -700}, {800, 36});
    Picture(barra, "ui-bar", {1, 1, 1, 0.25f});
    auto* slider = barra->AddComponent<engine::Slider>();
    GameObject* relleno = Stretch(barra, "Relleno");
    Picture(relleno, "ui-bar", kBoton);
    slider->fillRect = relleno;
    gm->slider = slider;
    fade->SetActive(false);
}

}  // namespace

void BuildPuzzleScreen(GameObject& canvas) {
    Picture(Stretch(&canvas, "Fondo"), "ui-white", kFondo);

    GameObject* camara = Sound(canvas, "Main Camera", "click");
    GameObject* funciones = canvas.AddChild("Funciones");
    funciones->sizeDelta = {0, 0};
    auto* f = funciones->AddComponent<Funciones>();
    f->sonido = camara;
    f->sonidoLock = Sound(canvas, "SonidoLock", "lock");

    GameObject* controller = canvas.AddChild("GameManager");
    controller->sizeDelta = {0, 0};
    auto* gm = controller->AddComponent<GameManager>();
    gm->f = f;
    gm->sonido = camara;
    gm->sonidoAcierto = Sound(canvas, "SonidoAcierto", "correct");
    gm->sonidoFallo = Sound(canvas, "SonidoFallo", "wrong");

    BuildClueArea(canvas, gm);
    BuildBoard(canvas, gm);
    BuildHintBar(canvas, gm);
    BuildTopBar(canvas, gm);
    BuildOfferStrip(canvas, gm);
    BuildResultPanels(canvas, gm);
    BuildTutorial(canvas, gm, f);
    BuildOffers(canvas, gm, f);
    BuildLoadingOverlay(canvas, gm);
}

}  // namespace crossbar::scenes
