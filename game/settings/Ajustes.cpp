/*
 * Drives the settings: it switches sound and advert consent, and backs up or restores progress
 * through an installed carrier or a card with a typed file name. A switch change is written to the
 * preferences first, and the labels, colours and mute state are then read back from there. Backup
 * and restore outcomes travel as text in process-wide strings, because the carrier's answers
 * arrive in static methods with no panel at hand. MostrarAviso puts a pending text on the card
 * once and clears it; the outcome of a successful restore waits in a second string until the next
 * Start moves it over.
 */
#include "game/settings/Ajustes.h"

#include <cstdlib>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Fields.h"
#include "engine/services/Preferences.h"
#include "engine/services/SavesKeeping.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/Funciones.h"
#include "game/screens/SeccionesManager.h"
#include "game/settings/CopiaSeguridad.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {
namespace {

// Both functions are empty until InstalarTransporte runs, and an empty one sends its action to the
// backup card instead.
Ajustes::Transporte& Instalado() {
    static Ajustes::Transporte transporte;
    return transporte;
}

// A backup's outcome to show on the card: the live settings show it at their
// next frame, or when the menu starts anew after a restore.
std::string& AvisoPendiente() {
    static std::string aviso;
    return aviso;
}

// A restore's outcome: the menu opens anew on the restored progress, and its
// new settings show it as they start.
std::string& AvisoTrasRestaurar() {
    static std::string aviso;
    return aviso;
}

// The name typed on the card, kept while the game runs.
std::string& ArchivoEscrito() {
    static std::string archivo = Ajustes::ArchivoInicial();
    return archivo;
}

// The detail follows the translated text after one space, for example the done text and then
// "/crossbar.backup"; an empty detail adds no trailing space.
std::string Resultado(const char* clave, const std::string& detalle) {
    std::string texto = LocalizationManager::Lookup(clave);
    return detalle.empty() ? texto : texto + " " + detalle;
}

}  // namespace

// HOME counts only as an absolute path: "/home/u" gives "/home/u/crossbar.backup", while an unset
// or relative HOME leaves the folder empty and gives "/crossbar.backup".
std::string Ajustes::ArchivoInicial() {
    const char* home = std::getenv("HOME");
    const std::string carpeta = home && home[0] == '/' ? home : "";
    return carpeta + "/" + CopiaSeguridad::kNombreArchivo;
}

void Ajustes::InstalarTransporte(Transporte transporte) {
    Instalado() = std::move(transporte);
}

// The carrier stays installed; the file name is worked out again, so a changed HOME takes effect
// here.
void Ajustes::ResetStatics() {
    AvisoPendiente().clear();
    AvisoTrasRestaurar().clear();
    ArchivoEscrito() = ArchivoInicial();
}

// Success goes to the string that only Start reads. In the pending one, the settings about to be
// replaced could show and clear it at their next frame, and the new menu would have nothing to
// tell.
void Ajustes::CopiaElegida(const std::string& bytes) {
    std::string error;
    if (CopiaSeguridad::Restaurar(bytes, error))
        AvisoTrasRestaurar() = Resultado("RESTORE_DONE", "");
    else
        AvisoPendiente() = Resultado("RESTORE_FAILED", error);
}

void Ajustes::AplicarSonido() {
    engine::Audio::SetMuted(!SonidoActivo());
}

// Sound is on unless the stored value is exactly 1, and also while no preferences exist; the first
// test keeps Prefs() from being called then.
bool Ajustes::SonidoActivo() {
    return !engine::Services::HasPrefs() ||
           engine::Services::Prefs().GetInt(PrefKeys::silencio) != 1;
}

std::string Ajustes::Licencias() {
    // The names of the licences are their own; the words around them are
    // the language's.
    auto t = [](const char* key) { return LocalizationManager::Lookup(key); };
    // Neighbouring literals are joined before any + applies, and t() returns a std::string, so
    // each + has a string on at least one side. A + between two bare literals at the start would
    // not compile.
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

// The value is asked for at each call. NotKept leaves the switch and shares the last return with
// any value outside the enumeration.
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
    // The card's title depends on restaurar_, which is false in newly made settings, so it is set
    // here before MostrarAviso below shows the text.
    if (!AvisoTrasRestaurar().empty()) {
        restaurar_ = true;
        AvisoPendiente() = std::move(AvisoTrasRestaurar());
        // A moved-from string has unspecified contents; without the clear a later Start could show
        // the outcome again.
        AvisoTrasRestaurar().clear();
    }
    MostrarAviso();
}

void Ajustes::Update() {
    // Comes before the typing: an outcome shown now hides the file field, so this frame's keys no
    // longer change the name.
    MostrarAviso();
    if (!panelCopia || !panelCopia->ActiveSelf() || !campoArchivo || !campoArchivo->ActiveSelf())
        return;
    // The file's name is typed on the keyboard while the card asks for it.
    std::string& archivo = ArchivoEscrito();
    bool cambio = false;
    for (const engine::KeyPress& k : engine::Input::Keys()) {
        if (k.kind == engine::KeyPress::Kind::Backspace) {
            // Backspace removes a whole code point, not a byte: "ñ" takes two bytes in UTF-8, and
            // dropping only the last would leave broken text. An empty name stays empty.
            std::u32string letras = engine::DecodeUtf8(archivo);
            if (!letras.empty()) letras.pop_back();
            archivo.clear();
            for (char32_t c : letras)
                engine::AppendUtf8(archivo, c);
        } else if (k.letter >= 0x20 && k.letter != 0x7F) {
            // Control codes below 0x20 and delete (0x7F) are left out of the name, and so is a key
            // press whose letter is 0.
            engine::AppendUtf8(archivo, k.letter);
        }
        cambio = true;
    }
    if (cambio && txtArchivo) txtArchivo->text = archivo;
}

void Ajustes::MostrarAviso() {
    std::string& aviso = AvisoPendiente();
    // Without a card the text stays pending instead of being lost.
    if (aviso.empty() || !panelCopia) return;
    panelCopia->SetActive(true);
    if (campoArchivo) campoArchivo->SetActive(false);
    if (btnConfirmarCopia) btnConfirmarCopia->gameObject().SetActive(false);
    if (txtCopiaTitulo)
        txtCopiaTitulo->text = LocalizationManager::Lookup(restaurar_ ? "RESTORE" : "BACKUP");
    if (txtCopiaMensaje) txtCopiaMensaje->text = aviso;
    // Update calls this each frame, so a text left here would reopen the card right after the
    // player closed it.
    aviso.clear();
}

void Ajustes::HacerCopia() {
    if (!Instalado().ofrecer) {
        AbrirCopia(false);
        return;
    }
    restaurar_ = false;
    std::string error;
    std::optional<std::string> copia = CopiaSeguridad::Hacer(error);
    // When no copy was made, the carrier is not called and the error from Hacer stands.
    if (copia && !Instalado().ofrecer(CopiaSeguridad::kNombreArchivo, *copia))
        error = "the page could not hand the file over";
    AvisoPendiente() =
        copia && error.empty() ? Resultado("BACKUP_DONE", "") : Resultado("BACKUP_FAILED", error);
    MostrarAviso();
}

void Ajustes::RestaurarCopia() {
    if (!Instalado().elegir) {
        AbrirCopia(true);
        return;
    }
    // The picked file comes back later, through CopiaElegida.
    restaurar_ = true;
    // CopiaElegida is static and cannot set the card's mode, so restaurar_ has to be set before
    // the picker opens.
    Instalado().elegir();
}

// Shows the field and button again that MostrarAviso hides with an outcome, so reopening the card
// is the way to retry. The name typed earlier is still there.
void Ajustes::AbrirCopia(bool restaurar) {
    restaurar_ = restaurar;
    if (!panelCopia) return;
    panelCopia->SetActive(true);
    if (campoArchivo) campoArchivo->SetActive(true);
    if (txtArchivo) txtArchivo->text = ArchivoEscrito();
    if (btnConfirmarCopia) btnConfirmarCopia->gameObject().SetActive(true);
    if (txtCopiaTitulo)
        txtCopiaTitulo->text = LocalizationManager::Lookup(restaurar ? "RESTORE" : "BACKUP");
    if (txtConfirmarCopia)
        txtConfirmarCopia->text =
            LocalizationManager::Lookup(restaurar ? "RESTORE_DO" : "BACKUP_DO");
    if (txtCopiaMensaje) txtCopiaMensaje->text = LocalizationManager::Lookup("BACKUP_FILE");
}

// One button serves both actions; restaurar_, set when the card was opened, decides which runs.
void Ajustes::ConfirmarCopia() {
    std::string error;
    const std::string& archivo = ArchivoEscrito();
    if (restaurar_) {
        // A restore that succeeds opens the menu anew; the new settings show it.
        if (CopiaSeguridad::RestaurarDe(archivo, error)) {
            AvisoTrasRestaurar() = Resultado("RESTORE_DONE", "");
            return;
        }
        AvisoPendiente() = Resultado("RESTORE_FAILED", error);
    } else {
        // The condition is evaluated before either branch, so `error` is already filled when the
        // failure text is built. On success the path tells the player where the file went.
        AvisoPendiente() = CopiaSeguridad::GuardarEn(archivo, error)
                               ? Resultado("BACKUP_DONE", archivo)
                               : Resultado("BACKUP_FAILED", error);
    }
    MostrarAviso();
}

void Ajustes::CerrarCopia() {
    if (panelCopia) panelCopia->SetActive(false);
}

void Ajustes::CopiaNoLeida(const std::string& porque) {
    engine::Log::Warning("The backup was refused: " + porque + "; nothing was changed");
    AvisoPendiente() = Resultado("RESTORE_FAILED", porque);
}

// Consent needs a stored 1; with no preferences the answer is no, the opposite of the sound's
// default.
bool Ajustes::AnunciosPersonalizados() {
    return engine::Services::HasPrefs() && engine::Services::Prefs().GetInt(PrefKeys::gdpr) == 1;
}

// The first key is the wording for on and the second for off, so {"ON", "OFF"} with `encendido`
// false shows "OFF". Label and background are each optional.
void Ajustes::MostrarInterruptor(engine::Label* texto, engine::Image* fondo, bool encendido,
                                 const char* const (&claves)[2]) const {
    if (texto) {
        texto->text = LocalizationManager::Lookup(claves[encendido ? 0 : 1]);
        texto->color = encendido ? tintaEncendido : tintaApagado;
    }
    if (fondo) fondo->color = encendido ? colorEncendido : colorApagado;
}

// Redraws the advert switch too, which is why CambiarAnuncios ends with this call.
void Ajustes::MostrarSonido() {
    const bool activo = SonidoActivo();
    MostrarInterruptor(txtSonido, imgSonido, activo, {"ON", "OFF"});
    if (iconoSonido)
        iconoSonido->picture = engine::PictureLibrary::Get(activo ? "emoji-1f50a" : "emoji-1f507");
    // The adverts' own words agree with their name in every language.
    MostrarInterruptor(txtAnuncios, imgAnuncios, AnunciosPersonalizados(), {"ADS_ON", "ADS_OFF"});
}

void Ajustes::MostrarGuardado() {
    if (txtGuardado) txtGuardado->text = LocalizationManager::Lookup(ClaveGuardado());
}

// Refreshes before showing, since the stored choices may have changed while the panel was closed.
void Ajustes::Mostrar() {
    MostrarSonido();
    MostrarGuardado();
    if (panelAjustes) panelAjustes->SetActive(true);
}

void Ajustes::Cerrar() {
    if (panelAjustes) panelAjustes->SetActive(false);
}

void Ajustes::CambiarSonido() {
    // The key stores silence, so the current state is written as it is: sound on writes 1, which
    // SonidoActivo then reads as off. The two calls below reread it and must come after.
    engine::Services::Prefs().SetInt(PrefKeys::silencio, SonidoActivo() ? 1 : 0);
    AplicarSonido();
    MostrarSonido();
}

void Ajustes::CambiarAnuncios() {
    auto& prefs = engine::Services::Prefs();
    const bool personalizados = !AnunciosPersonalizados();
    // Either answer keeps the consent panel from asking again.
    prefs.SetInt(PrefKeys::gdpr, personalizados ? 1 : 0);
    // The two keys are kept opposite: accepting writes 1 and 0, withdrawing writes 0 and 1.
    prefs.SetInt(PrefKeys::gdprRechazo, personalizados ? 0 : 1);
    engine::Log::Info(personalizados ? "Consent given in the settings: adverts may be personalised"
                                     : "Consent withdrawn in the settings: adverts stay "
                                       "non-personalised");
    MostrarSonido();
}

// The text is built at each opening, so it follows the current language.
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

// The language changes first; screen 0 then waits for the language table before it opens the menu
// again.
void Ajustes::CambiarIdioma() {
    if (!f) return;
    f->CambiarIdioma();
    f->IrEscena(0);
}

void Ajustes::Privacidad() {
    if (f) f->Privacidad();
}

// "sonido" is the stored choice and "silenciado" the audio's actual state; after AplicarSonido one
// is the reverse of the other.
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
    fields("txtGuardado", txtGuardado);
    fields("txtLicencias", txtLicencias);
    fields("panelCopia", panelCopia);
    fields("txtCopiaTitulo", txtCopiaTitulo);
    fields("campoArchivo", campoArchivo);
    fields("txtArchivo", txtArchivo);
    fields("btnConfirmarCopia", btnConfirmarCopia);
    fields("txtConfirmarCopia", txtConfirmarCopia);
    fields("txtCopiaMensaje", txtCopiaMensaje);
}

}  // namespace crossbar
