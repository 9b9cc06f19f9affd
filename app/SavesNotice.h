#pragma once
// Tells the player, once, when nothing they do will be kept: the data folder
// cannot be written, or the game cannot make sure it is the only one on it,
// or another game took the folder while this one ran. A card over the top of
// every screen, on the long-lived canvas, with an OK button that puts it
// away; a new reason shows it again. The driver reads it as
// `SavesNotice.texto` (empty while there is nothing to say) and
// `SavesNotice.mostrado`, and closes it with `press SavesNotice.Cerrar`.
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace crossbar::app {

class SavesNotice : public engine::Behaviour {
public:
    // What there is to say now, asked every frame; empty for nothing.
    using Reason = std::function<std::string()>;
    explicit SavesNotice(Reason reason) : reason_(std::move(reason)) {}

    void Awake() override;
    void Update() override;
    void Cerrar();

    std::string ClassName() const override { return "SavesNotice"; }
    void Fields(engine::FieldList& f) override;

private:
    Reason reason_;
    // The last reason shown: each is said once.
    std::string dicho_;
    std::string texto_;
    bool mostrado_ = false;
    engine::GameObject* card_ = nullptr;
    engine::Label* label_ = nullptr;
};

}  // namespace crossbar::app
