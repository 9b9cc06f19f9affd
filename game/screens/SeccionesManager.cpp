#include "game/screens/SeccionesManager.h"

#include "game/storage/Player.h"

namespace crossbar {

Player* SeccionesManager::jugador = nullptr;
std::int32_t SeccionesManager::seccionActual = 0;
std::string SeccionesManager::puntosSeccionElegida;
std::int32_t SeccionesManager::nPaginasSeccion = 0;

void SeccionesManager::StaticFields(engine::FieldList& f) {
    f("jugador", jugador);
    f("seccionActual", seccionActual);
    f("puntosSeccionElegida", puntosSeccionElegida);
    f("nPaginasSeccion", nPaginasSeccion);
}

}  // namespace crossbar
