#pragma once
// The section menu's controller. It holds the process-wide state that outlives
// the menu: the current player, the open section, the chosen level's points
// text and the open section's page count.
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"

namespace crossbar {

class Player;

class SeccionesManager : public engine::Behaviour {
public:
    // The current player, made and loaded at every start of the menu.
    static Player* jugador;
    // The open section, 1 to 6.
    static std::int32_t seccionActual;
    // The chosen level's points as solved/total.
    static std::string puntosSeccionElegida;
    // The number of level pages of the open section (0 before any is opened).
    static std::int32_t nPaginasSeccion;

    std::string ClassName() const override { return "SeccionesManager"; }
    void Fields(engine::FieldList& f) override { StaticFields(f); }
    static void StaticFields(engine::FieldList& f);
};

}  // namespace crossbar
