#include "game/screens/InicioController.h"

#include "engine/scene/Engine.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "game/settings/Ajustes.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {

InicioController* InicioController::Instance = nullptr;

void InicioController::Start() {
    if (Instance == nullptr) {
        Instance = this;
        engine::Engine::Current().MakeLongLived(&gameObject());
    }
    Ajustes::AplicarSonido();
    if (engine::Services::Prefs().GetInt(PrefKeys::gdpr) != 1 && panelGDPR)
        panelGDPR->SetActive(true);
}

void InicioController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

const Data& InicioController::GetDatos() const {
    static const Data empty;
    return datos ? *datos : empty;
}

void InicioController::Fields(engine::FieldList& f) {
    f("panelGDPR", panelGDPR);
    f.Object("Instance", [] { return Instance ? &Instance->gameObject() : nullptr; });
}

}  // namespace crossbar
