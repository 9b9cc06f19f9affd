#pragma once
// The settings panel of the section menu, opened from the gear on its top
// bar: the sound effects on or off, personalised adverts on or off (the
// consent, changed as easily as it was given), the language, the reset of
// the progress (after its question), the privacy text and the About panel
// with the version and the licences of the fonts and libraries the game uses.
//
// The sound choice is kept under "silencio" and applied to every sound
// source at once, at start-up and whenever it changes. The consent is the
// pair "gdpr" (1: accepted) and "gdprRechazo" (1: declined); the next advert
// requested follows it.
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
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

    void Start() override;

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

    // Applies the stored sound choice to the audio (at start-up).
    static void AplicarSonido();
    static bool SonidoActivo();
    static bool AnunciosPersonalizados();

    // The About panel's text of the fonts and libraries and their licences.
    static const std::string& Licencias();

    std::string ClassName() const override { return "Ajustes"; }
    void Fields(engine::FieldList& f) override;
    static void StaticFields(engine::FieldList& f);

private:
    void MostrarSonido();
    // Its words are the language keys `claves` ("ON", "OFF"), on and off.
    void MostrarInterruptor(engine::Label* texto, engine::Image* fondo, bool encendido,
                            const char* const (&claves)[2]) const;
};

}  // namespace crossbar
