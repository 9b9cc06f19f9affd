#include "game/screens/InicioController.h"

#include "engine/scene/Engine.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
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
    consentimientoPedido_ = false;
}

bool InicioController::ConsentimientoRespondido() {
    auto& prefs = engine::Services::Prefs();
    return prefs.GetInt(PrefKeys::gdpr) == 1 || prefs.GetInt(PrefKeys::gdprRechazo) == 1;
}

void InicioController::Update() {
    // The panel speaks the player's language, so it waits for the table.
    if (consentimientoPedido_ || !panelGDPR) return;
    LocalizationManager* idioma = LocalizationManager::instance;
    if (!idioma || !idioma->GetIsReady()) return;
    consentimientoPedido_ = true;
    if (!ConsentimientoRespondido()) MostrarPanel(panelGDPR);
}

void InicioController::MostrarPanel(engine::GameObject* panel) {
    if (!panel) return;
    for (LocalizedText* text : panel->GetComponentsInChildren<LocalizedText>(true))
        text->Aplicar();
    panel->SetActive(true);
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
    f("panelPrivacidad", panelPrivacidad);
    f.Object("Instance", [] { return Instance ? &Instance->gameObject() : nullptr; });
}

}  // namespace crossbar
