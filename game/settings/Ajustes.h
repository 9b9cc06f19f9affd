#pragma once
// The settings panel of the section menu, opened from the gear on its top
// bar: the sound effects on or off, personalised adverts on or off (the
// consent, changed as easily as it was given), the language, the reset of
// the progress (after its question), the privacy text and the About panel
// with the version and the licences of the fonts and libraries the game uses,
// and the backup of the progress and its restore (CopiaSeguridad).
//
// A backup leaves and comes back the platform's way: where the app has
// installed a carrier (a web page: a download and the file picker), through
// it; otherwise (the desktop) the backup card asks for the file's name, typed
// on the keyboard, with the backup's file in the home folder to begin with.
//
// The sound choice is kept under "silencio" and applied to every sound
// source at once, at start-up and whenever it changes. The consent is the
// pair "gdpr" (1: accepted) and "gdprRechazo" (1: declined); the next advert
// requested follows it. A line at the foot of the panel says how safely this
// device keeps the progress.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace crossbar {

class Funciones;

class Ajustes : public engine::Behaviour {
public:
    Funciones* f = nullptr;
    engine::GameObject* panelAjustes = nullptr;
    // Shows "On" or "Off" for the sound effects, on a switch whose look
    // says it too: its colour and its icon.
    engine::Label* txtSonido = nullptr;
    engine::Image* imgSonido = nullptr;
    engine::Image* iconoSonido = nullptr;
    // The same for personalised adverts.
    engine::Label* txtAnuncios = nullptr;
    engine::Image* imgAnuncios = nullptr;
    // A switch's colour when on and when off, authored with the panel.
    engine::Color colorEncendido = engine::Color::White();
    engine::Color colorApagado = engine::Color::White();
    engine::Color tintaEncendido = engine::Color::White();
    engine::Color tintaApagado = engine::Color::White();
    engine::GameObject* panelAcerca = nullptr;
    engine::Label* txtVersion = nullptr;
    // How safely the progress is kept on this device.
    engine::Label* txtGuardado = nullptr;
    engine::Label* txtLicencias = nullptr;
    // The backup card: its title, the file's name (typed; hidden where the
    // platform carries the file), the button that goes on with its caption,
    // and the outcome.
    engine::GameObject* panelCopia = nullptr;
    engine::Label* txtCopiaTitulo = nullptr;
    engine::GameObject* campoArchivo = nullptr;
    engine::Label* txtArchivo = nullptr;
    engine::Button* btnConfirmarCopia = nullptr;
    engine::Label* txtConfirmarCopia = nullptr;
    engine::Label* txtCopiaMensaje = nullptr;

    void Start() override;
    void Update() override;

    // Controls.
    void Mostrar();
    void Cerrar();
    void CambiarSonido();
    void CambiarAnuncios();
    void MostrarAcerca();
    void CerrarAcerca();
    // The menu's reset question (SeccionesManager::PreguntarResetear), over
    // the settings; its own Reset button resets.
    void PreguntarReset();
    // The menu's own actions, from the panel: the language choice (back to
    // the start-up screen) and the privacy text.
    void CambiarIdioma();
    void Privacidad();
    // "Back up progress" and "Restore progress": through the carrier, else
    // the backup card asking for the file; its button backs up or restores.
    void HacerCopia();
    void RestaurarCopia();
    void ConfirmarCopia();
    void CerrarCopia();

    // How a platform carries a backup itself. `ofrecer` hands the file to the
    // player (true when it was); `elegir` lets the player pick one, whose
    // bytes come back through CopiaElegida.
    struct Transporte {
        std::function<bool(const std::string& nombre, const std::string& bytes)> ofrecer;
        std::function<void()> elegir;
    };
    static void InstalarTransporte(Transporte transporte);
    // A backup the player picked, restored (main thread); the outcome shows
    // on the backup card.
    static void CopiaElegida(const std::string& bytes);
    // A picked file that could not be taken: the card says why.
    static void CopiaNoLeida(const std::string& porque);
    // Forgets an outcome not shown yet (tests).
    static void ResetStatics();
    // The file the card offers first: "crossbar.backup" in the home folder.
    static std::string ArchivoInicial();

    // Applies the stored sound choice to the audio (at start-up).
    static void AplicarSonido();
    static bool SonidoActivo();
    static bool AnunciosPersonalizados();

    // The language key of the line on how safely the progress is kept.
    static const char* ClaveGuardado();
    // The fonts and libraries with their licences, in the current language.
    static std::string Licencias();

    std::string ClassName() const override { return "Ajustes"; }
    void Fields(engine::FieldList& f) override;
    static void StaticFields(engine::FieldList& f);

private:
    void MostrarSonido();
    void MostrarGuardado();
    // Its words are the language keys `claves` ("ON", "OFF"), on and off.
    void MostrarInterruptor(engine::Label* texto, engine::Image* fondo, bool encendido,
                            const char* const (&claves)[2]) const;
    void AbrirCopia(bool restaurar);
    void MostrarAviso();
    bool restaurar_ = false;
};

}  // namespace crossbar
