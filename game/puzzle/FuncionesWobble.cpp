// The wobble of the answer rows after a wrong answer.
#include "engine/scene/Engine.h"
#include "game/screens/Funciones.h"

namespace crossbar {

void Funciones::RotaryEscalar(engine::GameObject* objeto) {
    if (!objeto) return;
    engine::TweenScale(objeto, {1.05f, 1.05f, 0}, 0.35f);
    engine::TweenRotate(objeto, 2, 0.25f);
    engine::TweenRotate(objeto, -2, 0.25f).Delay(0.15f);
    engine::TweenRotate(objeto, 0, 0.25f).Delay(0.25f);
    engine::TweenScale(objeto, {1, 1, 0}, 0.5f).Delay(0.5f);
}

}  // namespace crossbar
