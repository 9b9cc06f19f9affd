#pragma once
// The start object: owns the quiz catalog for the whole run (long-lived, one
// registered at a time) and asks for the player's consent from the first frame
// of its screen until it is accepted or declined: in a compact form beside the
// language list until the language table is ready, then as a modal card in the
// player's language. It also holds the privacy
// panel, which any screen can show.
#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "game/content/Data.h"

namespace engine {
class GameObject;
}

namespace crossbar {

class InicioController : public engine::Behaviour {
public:
    static InicioController* Instance;

    engine::GameObject* panelGDPR = nullptr;
    engine::GameObject* panelPrivacidad = nullptr;
    // The consent panel's two forms, children of `panelGDPR`: one shows.
    engine::GameObject* consentimientoModal = nullptr;
    engine::GameObject* consentimientoCompacto = nullptr;
    // The catalog, authored with the screen that holds the start object:
    // given whole, or read by `leerDatos` when it is first needed (GetDatos)
    // or on the frames after the first screen is shown, whichever is first.
    std::shared_ptr<const Data> datos;
    std::function<std::shared_ptr<const Data>()> leerDatos;

    void Start() override;
    void Update() override;
    // Shows one of its panels, its texts in the language of the moment.
    void MostrarPanel(engine::GameObject* panel);
    // Whether the player has answered the consent panel, either way.
    static bool ConsentimientoRespondido();
    void OnDestroy() override;
    const Data& GetDatos();
    // Reads what the start left to be read after its first screen (the
    // crest table, then the catalog), if it has not been read yet.
    static void LeerPendiente();

    std::string ClassName() const override { return "InicioController"; }
    void Fields(engine::FieldList& f) override;

private:
    // Shows the consent panel in one of its forms, its texts as they are now.
    void MostrarConsentimiento(bool modal);

    // The frames run since the start object started; the first screen is
    // shown and takes taps at the second.
    int frames_ = 0;
    bool consentimientoPedido_ = false;
    bool compacto_ = false;
};

}  // namespace crossbar
