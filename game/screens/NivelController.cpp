#include "game/screens/NivelController.h"

namespace crossbar {

const std::vector<Quiz>* NivelController::elemento = nullptr;
std::shared_ptr<std::vector<std::string>> NivelController::nomCargarDatos;
const Quiz* NivelController::gameElegido = nullptr;
std::int32_t NivelController::contadorDinamico = 0;

void NivelController::StaticFields(engine::FieldList& f) {
    f("elemento", elemento);
    f("nomCargarDatos", nomCargarDatos);
    f("gameElegido", gameElegido);
    f("contadorDinamico", contadorDinamico);
}

}  // namespace crossbar
