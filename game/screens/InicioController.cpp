#include "game/screens/InicioController.h"

#include "engine/scene/Engine.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "game/art/CrestTable.h"
#include "game/daily/Diario.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/settings/Ajustes.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {
namespace {

// The frames that make and first show the start-up screen: its start, then
// the one that presents it once its pictures are made.
constexpr int kFramesBeforeReading = 2;

}  // namespace

InicioController* InicioController::Instance = nullptr;

void InicioController::Start() {
    if (Instance == nullptr) {
        Instance = this;
        engine::Engine::Current().MakeLongLived(&gameObject());
        Diario::catalogo = [] {
            return Instance ? &Instance->GetDatos() : static_cast<const Data*>(nullptr);
        };
    }
    Ajustes::AplicarSonido();
    consentimientoPedido_ = false;
}

bool InicioController::ConsentimientoRespondido() {
    auto& prefs = engine::Services::Prefs();
    return prefs.GetInt(PrefKeys::gdpr) == 1 || prefs.GetInt(PrefKeys::gdprRechazo) == 1;
}

void InicioController::Update() {
    // The start-up screen needs neither the crest table nor the catalog: they
    // are read on the two frames after it is first shown, unless something
    // needed them sooner.
    if (Instance == this && frames_ < kFramesBeforeReading + 2) {
        ++frames_;
        if (frames_ == kFramesBeforeReading + 1) art::CrestTable::ReadShared();
        if (frames_ == kFramesBeforeReading + 2) GetDatos();
    }
    if (!panelGDPR) return;
    LocalizationManager* idioma = LocalizationManager::instance;
    bool listo = idioma && idioma->GetIsReady();
    if (!consentimientoPedido_) {
        consentimientoPedido_ = true;
        if (!ConsentimientoRespondido()) MostrarConsentimiento(listo);
    } else if (compacto_ && listo && panelGDPR->ActiveSelf()) {
        // The language is chosen: the panel now speaks it, as a modal card.
        MostrarConsentimiento(true);
    }
}

void InicioController::MostrarConsentimiento(bool modal) {
    compacto_ = !modal;
    if (consentimientoModal) consentimientoModal->SetActive(modal);
    if (consentimientoCompacto) consentimientoCompacto->SetActive(!modal);
    MostrarPanel(panelGDPR);
}

void InicioController::MostrarPanel(engine::GameObject* panel) {
    if (!panel) return;
    // The texts are applied before the panel is switched on, so it appears with the current
    // language's words.
    for (LocalizedText* text : panel->GetComponentsInChildren<LocalizedText>(true))
        text->Aplicar();
    panel->SetActive(true);
}

void InicioController::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    Diario::catalogo = nullptr;
}

const Data& InicioController::GetDatos() {
    static const Data empty;
    if (!datos && leerDatos) {
        // Once only, even when the reader gives nothing.
        auto leer = std::move(leerDatos);
        leerDatos = nullptr;
        datos = leer();
    }
    return datos ? *datos : empty;
}

void InicioController::LeerPendiente() {
    art::CrestTable::ReadShared();
    if (Instance) Instance->GetDatos();
}

void InicioController::Fields(engine::FieldList& f) {
    f("panelGDPR", panelGDPR);
    f("panelPrivacidad", panelPrivacidad);
    f("consentimientoModal", consentimientoModal);
    f("consentimientoCompacto", consentimientoCompacto);
    f.Object("Instance", [] { return Instance ? &Instance->gameObject() : nullptr; });
}

}  // namespace crossbar
