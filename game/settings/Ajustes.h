#pragma once
// The settings panel of the section menu, opened from the gear on its top
// bar: the sound effects on or off, the language, the reset of the progress
// (after its question), the privacy text and the About panel with the
// version and the licences of the fonts and libraries the game uses.
//
// The sound choice is kept under "silencio" and applied to every sound
// source at once, at start-up and whenever it changes.
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace crossbar {

class Funciones;

class Ajustes : public engine::Behaviour {
public:
    Funciones* f = nullptr;
    engine::GameObject* panelAjustes = nullptr;
    // Shows "On" or "Off" for the sound effects.
    engine::Label* txtSonido = nullptr;
    engine::GameObject* panelAcerca = nullptr;
    engine::Label* txtVersion = nullptr;
    engine::Label* txtLicencias = nullptr;

    void Start() override;

    // Controls.
    void Mostrar();
    void Cerrar();
    void CambiarSonido();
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

    // The About panel's text of the fonts and libraries and their licences.
    // The fonts and libraries with their licences, in the current language.
    static std::string Licencias();

    std::string ClassName() const override { return "Ajustes"; }
    void Fields(engine::FieldList& f) override;
    static void StaticFields(engine::FieldList& f);

private:
    void MostrarSonido();
};

}  // namespace crossbar
