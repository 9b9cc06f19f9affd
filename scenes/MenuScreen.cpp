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
#include "game/ads/Banner.h"
#include "game/ads/Bonificado.h"
#include "game/content/Data.h"
#include "game/localization/LocalizedText.h"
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
// Text on the light buttons.
constexpr engine::Color kTinta{0.06f, 0.09f, 0.16f, 1};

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

// A label that shows the text of a language key once its screen starts.
engine::Label* Clave(GameObject* parent, const std::string& name, const std::string& key, int size,
                     Vec2 pos, Vec2 box) {
    engine::Label* label = Texto(parent, name, "", size, pos, box);
    label->gameObject().AddComponent<LocalizedText>(key);
    return label;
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
    int maximo;
    const char* imagen;
};
// The section maxima are the sums of each section's quiz counts.
constexpr SeccionAutorada kSecciones[] = {
    {"SECTION_CRESTS", 252, "crest-arsenal"}, {"SECTION_PLAYERS", 233, "4fotos"},
    {"SECTION_QUESTIONS", 20, "grey_panel"},  {"SECTION_NATIONAL_TEAMS", 108, "pantalon"},
    {"SECTION_MANAGERS_MIX", 54, "fichajes"}, {"SECTION_TEAMS", 28, "Equipo"},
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
    s.imagenesMix = pics({"Transfers", "fichajes"});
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
GameObject* Aviso(GameObject* canvas, const std::string& name, const std::string& tituloKey,
                  const std::string& textoKey) {
    GameObject* p = Lleno(canvas, name);
    Imagen(p, "ui-white", kOscuro);
    GameObject* caja = Objeto(p, "Caja", {0, 0}, {900, 700});
    Imagen(caja, "ui-panel", kPanel);
    Clave(caja, "Titulo", tituloKey, 64, {0, 220}, {820, 120})->bold = true;
    if (!textoKey.empty()) Clave(caja, "Texto", textoKey, 44, {0, 40}, {820, 240});
    p->SetActive(false);
    return p;
}

// A button captioned with the text of a language key (none for an empty key).
engine::Button* BotonTexto(GameObject* parent, const std::string& name, const std::string& key,
                           Vec2 pos, Vec2 size = {360, 130}) {
    GameObject* o = Objeto(parent, name, pos, size);
    engine::Button* b = Boton(o);
    if (!key.empty()) Clave(o, "Texto", key, 44, {0, 0}, size)->color = kTinta;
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
        Clave(candado, "TxtAciertos", "LOCK_TO_UNLOCK", 36, {0, -180}, {560, 80});
        GameObject* icono = Objeto(pagina, "Icono", {250, 330}, {120, 120});
        engine::Image* iconImg = Imagen(icono, "ui-star");
        iconImg->raycastTarget = false;
        engine::Label* sub = Texto(pagina, "Subtitulo", "", 52, {0, -320}, {1000, 100});
        sm->ImagenesDeLaSeccion.push_back(img);
        sm->IconoImagenesDeLaSeccion.push_back(iconImg);
        sm->txtSubtitulosSeccion.push_back(sub);
        sm->textosUnlock.push_back(unlock);
    }
    // The pager shows the title, points and bar of the level on show.
    auto* sc = pager->AddComponent<ScrollSnapRect>();
    sc->sonido = camara;
    sm->sc = sc;
    GameObject* marcas = Objeto(panel, "Marcas", {0, -420}, {9 * 60, 60});
    for (int i = 0; i < kPaginas; ++i)
        Imagen(Objeto(marcas, "Marca" + std::to_string(i + 1), {-240.0f + 60.0f * i, 0}, {40, 40}),
               "ui-dot")
            ->raycastTarget = false;
    sc->pageSelectionIcons = marcas;
    sc->unselectedPage = engine::PictureLibrary::Get("ui-dot");
    sc->selectedPage = engine::PictureLibrary::Get("ui-dot-selected");
    GameObject* anterior = Objeto(panel, "Anterior", {-460, 120}, {120, 120});
    Imagen(anterior, "ui-arrow-left");
    anterior->AddComponent<engine::Button>();
    GameObject* siguiente = Objeto(panel, "Siguiente", {460, 120}, {120, 120});
    Imagen(siguiente, "ui-arrow-right");
    siguiente->AddComponent<engine::Button>();
    sc->prevButton = anterior;
    sc->nextButton = siguiente;

    // The level on show: points with the complete mark, and its bar.
    sm->puntSeccion = Texto(panel, "PuntosNivel", "0/0", 60, {0, -520}, {400, 100});
    Imagen(Objeto(&sm->puntSeccion->gameObject(), "Completo", {-260, 0}, {90, 90}), "ui-star")
        ->raycastTarget = false;
    sm->barraDeProgreso = Barra(panel, "BarraNivel", {0, -620}, {800, 48}, 0);
    sc->txtTitulo = sm->titSeccion;
    sc->txtPuntos = sm->puntSeccion;
    sc->barraDeProgreso = sm->barraDeProgreso;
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
    volver->AddListener([sc] { sc->ReiniciarScrollSnap(); },
                        {"ScrollSnapRect", "ReiniciarScrollSnap", ""});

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
    sm->txtPistas->color = kTinta;
    GameObject* mas = Objeto(barra, "BotonMas", {430, 0}, {110, 110});
    Imagen(mas, "ui-plus");
    sm->botonMas = mas->AddComponent<engine::Button>();

    // The six section buttons, each with its lock cover above it.
    for (int k = 0; k < 6; ++k) {
        const SeccionAutorada& a = kSecciones[k];
        const float x = (k % 2 == 0) ? -260.0f : 260.0f;
        const float y = 470.0f - 340.0f * static_cast<float>(k / 2);
        GameObject* hueco = Objeto(lista, "Seccion" + std::to_string(k + 1), {x, y}, {480, 320});
        GameObject* boton = Lleno(hueco, "Boton");
        Imagen(boton, "ui-panel", kPanel);
        engine::Button* b = boton->AddComponent<engine::Button>();
        const int secc = k + 1;
        b->AddListener([sm, secc] { sm->CargarSeccion(secc); },
                       {"SeccionesManager", "CargarSeccion", std::to_string(secc)});
        Imagen(Objeto(boton, "Imagen", {0, 50}, {140, 140}), a.imagen)->raycastTarget = false;
        sm->txtNombresSeccion.push_back(
            Clave(boton, "Nombre", a.nombreKey, 44, {0, -50}, {440, 70}));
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
        Clave(cartel, "TxtAciertos", "LOCK_TO_UNLOCK", 30, {0, -105}, {420, 60});
    }

    // The emoji level, shown to players who voted to rate.
    const std::size_t emojis =
        InicioController::Instance ? InicioController::Instance->GetDatos().emojis.size() : 0;
    GameObject* nivelEmojis = Objeto(lista, "NivelEmojis", {0, -440}, {1000, 140});
    Imagen(nivelEmojis, "ui-panel", kPanel);
    engine::Button* be = nivelEmojis->AddComponent<engine::Button>();
    be->AddListener([sm] { sm->CargarEmojis(); }, {"SeccionesManager", "CargarEmojis", ""});
    Imagen(Objeto(nivelEmojis, "Imagen", {-400, 0}, {120, 120}), "Emojis")->raycastTarget = false;
    Clave(nivelEmojis, "Nombre", "SECTION_EMOJIS", 48, {-120, 25}, {400, 70});
    sm->txtpuntosEmoji =
        Texto(nivelEmojis, "Puntos", std::to_string(emojis), 36, {-120, -35}, {300, 50});
    Imagen(Objeto(&sm->txtpuntosEmoji->gameObject(), "Completo", {-170, 0}, {50, 50}), "ui-star",
           {1, 1, 1, 0.25f})
        ->raycastTarget = false;
    sm->barraEmojis = Barra(nivelEmojis, "Barra", {250, 0}, {380, 30}, static_cast<int>(emojis));
    nivelEmojis->SetActive(false);
    sm->nivelEmojis = nivelEmojis;

    // Bottom row: rating control, news, language and reset.
    GameObject* rate = Objeto(lista, "ConfigRate", {-390, 720}, {220, 110});
    engine::Button* br = Boton(rate);
    Imagen(Objeto(rate, "Estrella", {0, 0}, {90, 90}), "ui-star")->raycastTarget = false;
    br->AddListener([f] { f->JuegoVotado(1); }, {"Funciones", "JuegoVotado", "1"});
    br->AddListener([sm] { sm->UserRating(); }, {"SeccionesManager", "UserRating", ""});
    rate->SetActive(false);
    sm->configRate = rate;

    engine::Button* idioma = BotonTexto(lista, "Idioma", "LANGUAGE", {-130, 720}, {260, 110});
    idioma->AddListener([f] { f->CambiarIdioma(); }, {"Funciones", "CambiarIdioma", ""});
    idioma->AddListener([f] { f->IrEscena(0); }, {"Funciones", "IrEscena", "0"});

    engine::Button* noticias = BotonTexto(lista, "Noticias", "NEW", {130, 720}, {240, 110});
    GameObject* badge = Objeto(&noticias->gameObject(), "Novedad", {110, 55}, {50, 50});
    Imagen(badge, "ui-dot-selected", {1, 0.2f, 0.2f, 1})->raycastTarget = false;
    sm->novedad.push_back(badge);
    noticias->AddListener([sm] { sm->QuitarNovedad(); }, {"SeccionesManager", "QuitarNovedad", ""});
    noticias->AddListener([f, sm] {
        for (GameObject* b : sm->novedad)
            f->Disabled(b);
    });

    engine::Button* reset = BotonTexto(lista, "Resetear", "RESET", {390, 720}, {260, 110});
    reset->AddListener([f] { f->ResetearJuego(); }, {"Funciones", "ResetearJuego", ""});

    // The offer controls: the timer and the advert offer.
    GameObject* temporizador = Objeto(lista, "Temporizador", {450, 800}, {180, 40});
    sm->txtContador = Texto(temporizador, "TxtContador", "", 32, {0, 0}, {180, 40});
    temporizador->SetActive(false);
    sm->pTemporizador = temporizador;
    GameObject* anuncio = Aviso(root, "Anuncio", "OFFER_TITLE", "OFFER_TEXT");
    engine::Button* cerrarAnuncio =
        BotonTexto(anuncio->Child(0), "Cerrar", "OFFER_NO_THANKS", {0, -220});
    cerrarAnuncio->AddListener([f, anuncio] { f->Disabled(anuncio); },
                               {"Funciones", "Disabled", ""});
    sm->pAnuncio = anuncio;
    // Watching the advert from the menu grants its coins like anywhere else.
    auto* bonificado = manager->AddComponent<Bonificado>();
    engine::Button* ver = BotonTexto(anuncio->Child(0), "VerAnuncio", "OFFER_WATCH", {0, -90});
    ver->AddListener([bonificado] { bonificado->UserChoseToWatchAd(); },
                     {"Bonificado", "UserChoseToWatchAd", ""});
    bonificado->btnAd = ver;
    bonificado->textoBalones = sm->txtPistas;
    sm->botonMas->AddListener([anuncio] { anuncio->SetActive(true); });
    // The menu carries the banner advert, shown at the bottom of the screen.
    root->AddChild("Banner")->AddComponent<Banner>();

    // Prompts, over everything else.
    GameObject* completa = Aviso(root, "SeccionCompleta", "SECTION_COMPLETE", "");
    engine::Button* bonus = BotonTexto(completa->Child(0), "Cobrar", "", {0, -220});
    Texto(&bonus->gameObject(), "Texto", "+4", 56, {0, 0}, {360, 130})->color = kTinta;
    bonus->AddListener([sm] { sm->SeccionCompletada(); },
                       {"SeccionesManager", "SeccionCompletada", ""});
    sm->pSeccionCompleta = completa;

    GameObject* prompt = Aviso(root, "PanelRate", "RATE_TITLE", "RATE_TEXT");
    engine::Button* votar = BotonTexto(prompt->Child(0), "Votar", "RATE_NOW", {-200, -220});
    votar->AddListener([f] { f->JuegoVotado(1); }, {"Funciones", "JuegoVotado", "1"});
    votar->AddListener([sm] { sm->UserRating(); }, {"SeccionesManager", "UserRating", ""});
    engine::Button* luego = BotonTexto(prompt->Child(0), "Luego", "RATE_LATER", {200, -220});
    luego->AddListener([f] { f->JuegoVotado(2); }, {"Funciones", "JuegoVotado", "2"});
    luego->AddListener([f, prompt] { f->Disabled(prompt); }, {"Funciones", "Disabled", ""});
    sm->panelRate = prompt;

    GameObject* update = Aviso(root, "PanelUpdate", "UPDATE_TITLE", "UPDATE_TEXT");
    engine::Button* ok = BotonTexto(update->Child(0), "Cerrar", "OK", {0, -220});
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
