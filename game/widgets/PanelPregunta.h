#pragma once
// A question put to the player before something that cannot be undone: a
// panel with a text that gives a number ("You will lose 12 solved quizzes")
// and two buttons, one that goes back and one that goes on. The panel rests
// hidden; Preguntar fills the text and shows it, Cerrar hides it. What the
// go-on button does is bound to it where the panel is built; Cerrar is bound
// to the go-back button.
//
// The text is the language key for the number: `clave` with "{0}" standing
// for it, `claveUno` for exactly 1 and `claveNinguno` for 0 (each falls back
// to `clave` when empty).
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Label;
}

namespace crossbar {

class PanelPregunta : public engine::Behaviour {
public:
    engine::Label* texto = nullptr;
    std::string clave;
    std::string claveUno;
    std::string claveNinguno;

    void Preguntar(std::int32_t numero);
    void Cerrar();

    std::string ClassName() const override { return "PanelPregunta"; }
    void Fields(engine::FieldList& f) override;
};

}  // namespace crossbar
