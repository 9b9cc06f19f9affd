#include "game/settings/Ajustes.h"

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/services/Preferences.h"
#include "engine/services/SavesKeeping.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/Funciones.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {

void Ajustes::AplicarSonido() {
    engine::Audio::SetMuted(!SonidoActivo());
}

bool Ajustes::SonidoActivo() {
    return !engine::Services::HasPrefs() ||
           engine::Services::Prefs().GetInt(PrefKeys::silencio) != 1;
}

const std::string& Ajustes::Licencias() {
    static const std::string kTexto =
        "Lato: SIL Open Font License 1.1\n"
        "DejaVu Sans: Bitstream Vera Fonts licence\n"
        "Noto Color Emoji: SIL Open Font License 1.1\n"
        "SDL 2, SDL_ttf, SDL_image: zlib licence\n"
        "cairo: GNU LGPL 2.1 or Mozilla Public License 1.1\n"
        "FreeType: FreeType License; HarfBuzz: MIT licence\n"
        "libpng: PNG Reference Library License; zlib: zlib licence\n"
        "libcurl: curl licence; OpenSSL: Apache License 2.0\n"
        "JSON for Modern C++ (nlohmann): MIT licence\n"
        "\n"
        "The full texts: /usr/share/doc/<package>/copyright";
    return kTexto;
}

const char* Ajustes::ClaveGuardado() {
    switch (engine::CurrentSavesKeeping()) {
        case engine::SavesKeeping::Safe:
            return "SAVES_SAFE";
        case engine::SavesKeeping::BestEffort:
            return "SAVES_BEST_EFFORT";
        case engine::SavesKeeping::NotKept:
            break;
    }
    return "SAVES_NOT_KEPT";
}

void Ajustes::Start() {
    if (txtVersion)
        txtVersion->text =
            "Crossbar " + (engine::Application::Version().empty() ? std::string("-")
                                                                  : engine::Application::Version());
    MostrarSonido();
    MostrarGuardado();
}

void Ajustes::MostrarSonido() {
    if (txtSonido) txtSonido->text = LocalizationManager::Lookup(SonidoActivo() ? "ON" : "OFF");
}

void Ajustes::MostrarGuardado() {
    if (txtGuardado) txtGuardado->text = LocalizationManager::Lookup(ClaveGuardado());
}

void Ajustes::Mostrar() {
    MostrarSonido();
    MostrarGuardado();
    if (panelAjustes) panelAjustes->SetActive(true);
}

void Ajustes::Cerrar() {
    if (panelAjustes) panelAjustes->SetActive(false);
}

void Ajustes::CambiarSonido() {
    engine::Services::Prefs().SetInt(PrefKeys::silencio, SonidoActivo() ? 1 : 0);
    AplicarSonido();
    MostrarSonido();
}

void Ajustes::MostrarAcerca() {
    if (panelAcerca) panelAcerca->SetActive(true);
}

void Ajustes::CerrarAcerca() {
    if (panelAcerca) panelAcerca->SetActive(false);
}

void Ajustes::PreguntarReset() {
    // The settings belong to the section menu, whose question tells what a
    // reset loses.
    if (auto* sm = gameObject().GetComponent<SeccionesManager>())
        sm->PreguntarResetear();
    else
        engine::Log::Warning("Ajustes: no section menu to ask about the reset");
}

void Ajustes::CambiarIdioma() {
    if (!f) return;
    f->CambiarIdioma();
    f->IrEscena(0);
}

void Ajustes::Privacidad() {
    if (f) f->Privacidad();
}

void Ajustes::StaticFields(engine::FieldList& f) {
    f.Computed("sonido", [] { return engine::ToFieldValue(SonidoActivo()); });
    f.Computed("silenciado", [] { return engine::ToFieldValue(engine::Audio::Muted()); });
}

void Ajustes::Fields(engine::FieldList& fields) {
    StaticFields(fields);
    fields("f", f);
    fields("panelAjustes", panelAjustes);
    fields("txtSonido", txtSonido);
    fields("panelAcerca", panelAcerca);
    fields("txtVersion", txtVersion);
    fields("txtGuardado", txtGuardado);
}

}  // namespace crossbar
