/*
 * Gives the screens their shared helpers: changing screens, filling the top bar, parsing colours,
 * storing the consent and vote answers, and opening links or the privacy text. The helpers keep
 * little state of their own; they work through the engine, its services and the global player,
 * start object and language manager, and check those global pointers before use. Loading is the
 * one operation spread over several frames, as a sequence that the calling screen runs.
 */
#include "game/screens/Funciones.h"

#include "engine/pictures/PictureLibrary.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/HtmlColor.h"
#include "engine/core/Log.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/services/Browser.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/content/LevelTable.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/InicioController.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/Player.h"
#include "game/storage/PrefKeys.h"
#include "game/storage/SaveSystem.h"

namespace crossbar {
namespace {

void PlaySourceOf(const engine::GameObject* o) {
    if (!o) return;
    if (auto* src = o->GetComponent<engine::AudioSource>()) src->Play();
}

}  // namespace

void Funciones::PlayClick() const {
    PlaySourceOf(sonido);
}

void Funciones::IrEscena(std::int32_t numEscena) {
    engine::Engine::Current().LoadScreen(numEscena);
}

// Both widgets may be null. The sequence resumes on later frames with these same pointers, so the
// caller's objects must outlive it.
engine::Sequence Funciones::LoadLevel(std::int32_t sceneIndex, engine::Image* background,
                                      engine::Slider* slider) {
    PlayClick();
    auto operation = engine::Engine::Current().LoadScreenAsync(sceneIndex);
    while (!operation->isDone) {
        if (background) background->gameObject().SetActive(true);
        // Progress is scaled so that 0.9 already fills the bar: 0.45 shows 0.5, and anything from
        // 0.9 up shows 1.
        if (slider) slider->SetValue(std::clamp(operation->progress / 0.9f, 0.0f, 1.0f));
        if (background) engine::TweenOpacity(background, 1.0f, 1.0f);
        engine::Log::Info("Loading the Scene");
        co_await engine::WaitFrame();
    }
}

// The parameters run from last part to first, the reverse of how the result reads: ("15", "/",
// "7") gives "7/15".
std::string Funciones::ConstruirString(const std::string& parteFinal, const std::string& parteMedio,
                                       const std::string& parteInicio) {
    return parteInicio + parteMedio + parteFinal;
}

// Text that does not parse gives the clear colour, so a mistyped code makes its target vanish
// instead of stopping the screen.
engine::Color Funciones::HexColor(const std::string& hex) {
    engine::Color c;
    if (!engine::ParseHtmlColor(hex, c)) c = engine::Color::Clear();
    return c;
}

void Funciones::CargarPanelSuperior(engine::Label* txtPuntos, const std::string& puntos,
                                    engine::Label* txtPistas, bool directo) {
    // When not direct, the label's present text is taken as the total: a label reading "15" with
    // points "7" becomes "7/15".
    if (txtPuntos)
        txtPuntos->text = directo ? puntos : ConstruirString(txtPuntos->text, "/", puntos);
    Player* jugador = SeccionesManager::jugador;
    // The coins go in front of whatever the label already holds, so "/15" with 8 coins becomes
    // "8/15". This expects the authored text: a second call on the same label would prefix it
    // again.
    if (txtPistas)
        txtPistas->text =
            ConstruirString(txtPistas->text, "", std::to_string(jugador ? jugador->coins : 0));
}

void Funciones::ChangeInteractable(engine::Button* btn) {
    if (btn) btn->interactable = !btn->interactable;
}

void Funciones::Disabled(engine::GameObject* go) {
    if (go) go->SetActive(false);
}

void Funciones::Privacidad() {
    // Where no address serves the privacy page, the game shows its own text.
    const std::string url = engine::Services::HasSettings()
                                ? engine::Services::BuildSettings().privacyPolicyUrl
                                : std::string();
    if (url.empty())
        MostrarPrivacidad();
    else
        engine::Services::SystemBrowser().Open(url);
}

void Funciones::IraLink(const std::string& link) {
    PlayClick();
    engine::Services::SystemBrowser().Open(link);
}

void Funciones::MarcaCompleta(engine::Image* marca, bool completa) {
    if (!marca) return;
    marca->color = completa ? HexColor("#FFD200") : engine::Color::White();
    marca->picture = engine::PictureLibrary::Get(completa ? "ui-star" : "ui-star-outline");
}

void Funciones::SetGDPR(engine::GameObject* gdprPanel) {
    // InicioController::ConsentimientoRespondido takes a 1 under this key or under the declined
    // one as an answer, which keeps the panel from being asked again.
    engine::Services::Prefs().SetInt(PrefKeys::gdpr, 1);
    if (gdprPanel) gdprPanel->SetActive(false);
}

void Funciones::RechazarGDPR(engine::GameObject* gdprPanel) {
    engine::Services::Prefs().SetInt(PrefKeys::gdprRechazo, 1);
    engine::Log::Info("Consent declined: adverts stay non-personalised");
    if (gdprPanel) gdprPanel->SetActive(false);
}

void Funciones::MostrarPrivacidad() {
    PlayClick();
    // The start object is long-lived and owns the panel, which is why other screens can show it;
    // without that object there is only a warning.
    if (InicioController::Instance)
        InicioController::Instance->MostrarPanel(InicioController::Instance->panelPrivacidad);
    else
        engine::Log::Warning("Funciones: no start object holds the privacy panel");
}

void Funciones::ResetearJuego() {
    PlayClick();
    // The section levels' files, in the order the levels open; the emoji
    // level's file and the player file are kept.
    for (std::string_view file : LevelTable::ArchivosEnOrdenDeApertura())
        SaveSystem::DeleteAciertos(std::string(file));
    engine::Engine::Current().LoadScreen(0);
}

void Funciones::CambiarIdioma() {
    if (LocalizationManager* m = LocalizationManager::instance) {
        // The shared pointer is cleared before the object is destroyed, so code that tests it,
        // such as InicioController::Update, finds no manager rather than one on its way out.
        LocalizationManager::instance = nullptr;
        engine::Engine::Current().Destroy(&m->gameObject());
    }
}

void Funciones::JuegoVotado(std::int32_t voto) {
    auto& prefs = engine::Services::Prefs();
    // A stored 1 is final, while any other value can be replaced: 0 followed by 1 stores 1, and a
    // later 0 changes nothing.
    if (prefs.GetInt(PrefKeys::voto) != 1) prefs.SetInt(PrefKeys::voto, voto);
}

void Funciones::Fields(engine::FieldList& f) {
    f("sonido", sonido);
    f("sonidoLock", sonidoLock);
    f("objetoParaAnimar", objetoParaAnimar);
    f("movimientoParaAnimar", movimientoParaAnimar);
}

}  // namespace crossbar
