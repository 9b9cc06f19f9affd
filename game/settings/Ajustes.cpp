#include "game/settings/Ajustes.h"

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/services/Preferences.h"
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

std::string Ajustes::Licencias() {
    // The names of the licences are their own; the words around them are
    // the language's.
    auto t = [](const char* key) { return LocalizationManager::Lookup(key); };
    return "Lato: SIL Open Font License 1.1\n"
           "DejaVu Sans: " +
           t("LICENCE_VERA") +
           "\n"
           "Noto Color Emoji: SIL Open Font License 1.1\n"
           "SDL 2, SDL_ttf, SDL_image: " +
           t("LICENCE_ZLIB") + "\n" + "cairo: " + t("LICENCE_LGPL_OR_MPL") + "\n" +
           "FreeType: FreeType License; HarfBuzz: " + t("LICENCE_MIT") + "\n" +
           "libpng: PNG Reference Library License; zlib: " + t("LICENCE_ZLIB") + "\n" +
           "libcurl: " + t("LICENCE_CURL") + "; OpenSSL: Apache License 2.0\n" +
           "JSON for Modern C++ (nlohmann): " + t("LICENCE_MIT") + "\n\n" + t("ABOUT_FULL_TEXTS") +
           ": /usr/share/doc/<package>/copyright";
}

void Ajustes::Start() {
    if (txtVersion)
        txtVersion->text =
            "Crossbar " + (engine::Application::Version().empty() ? std::string("-")
                                                                  : engine::Application::Version());
    MostrarSonido();
}

void Ajustes::MostrarSonido() {
    if (txtSonido) txtSonido->text = LocalizationManager::Lookup(SonidoActivo() ? "ON" : "OFF");
}

void Ajustes::Mostrar() {
    MostrarSonido();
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
    if (txtLicencias) txtLicencias->text = Licencias();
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
    fields("txtLicencias", txtLicencias);
}

}  // namespace crossbar
