#pragma once
// The section menu's "Daily" card: it opens today's quiz, or, once that is
// solved, shows the streak and the time until the next one, kept up to the
// minute.
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace crossbar {

class TarjetaDiario : public engine::Behaviour {
public:
    engine::Button* boton = nullptr;
    engine::Label* txtEstado = nullptr;
    // Over the card while today's quiz is solved: a tap there says why
    // nothing opens.
    engine::GameObject* aviso = nullptr;

    void Start() override;
    void Update() override;

    std::string ClassName() const override { return "TarjetaDiario"; }
    void Fields(engine::FieldList& f) override;

private:
    void Mostrar();
    int segundosMostrados_ = -1;
};

}  // namespace crossbar
