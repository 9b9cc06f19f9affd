#pragma once
// The clue loaders: each fills one kind of clue panel from a quiz and shows it.
// The puzzle screen calls them with its large panels and the level screen with
// its tiles' small ones; `Funciones` forwards its operations of the same names
// here. A loader reads nothing but its panel and its quiz.
//
// A panel's elements are found by position: its image list and its label list
// are the active images or labels of the panel and its descendants in hierarchy
// order, numbered from 0. Elements are shown by a scale of (1, 1, 0) and
// hidden by a scale of 0, never switched off, since a switched-off element
// would drop out of the list and move every later one. A panel that lacks an
// element a loader reads is an authoring fault: the loader logs an error naming
// the panel and the position, fills what exists, and goes on.
#include <array>
#include <span>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "game/content/Quiz.h"

namespace crossbar {

// One pitch position of the line-up panel: its code, its quiz field, and the
// position of its slot in the panel's image list (entries 0 and 1 are the
// panel's own artwork).
struct PosicionEquipo {
    std::string_view codigo;
    engine::PictureRef Quiz::*campo;
    int imagen;
};
// The 24 positions, goalkeeper first, in the quiz record's order.
std::span<const PosicionEquipo> PosicionesEquipo();

// Image positions of the career panel: club n (1 to 10) and the connector
// before club n (2 to 9; club 10 has none and sits directly after club 9).
constexpr int ImagenClubTrayectoria(int n) {
    return n == 10 ? 18 : 2 * n - 1;
}
constexpr int ImagenConectorTrayectoria(int n) {
    return 2 * n - 2;
}

// The root image of each special decoration of the four-picture panel, by
// `especial` 1 to 12. The images between two roots belong to the first one.
inline constexpr std::array<int, 12> kImagenesEspeciales{4,  11, 22, 27, 29, 31,
                                                         33, 35, 37, 39, 45, 47};

// The line-up panel: shows the panel, slot 2 always (with `por`, set or not),
// and every other slot whose position holds a picture.
void CargarEquipos(engine::GameObject* panelEquipo, const Quiz& elemento);
// The career panel: shows the panel and every club that is set, with the
// connector before it (clubs 2 to 9).
void CargarTransferencias(engine::GameObject* panelTransfers, const Quiz& elemento);
// The transfer card: clubs into images 1 and 2, season and fee into labels 0
// and 1, as stored; the images keep their authored scale.
void CargarFichajes(engine::GameObject* panelFichajes, const Quiz& elemento);
// The four-picture panel: first club, nationality and current club into images
// 0 to 2, the shirt colour on image 3, the number and its colour on label 0,
// and the decoration `especial` names (1 to 12) shown.
void Cargar4Fotos(engine::GameObject* panel4Fotos, const Quiz& nivel);
// The national kit: shirt colour on image 1, shorts colour on image 2, number
// and its colour on the first label.
void CargarJugadorSeleccion(engine::GameObject* panelJugSele, const Quiz& elemento);
// The emoji panel: each emoji that is set into its slot (images 0 to 5), shown.
void CargarEmojis(engine::GameObject* panelEmojis, const Quiz& nivel);

}  // namespace crossbar
