#include "scenes/LevelScreen.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "game/screens/Funciones.h"
#include "game/screens/NivelController.h"
#include "scenes/Build.h"
#include "scenes/Style.h"
#include "scenes/panels/CluePanels.h"

namespace crossbar::scenes {
namespace {

using engine::GameObject;
using engine::Vec2;

using namespace style;

constexpr float kCelda = 320;

// The formation's markers in the order the national-team levels list their
// players, so that the search from the last marker used always finds the
// next one; positions no level uses stay hidden at scale 0.
struct Marcador {
    const char* codigo;
    float x, y;
};
constexpr Marcador kMarcadores[] = {
    {"por", 0, -380},  {"ld", 300, -230},   {"cad", 330, -130},  {"dfd", 110, -260},
    {"dfc", 0, -260},  {"dfi", -110, -260}, {"li", -300, -230},  {"cai", -330, -130},
    {"mdc", 0, -130},  {"mdd", 160, -130},  {"mdi", -160, -130}, {"mcd", 130, -20},
    {"mc", 0, -20},    {"mci", -130, -20},  {"ed", 300, 200},    {"md", 300, 30},
    {"mpd", 170, 110}, {"mpc", 0, 110},     {"mpi", -170, 110},  {"mi", -300, 30},
    {"ei", -300, 200}, {"dd", 120, 280},    {"dc", 0, 300},      {"di", -120, 280},
};

void Tile(GameObject* content, NivelController* nc, int i) {
    GameObject* tile = Place(content, "Tile" + std::to_string(i), {0, 0}, {kCelda, kCelda});
    engine::Image* img = Paint(tile, "");
    img->preserveAspect = true;
    engine::Button* b = tile->AddComponent<engine::Button>();
    CROSSBAR_BIND(b, nc, ElementoElegido, i);
    CROSSBAR_BIND(b, nc, IrEscena, 3);

    // The tile's own clue previews, found by tag: the i-th panel of each tag
    // belongs to tile i.
    const Vec2 size{kCelda - 20, kCelda - 20};
    for (const KindPanel& p : KindPanels()) {
        const std::string_view tag = RowOf(p.kind).tileTag;
        if (p.build && !tag.empty()) p.build(*tile, {PanelVariant::Small, size, std::string(tag)});
    }

    // The second-to-last image goes when solved; the last is the solved mark.
    // Unsolved pictures stand on a soft shadow.
    GameObject* velo = Place(tile, "Velo", {0, -kCelda / 2 + 12}, {kCelda - 80, 30});
    Paint(velo, "ui-shadow", {0, 0, 0, 0.55f})->raycastTarget = false;
    GameObject* acierto = Place(tile, "Acierto", {kCelda / 2 - 48, kCelda / 2 - 48}, {88, 88});
    Paint(acierto, "ui-check")->raycastTarget = false;
    acierto->localScale = {0, 0, 0};

    tile->SetActive(false);
    nc->imagenesGrid.push_back(img);
}

void Marker(GameObject* pitch, NivelController* nc, const Marcador& m) {
    GameObject* o = Place(pitch, m.codigo, {m.x, m.y}, {300, 300});
    o->tag = "pPos";
    o->localScale = {0, 0, 0};
    Paint(o, "ui-circle", {0, 0, 0, 0.22f});
    Paint(Place(o, "Camiseta", {0, 40}, {220, 220}), "shirt")->raycastTarget = false;
    Paint(Place(o, "Pantalon", {0, -110}, {160, 120}), "shorts")->raycastTarget = false;
    GameObject* mark = Place(o, "Acierto", {110, 110}, {120, 120});
    Paint(mark, "ui-check")->raycastTarget = false;
    mark->localScale = {0, 0, 0};
    engine::Label* numero = Write(o, "Numero", "", 96, {0, 40}, {200, 120});
    numero->bold = true;
    engine::Button* b = o->AddComponent<engine::Button>();
    // The marker's number label, known to scripts by the marker's code.
    CROSSBAR_BIND(b, nc, JugadorSeleccionElegido, engine::Spelt<engine::Label*>{numero, m.codigo});
    CROSSBAR_BIND(b, nc, IrEscena, 3);
}

}  // namespace

void BuildLevelScreen(GameObject& canvas) {
    GameObject* root = &canvas;
    AddGround(root, "Fondo");
    GameObject* camara = AddSound(root, "Camara", "click");
    GameObject* sonidoLock = AddSound(root, "SonidoLock", "lock");
    GameObject* controller = root->AddChild("NivelController");
    auto* f = controller->AddComponent<Funciones>();
    f->sonido = camara;
    f->sonidoLock = sonidoLock;
    auto* nc = controller->AddComponent<NivelController>();
    nc->f = f;

    // Top bar: back, star with the level's points, hint coins, plus button.
    const TopBar top = AddTopBar(root, "BarraSuperior", {860, 20, {200, 0}, {430, 0}});
    GameObject* barra = top.bar;
    nc->btnPistas = top.coins.button;
    nc->txtPistasTop = top.coins.count;
    nc->botonMas = top.plus;
    CROSSBAR_BIND(AddButton(barra, "Volver", {-460, 0}, {120, 120}, "ui-arrow-left"), f, IrEscena,
                  1);
    GameObject* puntos = Place(barra, "Puntos", {-170, 0}, {380, 120});
    Paint(puntos, "ui-button", kPlate);
    nc->estrella =
        Paint(Place(puntos, "Estrella", {-140, 0}, {90, 90}), "ui-star", {1, 1, 1, 0.5f});
    nc->estrella->raycastTarget = false;
    nc->txtAciertosSeccion = Write(puntos, "TxtAciertos", "", kCountSize, {40, 0}, {260, 100});
    nc->txtAciertosSeccion->bold = true;

    // The grid of tiles in a vertical scroll view with its scrollbar.
    GameObject* vista = Place(root, "Grid", {-20, -80}, {1000, 1600});
    vista->clipsChildren = true;
    // A clear plate: it catches the drags between the tiles and draws nothing
    // (a faint tint here cost a millisecond of blending every frame).
    Paint(vista, "ui-white", {0, 0, 0, 0});
    auto* scrollView = vista->AddComponent<engine::ScrollView>();
    scrollView->horizontal = false;
    scrollView->vertical = true;
    GameObject* content = vista->AddChild("Contenido");
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* grid = content->AddComponent<engine::GridLayout>();
    grid->cellSize = {kCelda, kCelda};
    grid->spacing = {10, 10};
    grid->columns = 3;
    grid->paddingTop = 10;
    grid->paddingBottom = 10;
    grid->fitHeight = true;
    scrollView->content = content;
    for (int i = 0; i < kLevelTiles; ++i)
        Tile(content, nc, i);

    GameObject* scroll = Place(root, "Scrollbar", {510, -80}, {24, 1600});
    Paint(scroll, "ui-bar", {1, 1, 1, 0.12f});
    auto* bar = scroll->AddComponent<engine::Scrollbar>();
    GameObject* handle = scroll->AddChild("Handle");
    Paint(handle, "ui-bar", {1, 1, 1, 0.6f});
    bar->handleRect = handle;
    scrollView->ConnectScrollbar(bar);
    nc->scroll = scroll;

    // The formation of national-team levels, over the top of the grid.
    GameObject* pitch = Place(root, "Formacion", {0, 310}, {1000, 900});
    Paint(pitch, "ui-pitch");
    for (const Marcador& m : kMarcadores)
        Marker(pitch, nc, m);
    pitch->SetActive(false);
    nc->pSelecciones = pitch;

    const LoadingOverlay overlay = AddLoadingOverlay(root);
    nc->fadeOutImage = overlay.fade;
    nc->slider = overlay.bar;
}

}  // namespace crossbar::scenes
