#include "scenes/MenuScreen.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/ads/Banner.h"
#include "game/ads/Bonificado.h"
#include "game/content/Data.h"
#include "game/content/Seccion.h"
#include "game/daily/TarjetaDiario.h"
#include "game/screens/CartelBloqueo.h"
#include "game/screens/Funciones.h"
#include "game/screens/InicioController.h"
#include "game/screens/SeccionesManager.h"
#include "game/settings/Ajustes.h"
#include "game/stats/Estadisticas.h"
#include "game/widgets/ProgressBar.h"
#include "game/widgets/ScrollSnapRect.h"
#include "scenes/Build.h"
#include "scenes/Style.h"
#include "scenes/panels/QuestionPanel.h"

namespace crossbar::scenes {
namespace {

using engine::GameObject;
using engine::Vec2;

using namespace style;

ProgressBar* Barra(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int max) {
    GameObject* o = Place(parent, name, pos, size);
    Paint(o, "ui-bar", kTrack)->raycastTarget = false;
    GameObject* fill = Fill(o, "Relleno");
    engine::Image* mask = Paint(fill, "ui-bar", kGold);
    mask->filled = true;
    mask->raycastTarget = false;
    mask->SetFillAmount(0);
    auto* bar = o->AddComponent<ProgressBar>();
    bar->max = max;
    bar->mask = mask;
    return bar;
}

// Makes the section's authored level pictures and subtitles those of the
// section table.
void AutorSeccion(Seccion& s) {
    for (const SeccionRow& row : Seccion::Tabla()) {
        std::vector<engine::PictureRef>& imagenes = s.*row.imagenes;
        imagenes.clear();
        for (std::string_view nombre : row.imagenesNiveles)
            imagenes.push_back(engine::PictureLibrary::Get(std::string(nombre)));
        s.*row.subtitulos = row.subtitulosNiveles;
    }
}

// As many pages as the section with the most levels has.
int Paginas() {
    std::size_t paginas = 0;
    for (const SeccionRow& row : Seccion::Tabla())
        paginas = std::max(paginas, row.aciertos->size());
    return static_cast<int>(paginas);
}

// A lock's sign under `at`: what opens it, in gold, and how many correct
// answers are still missing below it.
CartelBloqueo* Cartel(GameObject* parent, engine::Label* numero, SeccionesManager* sm, Vec2 at,
                      float width, int size, int smallSize) {
    GameObject* o = Place(parent, "Letrero", at, {width, 140});
    auto* cartel = o->AddComponent<CartelBloqueo>();
    cartel->numero = numero;
    cartel->sm = sm;
    cartel->txtDesbloqueo =
        Write(o, "TxtDesbloqueo", "", size, {0, 25}, {o->sizeDelta.x, 70}, kGold);
    cartel->txtDesbloqueo->bold = true;
    cartel->txtFaltan = Write(o, "TxtFaltan", "", smallSize, {0, -40}, {o->sizeDelta.x, 56}, kPale);
    return cartel;
}

// A lock cover takes the tap on what it covers and says why nothing opens.
void Explica(GameObject* cubierta, CartelBloqueo* cartel) {
    CROSSBAR_BIND(cubierta->AddComponent<engine::Button>(), cartel, Explicar);
}

// A panel over the menu with a title, a text and its buttons; hidden.
GameObject* Aviso(GameObject* canvas, const std::string& name, const std::string& tituloKey,
                  const std::string& textoKey) {
    const ModalCard modal = AddModalCard(canvas, name, {0, 0}, {900, 700}, kDim);
    GameObject* p = modal.panel;
    GameObject* caja = modal.card;
    Localize(Write(caja, "Titulo", "", kTitleSize, {0, 220}, {820, 120}, kInk), tituloKey)->bold =
        true;
    if (!textoKey.empty())
        Localize(Write(caja, "Texto", "", kBodySize + 4, {0, 70}, {820, 180}, kInkSoft), textoKey);
    p->SetActive(false);
    return p;
}

// A button captioned with the text of a language key (none for an empty key):
// light, or in the action colour with white text for the one that goes on.
engine::Button* BotonTexto(GameObject* parent, const std::string& name, const std::string& key,
                           Vec2 pos, Vec2 size = {360, 130}, bool principal = false) {
    engine::Button* b =
        AddButton(parent, name, pos, size, "ui-button", principal ? kAction : kWhite);
    if (!key.empty()) {
        Localize(Write(&b->gameObject(), "Texto", "", kButtonTextSize - 2, {0, 0},
                       {size.x - 30, size.y - 20}, principal ? kWhite : kInk),
                 key)
            ->bold = true;
    }
    return b;
}

// A light button that leads to what cannot be undone: its caption in red.
void Peligro(engine::Button* b) {
    if (auto* texto = b->gameObject().GetComponentInChildren<engine::Label>(true))
        texto->color = kDanger;
}

// A round close button at the top right of a card.
engine::Button* Cierre(GameObject* card, Vec2 cardSize) {
    engine::Button* b = AddButton(card, "Cerrar", {cardSize.x / 2 - 70, cardSize.y / 2 - 70},
                                  {100, 100}, "ui-circle", kInk);
    Paint(Place(&b->gameObject(), "Icono", {0, 0}, {60, 60}), "ui-close")->raycastTarget = false;
    return b;
}

// A modal card: a dimmed ground over the whole screen, a card with its title
// along the top and a close button in its corner. The panel starts hidden.
struct Tarjeta {
    GameObject* panel;
    GameObject* caja;
    engine::Button* cierre;
};

Tarjeta BuildTarjeta(GameObject* root, const std::string& nombre, const char* clave, Vec2 centro,
                     Vec2 size) {
    const ModalCard modal = AddModalCard(root, nombre, centro, size, kDim);
    GameObject* panel = modal.panel;
    GameObject* caja = modal.card;
    Localize(Write(caja, "Titulo", "", kTitleSize, {0, size.y / 2 - 100}, {700, 110}, kInk), clave)
        ->bold = true;
    panel->SetActive(false);
    return {panel, caja, Cierre(caja, size)};
}

// The backup card over the settings: its title, the file's name on a light
// plate, the outcome, and the button that goes on (Ajustes fills them in).
void BuildBackup(GameObject* root, Ajustes* ajustes) {
    const Vec2 size{940, 760};
    const ModalCard modal = AddModalCard(root, "Copia", {0, 60}, size, kDim);
    GameObject* caja = modal.card;
    CROSSBAR_BIND(Cierre(caja, size), ajustes, CerrarCopia);
    ajustes->txtCopiaTitulo =
        Write(caja, "Titulo", "", kTitleSize - 8, {-30, 270}, {660, 110}, kInk);
    ajustes->txtCopiaTitulo->bold = true;
    ajustes->txtCopiaMensaje =
        Write(caja, "Mensaje", "", kBodySize, {0, 120}, {840, 200}, kInkSoft);
    GameObject* campo = Place(caja, "Archivo", {0, -50}, {840, 110});
    Paint(campo, "ui-button", kTrack)->raycastTarget = false;
    ajustes->campoArchivo = campo;
    ajustes->txtArchivo = Write(campo, "Texto", "", kBodySize - 6, {0, 0}, {800, 90}, kInk);
    ajustes->btnConfirmarCopia = BotonTexto(caja, "Confirmar", "", {0, -240}, {600, 130}, true);
    ajustes->txtConfirmarCopia = Write(&ajustes->btnConfirmarCopia->gameObject(), "Texto", "",
                                       kButtonTextSize - 2, {0, 0}, {570, 110}, kWhite);
    ajustes->txtConfirmarCopia->bold = true;
    CROSSBAR_BIND(ajustes->btnConfirmarCopia, ajustes, ConfirmarCopia);
    ajustes->panelCopia = modal.panel;
    modal.panel->SetActive(false);
}

// The settings: the sound, the language, the reset with its question, the
// backup and its restore, the privacy text and the About panel.
void BuildSettings(GameObject* root, Funciones* f, Ajustes* ajustes) {
    ajustes->f = f;
    const Tarjeta tarjeta = BuildTarjeta(root, "Ajustes", "SETTINGS", {0, -115}, {940, 1500});
    GameObject* caja = tarjeta.caja;
    CROSSBAR_BIND(tarjeta.cierre, ajustes, Cerrar);

    // The switches: a name on the left, on the right the state in words on
    // a button coloured by it.
    ajustes->colorEncendido = kAction;
    ajustes->colorApagado = kSwitchOff;
    ajustes->tintaEncendido = kWhite;
    ajustes->tintaApagado = kInk;
    auto interruptor = [caja](const char* nombre, const char* clave, float y, engine::Label*& texto,
                              engine::Image*& fondo) {
        Localize(Write(caja, nombre, "", kBodySize + 6, {-190, y}, {440, 110}, kInk), clave)
            ->align = engine::TextAlign::Left;
        engine::Button* b = AddButton(caja, std::string("Cambiar") + nombre, {230, y}, {340, 130},
                                      "ui-button", kAction);
        fondo = b->gameObject().GetComponent<engine::Image>();
        texto = Write(&b->gameObject(), "Texto", "", kButtonTextSize, {35, 0}, {250, 110}, kWhite);
        texto->bold = true;
        return b;
    };
    engine::Button* sonido =
        interruptor("Sonido", "SOUND_EFFECTS", 495, ajustes->txtSonido, ajustes->imgSonido);
    ajustes->iconoSonido = Paint(Place(&sonido->gameObject(), "Icono", {-120, 0}, {70, 70}), "");
    ajustes->iconoSonido->raycastTarget = false;
    CROSSBAR_BIND(sonido, ajustes, CambiarSonido);
    engine::Button* anuncios = interruptor("Anuncios", "PERSONALISED_ADS", 355,
                                           ajustes->txtAnuncios, ajustes->imgAnuncios);
    Paint(Place(&anuncios->gameObject(), "Icono", {-120, 0}, {70, 70}), "emoji-1f3af")
        ->raycastTarget = false;
    CROSSBAR_BIND(anuncios, ajustes, CambiarAnuncios);

    // The rows of buttons below, one under the other.
    float y = 205;
    auto fila = [caja, &y](const char* nombre, const char* clave) {
        engine::Button* b = BotonTexto(caja, nombre, clave, {0, y}, {760, 130});
        y -= 155;
        return b;
    };
    CROSSBAR_BIND(fila("Idioma", "LANGUAGE"), ajustes, CambiarIdioma);
    engine::Button* resetear = fila("Resetear", "RESET");
    Peligro(resetear);
    CROSSBAR_BIND(resetear, ajustes, PreguntarReset);
    CROSSBAR_BIND(fila("Copia", "BACKUP"), ajustes, HacerCopia);
    CROSSBAR_BIND(fila("Restaurar", "RESTORE"), ajustes, RestaurarCopia);
    CROSSBAR_BIND(fila("Privacidad", "PRIVACY_POLICY"), ajustes, Privacidad);
    CROSSBAR_BIND(fila("Acerca", "ABOUT"), ajustes, MostrarAcerca);
    // At the card's foot: how safely this device keeps the progress.
    ajustes->txtGuardado =
        Write(caja, "Guardado", "", kBodySize - 6, {0, -680}, {860, 70}, kInkSoft);
    ajustes->panelAjustes = tarjeta.panel;

    // About: the version and the licences.
    const Tarjeta acerca = BuildTarjeta(root, "Acerca", "ABOUT", {0, 80}, {980, 1000});
    GameObject* aCaja = acerca.caja;
    CROSSBAR_BIND(acerca.cierre, ajustes, CerrarAcerca);
    ajustes->txtVersion = Write(aCaja, "Version", "", 48, {0, 285}, {860, 80}, kInk);
    ajustes->txtVersion->bold = true;
    Localize(Write(aCaja, "Creditos", "", kBodySize - 4, {0, 195}, {860, 80}, kInkSoft),
             "ABOUT_LICENCES");
    engine::Label* licencias =
        Write(aCaja, "Licencias", Ajustes::Licencias(), 32, {0, -170}, {880, 620}, kInk);
    licencias->align = engine::TextAlign::TopLeft;
    ajustes->txtLicencias = licencias;
    ajustes->panelAcerca = acerca.panel;
    BuildBackup(root, ajustes);
}

// The statistics: each row of the counts a name and its value, in two columns.
void BuildStatistics(GameObject* root, Estadisticas* estadisticas) {
    const Tarjeta tarjeta = BuildTarjeta(root, "Estadisticas", "STATISTICS", {0, 40}, {1000, 1420});
    GameObject* caja = tarjeta.caja;
    CROSSBAR_BIND(tarjeta.cierre, estadisticas, Cerrar);
    const std::vector<Estadisticas::Fila> filas = Estadisticas::Filas(engine::Date{});
    // The sections and the kinds on the left, the rest on the right.
    constexpr std::size_t kIzquierda = 17;
    constexpr float kAlto = 70;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const bool izquierda = i < kIzquierda;
        const float x = izquierda ? -240.0f : 240.0f;
        const float y = 500.0f - kAlto * static_cast<float>(izquierda ? i : i - kIzquierda);
        GameObject* fila = Place(caja, "Fila" + std::to_string(i + 1), {x, y}, {460, kAlto});
        engine::Label* nombre = Localize(
            Write(fila, "Nombre", "", filas[i].titulo ? 38 : 34,
                  {filas[i].titulo ? 0.0f : -45.0f, 0}, {filas[i].titulo ? 460.0f : 370.0f, 62}),
            filas[i].clave);
        nombre->align = engine::TextAlign::Left;
        nombre->color = filas[i].titulo ? kPlate : kInk;
        nombre->bold = filas[i].titulo;
        engine::Label* valor = Write(fila, "Valor", "", 36, {185, 0}, {90, 62}, kInk);
        valor->align = engine::TextAlign::Right;
        valor->bold = true;
        estadisticas->txtValores.push_back(valor);
    }
    estadisticas->panelEstadisticas = tarjeta.panel;
}

// What the menu's builders share: the canvas, the controllers' object and
// its components, and the two panels that slide over each other.
struct Menu {
    GameObject* root = nullptr;
    GameObject* manager = nullptr;
    GameObject* camara = nullptr;
    Funciones* f = nullptr;
    SeccionesManager* sm = nullptr;
    GameObject* panel = nullptr;  // the open section's, with the level pager
    GameObject* lista = nullptr;  // the section list
};

// The menu's sounds and its controllers, Funciones and SeccionesManager.
Menu BuildControllers(GameObject* root) {
    Menu m;
    m.root = root;
    m.camara = AddSound(root, "Camara", "click");
    GameObject* sonidoLock = AddSound(root, "SonidoLock", "lock");
    m.manager = root->AddChild("SeccionesManager");
    m.f = m.manager->AddComponent<Funciones>();
    m.f->sonido = m.camara;
    m.f->sonidoLock = sonidoLock;
    m.sm = m.manager->AddComponent<SeccionesManager>();
    m.sm->f = m.f;
    AutorSeccion(m.sm->seccion);
    return m;
}

// Page `i` of the level pager: the level's picture, which opens it, under its
// lock cover with the sign of what opens it, its mark and its subtitle.
void BuildLevelPage(GameObject* contenido, SeccionesManager* sm, int i) {
    GameObject* pagina = Place(contenido, "Pagina" + std::to_string(i + 1),
                               {static_cast<float>(1080 * i), 0}, {1080, 1000});
    GameObject* nivel = Place(pagina, "Nivel", {0, 80}, {620, 620});
    engine::Image* img = Paint(nivel, "");
    img->preserveAspect = true;
    engine::Button* b = nivel->AddComponent<engine::Button>();
    CROSSBAR_BIND(b, sm, CargarNivel, i + 1);
    // The first page is open as authored; the others follow the total.
    b->interactable = i == 0;
    GameObject* candado = Fill(nivel, "Candado");
    Paint(candado, "ui-panel", kLockedCover);
    candado->localScale = i == 0 ? engine::Vec3{0, 0, 0} : engine::Vec3{1, 1, 0};
    Paint(Place(candado, "Icono", {0, 110}, {160, 160}), "ui-lock")->raycastTarget = false;
    // The total that opens the level, read back by the menu; the sign below
    // says it in words.
    engine::Label* unlock = Write(candado, "TxtUnlock", "0", 64, {0, -20}, {560, 100});
    unlock->bold = true;
    unlock->color = engine::Color::Clear();
    Explica(candado, Cartel(candado, unlock, sm, {0, -70}, 580, 52, 44));
    engine::Image* iconImg = Paint(Place(pagina, "Icono", {250, 330}, {120, 120}), "ui-star");
    iconImg->raycastTarget = false;
    engine::Label* sub = Write(pagina, "Subtitulo", "", 52, {0, -320}, {1000, 100});
    sm->ImagenesDeLaSeccion.push_back(img);
    sm->IconoImagenesDeLaSeccion.push_back(iconImg);
    sm->txtSubtitulosSeccion.push_back(sub);
    sm->textosUnlock.push_back(unlock);
}

// The open section's panel, resting to the right under the section list: its
// title, the level pager with its marks and arrows, and the level on show's
// points and bar. Returns its back control, which the section list wires.
engine::Button* BuildSectionPanel(Menu& m) {
    SeccionesManager* sm = m.sm;
    GameObject* panel = Fill(m.root, "SeccionElegida");
    panel->anchoredPosition = {850, 0};
    Paint(panel, "ui-background");
    m.panel = panel;
    sm->seccionElegida = panel;
    sm->pSecciones = panel;
    sm->titSeccion = Write(panel, "Titulo", "", 72, {0, 760}, {1000, 120});
    sm->titSeccion->bold = true;

    const int paginas = Paginas();
    GameObject* pager = Place(panel, "Paginas", {0, 120}, {1080, 1000});
    pager->clipsChildren = true;
    auto* scrollView = pager->AddComponent<engine::ScrollView>();
    scrollView->horizontal = true;
    scrollView->vertical = false;
    scrollView->inertia = false;
    scrollView->movementType = engine::MovementType::Unrestricted;
    GameObject* contenido =
        Place(pager, "Contenido", {0, 0}, {static_cast<float>(1080 * paginas), 1000});
    scrollView->content = contenido;
    for (int i = 0; i < paginas; ++i)
        BuildLevelPage(contenido, sm, i);

    // The pager shows the title, points and bar of the level on show.
    auto* sc = pager->AddComponent<ScrollSnapRect>();
    sc->sonido = m.camara;
    sm->sc = sc;
    GameObject* marcas = Place(panel, "Marcas", {0, -420}, {static_cast<float>(paginas * 60), 60});
    for (int i = 0; i < paginas; ++i)
        Paint(Place(marcas, "Marca" + std::to_string(i + 1),
                    {-30.0f * static_cast<float>(paginas - 1) + 60.0f * static_cast<float>(i), 0},
                    {40, 40}),
              "ui-dot")
            ->raycastTarget = false;
    sc->pageSelectionIcons = marcas;
    sc->unselectedPage = engine::PictureLibrary::Get("ui-dot");
    sc->selectedPage = engine::PictureLibrary::Get("ui-dot-selected");
    sc->prevButton =
        &AddButton(panel, "Anterior", {-460, 120}, {120, 120}, "ui-arrow-left")->gameObject();
    sc->nextButton =
        &AddButton(panel, "Siguiente", {460, 120}, {120, 120}, "ui-arrow-right")->gameObject();

    // The level on show: points with the complete mark, and its bar.
    sm->puntSeccion = Write(panel, "PuntosNivel", "0/0", 60, {0, -520}, {400, 100});
    sm->puntSeccion->bold = true;
    Paint(Place(&sm->puntSeccion->gameObject(), "Completo", {-260, 0}, {90, 90}), "ui-star")
        ->raycastTarget = false;
    sm->barraDeProgreso = Barra(panel, "BarraNivel", {0, -620}, {800, 48}, 0);
    sc->txtTitulo = sm->titSeccion;
    sc->txtPuntos = sm->puntSeccion;
    sc->barraDeProgreso = sm->barraDeProgreso;
    engine::Button* volver = AddButton(panel, "Volver", {-430, 840}, {140, 140}, "ui-arrow-left");
    sm->btnMenu = volver;
    return volver;
}

// The section list, on top of the section panel while it rests; the panel's
// back control brings the list back the way the Back key does.
void BuildSectionList(Menu& m, engine::Button* volver) {
    GameObject* lista = Fill(m.root, "SeccionMenu");
    lista->anchoredPosition = {0, -35};
    Paint(lista, "ui-background");
    m.lista = lista;
    m.sm->seccionMenu = lista;
    m.sm->pLevels = lista;
    CROSSBAR_BIND(volver, m.sm, SetVolverMenu, false);
    volver->AddListener([f = m.f, panel = m.panel, lista] {
        f->AnimarObjeto(panel);
        f->AnimarMovimiento(850);
        f->HacerAnimacionX(false);
        f->AnimarObjeto(lista);
        f->AnimarMovimiento(-35);
        f->HacerAnimacionY();
    });
    CROSSBAR_BIND(volver, m.sm->sc, ReiniciarScrollSnap);
}

// The top bar: the total points, the settings, the hint coins and the
// offer's "+". Adds the settings' controller.
Ajustes* BuildTopBar(Menu& m) {
    SeccionesManager* sm = m.sm;
    // The list rests 35 units low, so the bar's top lies 55 below the screen's.
    const TopBar top = AddTopBar(m.lista, "BarraSuperior", {860, 55, {220, 0}, {430, 0}});
    GameObject* barra = top.bar;
    sm->btnPistas = top.coins.button;
    sm->txtPistas = top.coins.count;
    sm->botonMas = top.plus;
    GameObject* total = Place(barra, "Total", {-300, 0}, {420, 120});
    Paint(total, "ui-button", kPlate);
    Paint(Place(total, "Estrella", {-160, 0}, {90, 90}), "ui-star")->raycastTarget = false;
    sm->txtPuntosTotales = Write(total, "TxtPuntosTotales", std::to_string(Seccion::GranMaximo()),
                                 kCountSize, {40, 0}, {300, 100});
    sm->txtPuntosTotales->bold = true;
    auto* ajustes = m.manager->AddComponent<Ajustes>();
    engine::Button* engranaje =
        AddButton(barra, "Ajustes", {-10, 0}, {110, 110}, "ui-circle", kPlate);
    Paint(Place(&engranaje->gameObject(), "Icono", {0, 0}, {80, 80}), "ui-gear")->raycastTarget =
        false;
    CROSSBAR_BIND(engranaje, ajustes, Mostrar);
    return ajustes;
}

// A section's card in the list, two to a row in section order: its picture,
// name, points and bar, under an opaque lock cover for a section that does
// not open from the start, with the section's name beside the lock and what
// opens it below.
void BuildSectionCard(Menu& m, const SeccionRow& row) {
    SeccionesManager* sm = m.sm;
    const int k = row.seccion - 1;
    const float x = (k % 2 == 0) ? -260.0f : 260.0f;
    const float y = 470.0f - 340.0f * static_cast<float>(k / 2);
    GameObject* hueco = Place(m.lista, "Seccion" + std::to_string(row.seccion), {x, y}, {480, 320});
    GameObject* boton = Fill(hueco, "Boton");
    Paint(boton, "ui-button", kPlate);
    CROSSBAR_BIND(boton->AddComponent<engine::Button>(), sm, CargarSeccion, row.seccion);
    Paint(Place(boton, "Imagen", {0, 50}, {140, 140}), row.tarjeta)->raycastTarget = false;
    engine::Label* nombre =
        Localize(Write(boton, "Nombre", "", 44, {0, -50}, {420, 70}), row.clave);
    nombre->bold = true;
    sm->txtNombresSeccion.push_back(nombre);
    const std::int32_t maximo = Seccion::Maximo(row.seccion);
    engine::Label* puntos =
        Write(boton, "Puntos", std::to_string(maximo), 36, {40, -105}, {300, 50}, kPale);
    // The complete mark shows faintly until the section is complete.
    Paint(Place(&puntos->gameObject(), "Completo", {-170, 0}, {50, 50}), "ui-star-outline", kFaint)
        ->raycastTarget = false;
    sm->txtPuntos.push_back(puntos);
    sm->BarrasProgreso.push_back(Barra(boton, "Barra", {0, -145}, {400, 24}, maximo));

    const std::int32_t umbral = Seccion::Umbral(row.seccion);
    if (umbral == 0) return;
    GameObject* cubierta = Fill(hueco, "Bloqueo");
    Paint(cubierta, "ui-button", kLockedCover);
    GameObject* cartel = Place(cubierta, "Cartel", {0, 0}, {440, 300});
    Paint(Place(cartel, "Candado", {0, 108}, {72, 72}), "ui-lock")->raycastTarget = false;
    Localize(Write(cartel, "Nombre", "", 40, {0, 38}, {440, 64}, kPale), row.clave)->bold = true;
    // The total that opens the section, read back by the menu; the sign
    // below says it in words.
    engine::Label* lock = Write(cartel, "TxtLock", std::to_string(umbral), 56, {0, -40}, {400, 80},
                                engine::Color::Clear());
    sm->PanelesLock.push_back(lock);
    Explica(cubierta, Cartel(cartel, lock, sm, {0, -62}, 440, 40, 34));
}

// The emoji level's card, shown to players who voted to rate.
void BuildEmojiLevel(Menu& m) {
    SeccionesManager* sm = m.sm;
    const std::size_t emojis =
        InicioController::Instance ? InicioController::Instance->GetDatos().emojis.size() : 0;
    engine::Button* be =
        AddButton(m.lista, "NivelEmojis", {0, -440}, {1000, 140}, "ui-button", kPlate);
    GameObject* nivelEmojis = &be->gameObject();
    CROSSBAR_BIND(be, sm, CargarEmojis);
    Paint(Place(nivelEmojis, "Imagen", {-400, 0}, {120, 120}), "Emojis")->raycastTarget = false;
    Localize(Write(nivelEmojis, "Nombre", "", 48, {-120, 25}, {400, 70}), "SECTION_EMOJIS");
    sm->txtpuntosEmoji =
        Write(nivelEmojis, "Puntos", std::to_string(emojis), 36, {-120, -35}, {300, 50});
    Paint(Place(&sm->txtpuntosEmoji->gameObject(), "Completo", {-170, 0}, {50, 50}),
          "ui-star-outline", kFaint)
        ->raycastTarget = false;
    sm->barraEmojis = Barra(nivelEmojis, "Barra", {250, 0}, {380, 30}, static_cast<int>(emojis));
    nivelEmojis->SetActive(false);
    sm->nivelEmojis = nivelEmojis;
}

// The daily quiz's card, and the statistics' button beside it. Adds the
// statistics' controller.
Estadisticas* BuildDailyAndStatistics(Menu& m) {
    engine::Button* bd =
        AddButton(m.lista, "Diario", {-150, -650}, {700, 200}, "ui-button", kAction);
    GameObject* diario = &bd->gameObject();
    CROSSBAR_BIND(bd, m.sm, CargarDiario);
    Paint(Place(diario, "Icono", {-270, 0}, {130, 130}), "ui-star")->raycastTarget = false;
    Localize(Write(diario, "Titulo", "", 52, {70, 40}, {520, 80}), "DAILY")->bold = true;
    auto* tarjeta = diario->AddComponent<TarjetaDiario>();
    tarjeta->boton = bd;
    tarjeta->txtEstado = Write(diario, "Estado", "", 32, {75, -40}, {540, 90});
    // Once today's quiz is solved the card opens nothing: a tap says when the next comes.
    GameObject* aviso = Fill(diario, "Resuelto");
    // Unseen, but it takes the tap.
    Paint(aviso, "", engine::Color::Clear());
    CROSSBAR_BIND(aviso->AddComponent<engine::Button>(), m.sm, AvisarDiario);
    aviso->SetActive(false);
    tarjeta->aviso = aviso;

    auto* estadisticas = m.manager->AddComponent<Estadisticas>();
    engine::Button* bs =
        AddButton(m.lista, "VerEstadisticas", {350, -650}, {260, 200}, "ui-button", kPlate);
    Paint(Place(&bs->gameObject(), "Icono", {0, 30}, {100, 100}), "emoji-1f4ca")->raycastTarget =
        false;
    Localize(Write(&bs->gameObject(), "Texto", "", 34, {0, -60}, {250, 60}), "STATISTICS")->bold =
        true;
    CROSSBAR_BIND(bs, estadisticas, Mostrar);
    return estadisticas;
}

// The announcement of what the last answers opened, along the foot of the screen.
void BuildUnlockNotice(Menu& m) {
    // Over the section list and the open section alike.
    GameObject* desbloqueo = Place(m.root, "Desbloqueo", {0, -850}, {1000, 120});
    Paint(desbloqueo, "ui-button", kGold)->raycastTarget = false;
    m.sm->imgDesbloqueo = Paint(Place(desbloqueo, "Candado", {-430, 0}, {90, 90}), "ui-lock-open");
    m.sm->imgDesbloqueo->raycastTarget = false;
    m.sm->txtDesbloqueo = Write(desbloqueo, "TxtDesbloqueo", "", 44, {45, 0}, {860, 110}, kInk);
    m.sm->txtDesbloqueo->bold = true;
    desbloqueo->SetActive(false);
    m.sm->pDesbloqueo = desbloqueo;
}

// The row under the top bar: the rating control, the language, the news and
// the reset.
void BuildOptionsRow(Menu& m) {
    Funciones* f = m.f;
    SeccionesManager* sm = m.sm;
    engine::Button* br = AddButton(m.lista, "ConfigRate", {-390, 720}, {220, 110}, "ui-button");
    GameObject* rate = &br->gameObject();
    Paint(Place(rate, "Estrella", {0, 0}, {90, 90}), "ui-star")->raycastTarget = false;
    CROSSBAR_BIND(br, f, JuegoVotado, 1);
    CROSSBAR_BIND(br, sm, UserRating);
    rate->SetActive(false);
    sm->configRate = rate;

    engine::Button* idioma = BotonTexto(m.lista, "Idioma", "LANGUAGE", {-130, 720}, {260, 110});
    CROSSBAR_BIND(idioma, f, CambiarIdioma);
    CROSSBAR_BIND(idioma, f, IrEscena, 0);

    engine::Button* noticias = BotonTexto(m.lista, "Noticias", "NEW", {130, 720}, {240, 110});
    GameObject* badge = Place(&noticias->gameObject(), "Novedad", {110, 55}, {50, 50});
    Paint(badge, "ui-dot-selected", {1, 0.2f, 0.2f, 1})->raycastTarget = false;
    sm->novedad.push_back(badge);
    CROSSBAR_BIND(noticias, sm, QuitarNovedad);
    noticias->AddListener([f, sm] {
        for (GameObject* b : sm->novedad)
            f->Disabled(b);
    });

    // Reset asks first; the question's own button resets (BuildPrompts).
    engine::Button* reset = BotonTexto(m.lista, "Resetear", "RESET", {390, 720}, {260, 110});
    Peligro(reset);
    CROSSBAR_BIND(reset, sm, PreguntarResetear);
}

// The coins' offer: its timer in the list, and the panel the "+" opens, whose
// advert grants its coins like anywhere else. Adds the advert's controller.
void BuildOffer(Menu& m) {
    SeccionesManager* sm = m.sm;
    GameObject* temporizador = Place(m.lista, "Temporizador", {450, 800}, {180, 40});
    sm->txtContador = Write(temporizador, "TxtContador", "", 32, {0, 0}, {180, 40});
    temporizador->SetActive(false);
    sm->pTemporizador = temporizador;
    GameObject* anuncio = Aviso(m.root, "Anuncio", "OFFER_TITLE", "OFFER_TEXT");
    engine::Button* cerrarAnuncio =
        BotonTexto(anuncio->Child(0), "Cerrar", "OFFER_NO_THANKS", {0, -220});
    CROSSBAR_BIND(cerrarAnuncio, m.f, Disabled, anuncio);
    sm->pAnuncio = anuncio;
    auto* bonificado = m.manager->AddComponent<Bonificado>();
    engine::Button* ver =
        BotonTexto(anuncio->Child(0), "VerAnuncio", "OFFER_WATCH", {0, -90}, {360, 130}, true);
    CROSSBAR_BIND(ver, bonificado, UserChoseToWatchAd);
    bonificado->btnAd = ver;
    // The panel goes once its advert has ended.
    bonificado->alTerminar = [anuncio] { anuncio->SetActive(false); };
    bonificado->textoBalones = sm->txtPistas;
    sm->botonMas->AddListener([anuncio] { anuncio->SetActive(true); });
}

// The prompts, over everything else: a completed section's bonus, the
// rating, the update and the reset's question.
void BuildPrompts(Menu& m) {
    Funciones* f = m.f;
    SeccionesManager* sm = m.sm;
    GameObject* completa = Aviso(m.root, "SeccionCompleta", "SECTION_COMPLETE", "");
    engine::Button* bonus =
        BotonTexto(completa->Child(0), "Cobrar", "", {0, -220}, {360, 130}, true);
    Write(&bonus->gameObject(), "Texto", "+4", 56, {0, 0}, {360, 130}, kWhite)->bold = true;
    CROSSBAR_BIND(bonus, sm, SeccionCompletada);
    sm->pSeccionCompleta = completa;

    GameObject* prompt = Aviso(m.root, "PanelRate", "RATE_TITLE", "RATE_TEXT");
    engine::Button* votar =
        BotonTexto(prompt->Child(0), "Votar", "RATE_NOW", {-200, -220}, {360, 130}, true);
    CROSSBAR_BIND(votar, f, JuegoVotado, 1);
    CROSSBAR_BIND(votar, sm, UserRating);
    engine::Button* luego = BotonTexto(prompt->Child(0), "Luego", "RATE_LATER", {200, -220});
    CROSSBAR_BIND(luego, f, JuegoVotado, 2);
    CROSSBAR_BIND(luego, f, Disabled, prompt);
    sm->panelRate = prompt;

    GameObject* update = Aviso(m.root, "PanelUpdate", "UPDATE_TITLE", "UPDATE_TEXT");
    engine::Button* ok = BotonTexto(update->Child(0), "Cerrar", "OK", {0, -220}, {360, 130}, true);
    CROSSBAR_BIND(ok, f, Disabled, update);
    sm->panelUpdate = update;

    QuestionPanel resetear = BuildQuestionPanel(m.root, "PanelReset",
                                                {"RESET_CONFIRM", "RESET_LOST", "RESET_LOST_ONE",
                                                 "RESET_LOST_NONE", "CANCEL", "RESET_DO", true});
    CROSSBAR_BIND(resetear.confirm, f, ResetearJuego);
    sm->panelReset = resetear.panel;
}

}  // namespace

void BuildMenuScreen(GameObject& canvas) {
    AddGround(&canvas, "Fondo");
    Menu m = BuildControllers(&canvas);

    engine::Button* volver = BuildSectionPanel(m);
    BuildSectionList(m, volver);
    Ajustes* ajustes = BuildTopBar(m);
    for (const SeccionRow& row : Seccion::Tabla())
        BuildSectionCard(m, row);
    BuildEmojiLevel(m);
    Estadisticas* estadisticas = BuildDailyAndStatistics(m);
    BuildUnlockNotice(m);
    BuildOptionsRow(m);
    BuildOffer(m);
    // The menu carries the banner advert, shown at the bottom of the screen.
    canvas.AddChild("Banner")->AddComponent<Banner>();

    BuildSettings(&canvas, m.f, ajustes);
    BuildStatistics(&canvas, estadisticas);
    BuildPrompts(m);

    const LoadingOverlay overlay = AddLoadingOverlay(&canvas);
    m.sm->fadeInImage = overlay.fade;
    m.sm->slider = overlay.bar;
}

}  // namespace crossbar::scenes
