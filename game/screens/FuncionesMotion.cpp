// The motion effects of Funciones: fixed, fire-and-forget batches of tweens
// bound to the screens' controls. Each batch's later steps are delayed to
// begin no earlier than the step before ends, and a tween takes its start
// value when it begins, so the steps follow each other without overlap.
// Scale targets have a depth factor of 0; rotations are absolute angles.
#include "engine/audio/Audio.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "game/screens/Funciones.h"

namespace crossbar {
namespace {

void Scale(engine::GameObject* go, float x, float y, float duration, float delay = 0) {
    engine::TweenScale(go, {x, y, 0}, duration).Delay(delay);
}

void Rotate(engine::GameObject* go, float degrees, float duration, float delay = 0) {
    engine::TweenRotate(go, degrees, duration).Delay(delay);
}

// Tilt one way, then the other, then back upright by 0.65 s.
void Shake(engine::GameObject* go) {
    Rotate(go, 25, 0.25f);
    Rotate(go, -25, 0.25f, 0.25f);
    Rotate(go, 0, 0.15f, 0.5f);
}

}  // namespace

void Funciones::AnimationZoom(engine::GameObject* go) {
    Scale(go, 1.25f, 1.25f, 0.25f);
    Scale(go, 1, 1, 0.15f, 0.5f);
}

void Funciones::AnimationZoom2(engine::GameObject* go) {
    Scale(go, 1.15f, 1.15f, 0.15f);
    Scale(go, 1, 1, 0.15f, 0.15f);
}

void Funciones::AnimationZoom3(engine::GameObject* go) {
    Scale(go, 0.85f, 0.85f, 0.15f);
    Scale(go, 1, 1, 0.15f, 0.15f);
}

void Funciones::AnimationEscalaY(engine::GameObject* go) {
    Scale(go, 1, 1, 0.25f);
}

void Funciones::AnimationEscalax(engine::GameObject* go) {
    Scale(go, 1, 1, 0.25f);
}

void Funciones::AnimationEscalax0(engine::GameObject* go) {
    Scale(go, 0, 1, 0.25f);
}

void Funciones::AnimationEscalaY0(engine::GameObject* go) {
    Scale(go, 1, 0, 0.25f);
}

void Funciones::AnimationEscalaUnoPuntoCinco(engine::GameObject* go) {
    Scale(go, 1.5f, 1.5f, 1);
}

void Funciones::AnimationEscalaUno(engine::GameObject* go) {
    Scale(go, 1, 1, 1);
}

void Funciones::AnimationRotar(engine::GameObject* go) {
    Shake(go);
    if (sonidoLock)
        if (auto* src = sonidoLock->GetComponent<engine::AudioSource>()) src->Play();
}

void Funciones::AnimationRotar2(engine::GameObject* go) {
    Shake(go);
}

void Funciones::AnimationRotarZ(std::int32_t grados) {
    Rotate(objetoParaAnimar, static_cast<float>(grados), 0.75f);
}

void Funciones::HacerAnimacionX(bool delay) {
    engine::TweenMoveLocalX(objetoParaAnimar, static_cast<float>(movimientoParaAnimar), 0.45f)
        .Delay(delay ? 0.5f : 0);
}

void Funciones::HacerAnimacionY() {
    engine::TweenMoveLocalY(objetoParaAnimar, static_cast<float>(movimientoParaAnimar), 0.45f)
        .Delay(0.5f);
}

void Funciones::FadeInOut(bool fade) {
    if (!objetoParaAnimar) return;
    // The tweens are linear, as a fade should be.
    engine::TweenOpacity(objetoParaAnimar->GetComponent<engine::Image>(), fade ? 1.0f : 0.0f,
                         0.75f);
}

}  // namespace crossbar
