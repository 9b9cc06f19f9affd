/*
 * Queues three scale tweens on one button in a single call and returns without waiting for them.
 */
#include "game/screens/OfferPulse.h"

#include "engine/scene/Engine.h"

namespace crossbar {

void PulseOfferButton(engine::GameObject* button) {
    engine::TweenScale(button, {1.5f, 1.5f, 0}, 2.0f);
    engine::TweenScale(button, {0.5f, 0.5f, 0}, 1.5f).Delay(1.5f);
    engine::TweenScale(button, {1, 1, 0}, 1.0f).Delay(2.0f);
}

}  // namespace crossbar
