#pragma once
// The start object: owns the quiz catalog for the whole run (long-lived, one
// registered at a time) and asks for the player's consent, once the language
// table is ready, until it is accepted or declined. It also holds the privacy
// panel, which any screen can show.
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
    // The catalog, authored with the screen that holds the start object.
    std::shared_ptr<const Data> datos;

    void Start() override;
    void Update() override;
    // Shows one of its panels, its texts in the language of the moment.
    void MostrarPanel(engine::GameObject* panel);
    // Whether the player has answered the consent panel, either way.
    static bool ConsentimientoRespondido();
    void OnDestroy() override;
    const Data& GetDatos() const;

    std::string ClassName() const override { return "InicioController"; }
    void Fields(engine::FieldList& f) override;

private:
    bool consentimientoPedido_ = false;
};

}  // namespace crossbar
