#pragma once
// The short celebration of a solved quiz: a burst of stars round the tick and
// a coin that flies to the purse and lands there with its sound. It is over
// in under half a second and nothing in it takes a tap, so it never stands
// between the player and the next one.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace crossbar {

class Celebracion : public engine::Behaviour {
public:
    // The flying coin, hidden at rest, and where it flies from and to (its
    // parent's coordinates).
    engine::GameObject* moneda = nullptr;
    engine::Vec2 desde{0, 0};
    engine::Vec2 hacia{0, 0};
    // The purse the coin lands in: it gives a small bounce.
    engine::GameObject* bolsa = nullptr;
    // The burst: stars at rest on its centre, hidden, each flying out along
    // its own direction.
    std::vector<engine::GameObject*> chispas;
    float alcance = 150;
    // The coin's sound.
    engine::GameObject* sonido = nullptr;

    // How long the whole of it lasts.
    static constexpr float kSegundos = 0.45f;

    void Lanzar();

    std::string ClassName() const override { return "Celebracion"; }
    void Fields(engine::FieldList& f) override;

private:
    engine::Sequence Aterrizar();
};

}  // namespace crossbar
