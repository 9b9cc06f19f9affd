#include "game/settings/Ajustes.h"

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Fields.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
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

void Ajustes::Start() {
    if (txtVersion)
        txtVersion->text =
            "Crossbar " + (engine::Application::Version().empty() ? std::string("-")
                                                                  : engine::Application::Version());
    MostrarSonido();
}

bool Ajustes::AnunciosPersonalizados() {
    return engine::Services::HasPrefs() && engine::Services::Prefs().GetInt(PrefKeys::gdpr) == 1;
}

void Ajustes::MostrarInterruptor(engine::Label* texto, engine::Image* fondo, bool encendido,
                                 const char* const (&claves)[2]) const {
    if (texto) {
        texto->text = LocalizationManager::Lookup(claves[encendido ? 0 : 1]);
        texto->color = encendido ? tintaEncendido : tintaApagado;
    }
    if (fondo) fondo->color = encendido ? colorEncendido : colorApagado;
}

void Ajustes::MostrarSonido() {
    const bool activo = SonidoActivo();
    MostrarInterruptor(txtSonido, imgSonido, activo, {"ON", "OFF"});
    if (iconoSonido)
        iconoSonido->picture = engine::PictureLibrary::Get(activo ? "emoji-1f50a" : "emoji-1f507");
    // The adverts' own words agree with their name in every language.
    MostrarInterruptor(txtAnuncios, imgAnuncios, AnunciosPersonalizados(), {"ADS_ON", "ADS_OFF"});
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

void Ajustes::CambiarAnuncios() {
    auto& prefs = engine::Services::Prefs();
    const bool personalizados = !AnunciosPersonalizados();
    // Either answer keeps the consent panel from asking again.
    prefs.SetInt(PrefKeys::gdpr, personalizados ? 1 : 0);
    prefs.SetInt(PrefKeys::gdprRechazo, personalizados ? 0 : 1);
    engine::Log::Info(personalizados ? "Consent given in the settings: adverts may be personalised"
                                     : "Consent withdrawn in the settings: adverts stay "
                                       "non-personalised");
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
    f.Computed("anunciosPersonalizados",
               [] { return engine::ToFieldValue(AnunciosPersonalizados()); });
}

void Ajustes::Fields(engine::FieldList& fields) {
    StaticFields(fields);
    fields("f", f);
    fields("panelAjustes", panelAjustes);
    fields("txtSonido", txtSonido);
    fields("imgSonido", imgSonido);
    fields("iconoSonido", iconoSonido);
    fields("txtAnuncios", txtAnuncios);
    fields("imgAnuncios", imgAnuncios);
    fields("panelAcerca", panelAcerca);
    fields("txtVersion", txtVersion);
}

}  // namespace crossbar
