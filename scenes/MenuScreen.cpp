#include "scenes/MenuScreen.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/content/Data.h"
#include "game/content/Lookup.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/Funciones.h"
#include "game/screens/InicioController.h"
#include "game/screens/SeccionesManager.h"
#include "game/widgets/ProgressBar.h"
#include "game/widgets/ScrollSnapRect.h"

namespace crossbar::scenes {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr engine::Color kFondo{0.05f, 0.30f, 0.16f, 1};
constexpr engine::Color kPanel{0.08f, 0.40f, 0.22f, 1};
constexpr engine::Color kOscuro{0, 0, 0, 0.6f};

// The text of a language key, or `fallback` while no table holds it.
std::string Texto(const std::string& key, const std::string& fallback) {
    std::string value = LocalizationManager::Lookup(key);
    return value == kMissingText ? fallback : value;
}

GameObject* Objeto(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* o = parent->AddChild(name);
    o->anchoredPosition = pos;
    o->sizeDelta = size;
    return o;
}

// Fills the parent's rectangle.
GameObject* Lleno(GameObject* parent, const std::string& name) {
    GameObject* o = parent->AddChild(name);
    o->anchorMin = {0, 0};
    o->anchorMax = {1, 1};
    o->sizeDelta = {0, 0};
    return o;
}

engine::Image* Imagen(GameObject* o, const std::string& picture,
                      engine::Color color = engine::Color::White()) {
    auto* img = o->AddComponent<engine::Image>();
    img->picture = engine::PictureLibrary::Get(picture);
    img->color = color;
    return img;
}

engine::Label* Texto(GameObject* parent, const std::string& name, const std::string& text, int size,
                     Vec2 pos, Vec2 box) {
    return Objeto(parent, name, pos, box)->AddComponent<engine::Label>(text, size);
}

engine::Button* Boton(GameObject* o) {
    if (!o->GetComponent<engine::Image>()) Imagen(o, "ui-button");
    return o->AddComponent<engine::Button>();
}

ProgressBar* Barra(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int max) {
    GameObject* o = Objeto(parent, name, pos, size);
    Imagen(o, "ui-bar", {0, 0, 0, 0.35f})->raycastTarget = false;
    GameObject* fill = Lleno(o, "Relleno");
    engine::Image* mask = Imagen(fill, "ui-bar", {1.0f, 0.82f, 0, 1});
    mask->filled = true;
    mask->raycastTarget = false;
    mask->SetFillAmount(0);
    auto* bar = o->AddComponent<ProgressBar>();
    bar->max = max;
    bar->mask = mask;
    return bar;
}

struct SeccionAutorada {
    const char* nombreKey;
    const char* nombre;
    int maximo;
    const char* imagen;
};
// The section maxima are the sums of each section's quiz counts.
constexpr SeccionAutorada kSecciones[] = {
    {"SECTION_CRESTS", "Crests", 252, "crest-arsenal"},
    {"SECTION_PLAYERS", "Players", 233, "4fotos"},
    {"SECTION_QUESTIONS", "Questions", 20, "grey_panel"},
    {"SECTION_NATIONAL_TEAMS", "National teams", 108, "pantalon"},
    {"SECTION_MANAGERS_MIX", "Managers & mix", 54, "fichajes"},
    {"SECTION_TEAMS", "Teams", 28, "Equipo"},
};
constexpr int kGranMaximo = 695;
constexpr int kPaginas = 9;

void AutorSeccion(Seccion& s) {
    auto pics = [](std::initializer_list<const char*> names) {
        std::vector<engine::PictureRef> out;
        for (const char* n : names)
            out.push_back(engine::PictureLibrary::Get(n));
        return out;
    };
    s.imagenesLogos =
        pics({"crest-arsenal", "crest-manchester-united", "crest-barcelona", "crest-juventus",
              "crest-bayern", "crest-milan", "crest-ajax", "crest-psg", "crest-inter"});
    s.imagenesJugadores =
        pics({"Transfers", "4fotos", "card-legends", "card-strikers", "card-midfielders",
              "card-defenders", "card-keepers", "card-stars"});
    s.imagenesPreguntas = pics({"grey_panel", "ui-bulb"});
    s.imagenesSelecciones =
        pics({"flag-es", "pantalon", "flag-br", "shirt", "copaAmerica", "flag-ar"});
    s.imagenesMix = pics({"Transfers", "fichajes", ""});
    s.imagenesEquipos = pics({"Equipo"});
    s.subtitulosLogos = {"LEVEL_1", "LEVEL_2", "LEVEL_3", "LEVEL_4", "LEVEL_5",
                         "LEVEL_6", "LEVEL_7", "LEVEL_8", "LEVEL_9"};
    s.subtitulosJugadores = {"SUB_CAREERS", "SUB_FOUR_PICTURES", "LEVEL_3", "LEVEL_4",
                             "LEVEL_5",     "LEVEL_6",           "LEVEL_7", "LEVEL_8"};
    s.subtitulosPreguntas = {"LEVEL_1", "LEVEL_2"};
    s.subtitulosSelecciones = {"SUB_FLAGS", "SUB_KITS",         "SUB_WORLD_CUP",
                               "SUB_KITS",  "SUB_COPA_AMERICA", "SUB_KITS"};
    s.subtitulosMix = {"SUB_MANAGERS", "SUB_MIX"};
    s.subtitulosEquipos = {"SUB_LINEUPS"};
}

// A panel over the menu with a title, a text and its buttons; hidden.
GameObject* Aviso(GameObject* canvas, const std::string& name, const std::string& titulo,
                  const std::string& texto) {
    GameObject* p = Lleno(canvas, name);
    Imagen(p, "ui-white", kOscuro);
    GameObject* caja = Objeto(p, "Caja", {0, 0}, {900, 700});
    Imagen(caja, "ui-panel", kPanel);
    Texto(caja, "Titulo", titulo, 64, {0, 220}, {820, 120})->bold = true;
    Texto(caja, "Texto", texto, 44, {0, 40}, {820, 240});
    p->SetActive(false);
    return p;
}

engine::Button* BotonTexto(GameObject* parent, const std::string& name, const std::string& text,
                           Vec2 pos, Vec2 size = {360, 130}) {
    GameObject* o = Objeto(parent, name, pos, size);
    engine::Button* b = Boton(o);
    Texto(o, "Texto", text, 44, {0, 0}, size);
    return b;
}

}  // namespace

void BuildMenuScreen(GameObject& canvas) {
    GameObject* root = &canvas;
    Imagen(Lleno(root, "Fondo"), "ui-white", kFondo);

    GameObject* camara = root->AddChild("Camara");
    camara->AddComponent<engine::AudioSource>("click");
    GameObject* sonidoLock = root->AddChild("SonidoLock");
    sonidoLock->AddComponent<engine::AudioSource>("lock");
    GameObject* manager = root->AddChild("SeccionesManager");
    auto* f = manager->AddComponent<Funciones>();
    f->sonido = camara;
    f->sonidoLock = sonidoLock;
    auto* sm = manager->AddComponent<SeccionesManager>();
    sm->f = f;
    AutorSeccion(sm->seccion);

    // The open section's panel rests to the right, under the section list.
    GameObject* panel = Lleno(root, "SeccionElegida");
    panel->anchoredPosition = {850, 0};
    Imagen(panel, "ui-white", kFondo);
    sm->seccionElegida = panel;
    sm->pSecciones = panel;
    sm->titSeccion = Texto(panel, "Titulo", "", 72, {0, 760}, {1000, 120});
    sm->titSeccion->bold = true;

    GameObject* pager = Objeto(panel, "Paginas", {0, 120}, {1080, 1000});
    pager->clipsChildren = true;
    auto* scrollView = pager->AddComponent<engine::ScrollView>();
    scrollView->horizontal = true;
    scrollView->vertical = false;
    scrollView->inertia = false;
    scrollView->movementType = engine::MovementType::Unrestricted;
    GameObject* contenido = Objeto(pager, "Contenido", {0, 0}, {1080 * kPaginas, 1000});
    scrollView->content = contenido;
    for (int i = 0; i < kPaginas; ++i) {
        GameObject* pagina = Objeto(contenido, "Pagina" + std::to_string(i + 1),
                                    {static_cast<float>(1080 * i), 0}, {1080, 1000});
        GameObject* nivel = Objeto(pagina, "Nivel", {0, 80}, {620, 620});
        engine::Image* img = Imagen(nivel, "");
        img->preserveAspect = true;
        engine::Button* b = nivel->AddComponent<engine::Button>();
        const int n = i + 1;
        b->AddListener([sm, n] { sm->CargarNivel(n); },
                       {"SeccionesManager", "CargarNivel", std::to_string(n)});
        // The first page is open as authored; the others follow the total.
        b->interactable = i == 0;
        GameObject* candado = Lleno(nivel, "Candado");
        Imagen(candado, "ui-white", kOscuro);
        candado->localScale = i == 0 ? engine::Vec3{0, 0, 0} : engine::Vec3{1, 1, 0};
        Imagen(Objeto(candado, "Icono", {0, 80}, {160, 160}), "ui-lock")->raycastTarget = false;
        engine::Label* unlock = Texto(candado, "TxtUnlock", "0", 64, {0, -100}, {560, 100});
        unlock->bold = true;
        Texto(candado, "TxtAciertos", Texto("LOCK_TO_UNLOCK", "quizzes to unlock"), 36, {0, -180},
              {560, 80});
        GameObject* icono = Objeto(pagina, "Icono", {250, 330}, {120, 120});
        engine::Image* iconImg = Imagen(icono, "ui-star");
        iconImg->raycastTarget = false;
        engine::Label* sub = Texto(pagina, "Subtitulo", "", 52, {0, -320}, {1000, 100});
        sm->ImagenesDeLaSeccion.push_back(img);
        sm->IconoImagenesDeLaSeccion.push_back(iconImg);
        sm->txtSubtitulosSeccion.push_back(sub);
        sm->textosUnlock.push_back(unlock);
    }
    auto* pagerBehaviour = pager->AddComponent<ScrollSnapRect>();
    sm->sc = pagerBehaviour;

    // The level on show: points with the complete mark, and its bar.
    sm->puntSeccion = Texto(panel, "PuntosNivel", "0/0", 60, {0, -520}, {400, 100});
    Imagen(Objeto(&sm->puntSeccion->gameObject(), "Completo", {-260, 0}, {90, 90}), "ui-star")
        ->raycastTarget = false;
    sm->barraDeProgreso = Barra(panel, "BarraNivel", {0, -620}, {800, 48}, 0);
    engine::Button* volver = BotonTexto(panel, "Volver", "", {-430, 840}, {140, 140});
    volver->gameObject().GetComponent<engine::Image>()->picture =
        engine::PictureLibrary::Get("ui-arrow-left");
    sm->btnMenu = volver;

    // The section list, on top of the section panel while it rests.
    GameObject* lista = Lleno(root, "SeccionMenu");
    lista->anchoredPosition = {0, -35};
    Imagen(lista, "ui-white", kFondo);
    sm->seccionMenu = lista;
    sm->pLevels = lista;
    // The back control brings the list back the way the Back key does.
    volver->AddListener(
        [sm, f, panel, lista] {
            sm->SetVolverMenu(false);
            f->AnimarObjeto(panel);
            f->AnimarMovimiento(850);
            f->HacerAnimacionX(false);
            f->AnimarObjeto(lista);
            f->AnimarMovimiento(-35);
            f->HacerAnimacionY();
        },
        {"SeccionesManager", "SetVolverMenu", "false"});

    // Top bar: total points and the hint coins.
    GameObject* barra = Objeto(lista, "BarraSuperior", {0, 860}, {1080, 160});
    Imagen(barra, "ui-white", {0, 0, 0, 0.25f});
    GameObject* total = Objeto(barra, "Total", {-300, 0}, {420, 120});
    Imagen(total, "ui-panel", kPanel);
    Imagen(Objeto(total, "Estrella", {-160, 0}, {90, 90}), "ui-star")->raycastTarget = false;
    sm->txtPuntosTotales =
        Texto(total, "TxtPuntosTotales", std::to_string(kGranMaximo), 48, {40, 0}, {320, 100});
    GameObject* pistas = Objeto(barra, "Pistas", {220, 0}, {300, 120});
    sm->btnPistas = Boton(pistas);
    Imagen(Objeto(pistas, "Moneda", {-100, 0}, {90, 90}), "ui-coin")->raycastTarget = false;
    sm->txtPistas = Texto(pistas, "TxtPistas", "/15", 48, {40, 0}, {220, 100});
    GameObject* mas = Objeto(barra, "BotonMas", {430, 0}, {110, 110});
    Imagen(mas, "ui-plus");
    sm->botonMas = mas->AddComponent<engine::Button>();

    // The six section buttons, each with its lock cover above it.
    for (int k = 0; k < 6; ++k) {
        const SeccionAutorada& a = kSecciones[k];
        const float x = (k % 2 == 0) ? -260.0f : 260.0f;
        const float y = 480.0f - 360.0f * static_cast<float>(k / 2);
        GameObject* hueco = Objeto(lista, "Seccion" + std::to_string(k + 1), {x, y}, {480, 330});
        GameObject* boton = Lleno(hueco, "Boton");
        Imagen(boton, "ui-panel", kPanel);
        engine::Button* b = boton->AddComponent<engine::Button>();
        const int secc = k + 1;
        b->AddListener([sm, secc] { sm->CargarSeccion(secc); },
                       {"SeccionesManager", "CargarSeccion", std::to_string(secc)});
        Imagen(Objeto(boton, "Imagen", {0, 50}, {140, 140}), a.imagen)->raycastTarget = false;
        sm->txtNombresSeccion.push_back(
            Texto(boton, "Nombre", Texto(a.nombreKey, a.nombre), 44, {0, -50}, {440, 70}));
        engine::Label* puntos =
            Texto(boton, "Puntos", std::to_string(a.maximo), 36, {40, -105}, {300, 50});
        // The complete mark shows faintly until the section is complete.
        Imagen(Objeto(&puntos->gameObject(), "Completo", {-170, 0}, {50, 50}), "ui-star",
               {1, 1, 1, 0.25f})
            ->raycastTarget = false;
        sm->txtPuntos.push_back(puntos);
        sm->BarrasProgreso.push_back(Barra(boton, "Barra", {0, -145}, {400, 24}, a.maximo));
        if (k == 0) continue;
        GameObject* cubierta = Lleno(hueco, "Bloqueo");
        Imagen(cubierta, "ui-panel", {0.1f, 0.1f, 0.1f, 0.85f});
        GameObject* cartel = Objeto(cubierta, "Cartel", {0, 0}, {440, 300});
        Imagen(Objeto(cartel, "Candado", {0, 70}, {110, 110}), "ui-lock")->raycastTarget = false;
        sm->PanelesLock.push_back(Texto(cartel, "TxtLock", std::to_string(kSectionLocks[k - 1]), 56,
                                        {0, -40}, {400, 80}));
        Texto(cartel, "TxtAciertos", Texto("LOCK_TO_UNLOCK", "quizzes to unlock"), 30, {0, -105},
              {420, 60});
    }

    // The emoji level, shown to players who voted to rate.
    const std::size_t emojis =
        InicioController::Instance ? InicioController::Instance->GetDatos().emojis.size() : 0;
    GameObject* nivelEmojis = Objeto(lista, "NivelEmojis", {0, -620}, {1000, 160});
    Imagen(nivelEmojis, "ui-panel", kPanel);
    engine::Button* be = nivelEmojis->AddComponent<engine::Button>();
    be->AddListener([sm] { sm->CargarEmojis(); }, {"SeccionesManager", "CargarEmojis", ""});
    Imagen(Objeto(nivelEmojis, "Imagen", {-400, 0}, {120, 120}), "Emojis")->raycastTarget = false;
    Texto(nivelEmojis, "Nombre", Texto("SECTION_EMOJIS", "Emojis"), 48, {-120, 25}, {400, 70});
    sm->txtpuntosEmoji =
        Texto(nivelEmojis, "Puntos", std::to_string(emojis), 36, {-120, -35}, {300, 50});
    Imagen(Objeto(&sm->txtpuntosEmoji->gameObject(), "Completo", {-170, 0}, {50, 50}), "ui-star",
           {1, 1, 1, 0.25f})
        ->raycastTarget = false;
    sm->barraEmojis = Barra(nivelEmojis, "Barra", {250, 0}, {380, 30}, static_cast<int>(emojis));
    nivelEmojis->SetActive(false);
    sm->nivelEmojis = nivelEmojis;

    // Bottom row: rating control, news, language and reset.
    GameObject* rate = Objeto(lista, "ConfigRate", {-390, -800}, {220, 130});
    engine::Button* br = Boton(rate);
    Imagen(Objeto(rate, "Estrella", {0, 0}, {90, 90}), "ui-star")->raycastTarget = false;
    br->AddListener([f] { f->JuegoVotado(1); }, {"Funciones", "JuegoVotado", "1"});
    br->AddListener([sm] { sm->UserRating(); }, {"SeccionesManager", "UserRating", ""});
    rate->SetActive(false);
    sm->configRate = rate;

    engine::Button* idioma =
        BotonTexto(lista, "Idioma", Texto("LANGUAGE", "Language"), {-130, -800}, {260, 130});
    idioma->AddListener([f] { f->CambiarIdioma(); }, {"Funciones", "CambiarIdioma", ""});
    idioma->AddListener([f] { f->IrEscena(0); }, {"Funciones", "IrEscena", "0"});

    engine::Button* noticias =
        BotonTexto(lista, "Noticias", Texto("NEW", "New!"), {130, -800}, {240, 130});
    GameObject* badge = Objeto(&noticias->gameObject(), "Novedad", {110, 55}, {50, 50});
    Imagen(badge, "ui-dot-selected", {1, 0.2f, 0.2f, 1})->raycastTarget = false;
    sm->novedad.push_back(badge);
    noticias->AddListener([sm] { sm->QuitarNovedad(); }, {"SeccionesManager", "QuitarNovedad", ""});
    noticias->AddListener([f, sm] {
        for (GameObject* b : sm->novedad)
            f->Disabled(b);
    });

    engine::Button* reset =
        BotonTexto(lista, "Resetear", Texto("RESET", "Reset progress"), {390, -800}, {260, 130});
    reset->AddListener([f] { f->ResetearJuego(); }, {"Funciones", "ResetearJuego", ""});

    // The offer controls: the timer and the advert offer.
    GameObject* temporizador = Objeto(lista, "Temporizador", {430, 760}, {180, 60});
    sm->txtContador = Texto(temporizador, "TxtContador", "", 36, {0, 0}, {180, 60});
    temporizador->SetActive(false);
    sm->pTemporizador = temporizador;
    GameObject* anuncio = Aviso(root, "Anuncio", Texto("OFFER_TITLE", "Free coins!"),
                                Texto("OFFER_TEXT", "Watch a short video and get 3 hint coins."));
    engine::Button* cerrarAnuncio =
        BotonTexto(anuncio->Child(0), "Cerrar", Texto("OFFER_NO_THANKS", "No, thanks"), {0, -220});
    cerrarAnuncio->AddListener([f, anuncio] { f->Disabled(anuncio); },
                               {"Funciones", "Disabled", ""});
    sm->pAnuncio = anuncio;
    sm->botonMas->AddListener([anuncio] { anuncio->SetActive(true); });

    // Prompts, over everything else.
    GameObject* completa =
        Aviso(root, "SeccionCompleta", Texto("SECTION_COMPLETE", "Section complete! +4 coins"), "");
    engine::Button* bonus = BotonTexto(completa->Child(0), "Cobrar", "+4", {0, -220});
    bonus->AddListener([sm] { sm->SeccionCompletada(); },
                       {"SeccionesManager", "SeccionCompletada", ""});
    sm->pSeccionCompleta = completa;

    GameObject* prompt = Aviso(root, "PanelRate", Texto("RATE_TITLE", "Enjoying Crossbar?"),
                               Texto("RATE_TEXT", "Rate the game and help us make it better."));
    engine::Button* votar =
        BotonTexto(prompt->Child(0), "Votar", Texto("RATE_NOW", "Rate"), {-200, -220});
    votar->AddListener([f] { f->JuegoVotado(1); }, {"Funciones", "JuegoVotado", "1"});
    votar->AddListener([sm] { sm->UserRating(); }, {"SeccionesManager", "UserRating", ""});
    engine::Button* luego =
        BotonTexto(prompt->Child(0), "Luego", Texto("RATE_LATER", "Later"), {200, -220});
    luego->AddListener([f] { f->JuegoVotado(2); }, {"Funciones", "JuegoVotado", "2"});
    luego->AddListener([f, prompt] { f->Disabled(prompt); }, {"Funciones", "Disabled", ""});
    sm->panelRate = prompt;

    GameObject* update =
        Aviso(root, "PanelUpdate", Texto("UPDATE_TITLE", "Welcome back!"),
              Texto("UPDATE_TEXT", "Crossbar has been updated. Your answers and coins are safe."));
    engine::Button* ok = BotonTexto(update->Child(0), "Cerrar", Texto("OK", "OK"), {0, -220});
    ok->AddListener([f, update] { f->Disabled(update); }, {"Funciones", "Disabled", ""});
    sm->panelUpdate = update;

    // The loading overlay and its bar, above everything.
    GameObject* fade = Lleno(root, "Fade");
    sm->fadeInImage = Imagen(fade, "ui-white", {0, 0, 0, 0});
    GameObject* sliderObj = Objeto(fade, "Slider", {0, -700}, {800, 40});
    Imagen(sliderObj, "ui-bar", {1, 1, 1, 0.3f});
    sm->slider = sliderObj->AddComponent<engine::Slider>();
    GameObject* sliderFill = sliderObj->AddChild("Relleno");
    Imagen(sliderFill, "ui-bar", {1.0f, 0.82f, 0, 1});
    sm->slider->fillRect = sliderFill;
    fade->SetActive(false);
}

}  // namespace crossbar::scenes
