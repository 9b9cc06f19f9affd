// The clue loaders of Funciones: the screens reach the loaders through their
// shared component, the loaders themselves live with the clues.
#include "game/clues/ClueLoaders.h"
#include "game/screens/Funciones.h"

namespace crossbar {

void Funciones::CargarEquipos(engine::GameObject* panelEquipo, const Quiz& elemento) {
    crossbar::CargarEquipos(panelEquipo, elemento);
}
void Funciones::CargarTransferencias(engine::GameObject* panelTransfers, const Quiz& elemento) {
    crossbar::CargarTransferencias(panelTransfers, elemento);
}
void Funciones::CargarFichajes(engine::GameObject* panelFichajes, const Quiz& elemento) {
    crossbar::CargarFichajes(panelFichajes, elemento);
}
void Funciones::Cargar4Fotos(engine::GameObject* panel4Fotos, const Quiz& nivel) {
    crossbar::Cargar4Fotos(panel4Fotos, nivel);
}
void Funciones::CargarJugadorSeleccion(engine::GameObject* panelJugSele, const Quiz& elemento) {
    crossbar::CargarJugadorSeleccion(panelJugSele, elemento);
}
void Funciones::CargarEmojis(engine::GameObject* panelEmojis, const Quiz& nivel) {
    crossbar::CargarEmojis(panelEmojis, nivel);
}

}  // namespace crossbar
