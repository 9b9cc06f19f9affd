#include "game/screens/ContadorMonedas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/Player.h"
#include "game/storage/Purse.h"

namespace crossbar {

void ContadorMonedas::Awake() {
    texto_ = gameObject().GetComponent<engine::Label>();
}

void ContadorMonedas::Update() {
    // Every Start of the frame has run by now, so the first frame shows what
    // the screen's start gave the player.
    const Player* jugador = SeccionesManager::jugador;
    if (!texto_ || !jugador) return;
    std::string monedas = Purse::Label(jugador->coins);
    if (texto_->text != monedas) texto_->text = std::move(monedas);
}

void ContadorMonedas::Fields(engine::FieldList& f) {
    f("texto", texto_);
}

}  // namespace crossbar
