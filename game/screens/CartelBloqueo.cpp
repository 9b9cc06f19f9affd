#include "game/screens/CartelBloqueo.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/LabelNumber.h"
#include "game/screens/SeccionesManager.h"

namespace crossbar {

std::string CartelBloqueo::Desbloqueo(std::int32_t needed) {
    return LocalizationManager::Format("LOCK_UNLOCKS_AT", std::to_string(needed));
}

std::string CartelBloqueo::Faltan(std::int32_t needed, std::int32_t total) {
    // One to go has a sentence of its own ("Falta 1", not "Faltan 1").
    const std::int32_t left = std::max(needed - total, 1);
    if (left == 1) return LocalizationManager::Lookup("LOCK_STILL_NEEDED_ONE");
    return LocalizationManager::Format("LOCK_STILL_NEEDED", std::to_string(left));
}

void CartelBloqueo::Update() {
    // The number is read as text and compared, so a sign costs nothing while
    // neither it nor the total changes.
    if (!numero || !sm) return;
    const std::int32_t total = sm->ScoreTotal();
    const std::string key = numero->text + "/" + std::to_string(total);
    if (key == shown_) return;
    // Stored before the parse, so a label that is not a number is logged once per change instead
    // of every frame.
    shown_ = key;
    std::int32_t needed = 0;
    if (!ReadLabelNumber(numero, "CartelBloqueo", needed)) return;
    if (txtDesbloqueo) txtDesbloqueo->text = Desbloqueo(needed);
    if (txtFaltan) txtFaltan->text = Faltan(needed, total);
}

void CartelBloqueo::Explicar() {
    std::int32_t needed = 0;
    if (!numero || !sm || !ReadLabelNumber(numero, "CartelBloqueo", needed)) return;
    const std::int32_t faltan = std::max(needed - sm->ScoreTotal(), 1);
    sm->Avisar(faltan == 1 ? LocalizationManager::Lookup("LOCK_TAP_ONE")
                           : LocalizationManager::Format("LOCK_TAP", std::to_string(faltan)),
               true);
}

void CartelBloqueo::Fields(engine::FieldList& f) {
    f("numero", numero);
    f("txtDesbloqueo", txtDesbloqueo);
    f("txtFaltan", txtFaltan);
}

}  // namespace crossbar
