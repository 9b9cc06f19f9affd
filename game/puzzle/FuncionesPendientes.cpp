// Stand-ins for operations of Funciones whose real forms live on other
// branches (the clue loaders in game/clues, the motion effects), so that the
// puzzle screen links and runs on its own. Delete this file once both are in.
#include "engine/core/Log.h"
#include "game/screens/Funciones.h"

namespace crossbar {
namespace {

void Pendiente(const char* operacion) {
    engine::Log::Warning(std::string("Funciones::") + operacion + " is not built in yet");
}

}  // namespace

void Funciones::CargarEquipos(engine::GameObject*, const Quiz&) {
    Pendiente("CargarEquipos");
}
void Funciones::CargarTransferencias(engine::GameObject*, const Quiz&) {
    Pendiente("CargarTransferencias");
}
void Funciones::CargarFichajes(engine::GameObject*, const Quiz&) {
    Pendiente("CargarFichajes");
}
void Funciones::Cargar4Fotos(engine::GameObject*, const Quiz&) {
    Pendiente("Cargar4Fotos");
}
void Funciones::CargarJugadorSeleccion(engine::GameObject*, const Quiz&) {
    Pendiente("CargarJugadorSeleccion");
}
void Funciones::CargarEmojis(engine::GameObject*, const Quiz&) {
    Pendiente("CargarEmojis");
}
void Funciones::HacerAnimacionY() {
    Pendiente("HacerAnimacionY");
}

}  // namespace crossbar
