#pragma once
// The start object: owns the quiz catalog for the whole run (long-lived, one
// registered at a time) and shows the consent panel until it is accepted.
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
    // The catalog, authored with the screen that holds the start object.
    std::shared_ptr<const Data> datos;

    void Start() override;
    void OnDestroy() override;
    const Data& GetDatos() const;

    std::string ClassName() const override { return "InicioController"; }
    void Fields(engine::FieldList& f) override;
};

}  // namespace crossbar
