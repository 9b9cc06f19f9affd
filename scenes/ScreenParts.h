#pragma once
// Small building blocks the screen builders share: placing objects on the
// 1080 x 1920 canvas, labels, plain buttons, and controls that reach the
// shown screen's Funciones when clicked.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace crossbar {
class Funciones;
}

namespace crossbar::scenes {

// A child whose centre sits at `centre`, relative to the parent's centre.
engine::GameObject* Place(engine::GameObject& parent, const std::string& name, engine::Vec2 centre,
                          engine::Vec2 size);
// A child covering its whole parent.
engine::GameObject* Fill(engine::GameObject& parent, const std::string& name);
engine::Label* AddText(engine::GameObject& parent, const std::string& name, const std::string& text,
                       engine::Vec2 centre, engine::Vec2 size, int fontSize,
                       engine::Color color = engine::Color::White());
// A coloured plate with a button and a caption.
engine::Button* AddPlateButton(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, engine::Vec2 centre, engine::Vec2 size,
                               engine::Color plate, int fontSize = 52);
// A click that calls `call` on the Funciones of the shown screen (or of the
// long-lived objects). Controls that outlive their screen use it so that they
// never hold on to a screen's component that has gone.
std::function<void()> OnFunciones(std::function<void(Funciones&)> call);

}  // namespace crossbar::scenes
