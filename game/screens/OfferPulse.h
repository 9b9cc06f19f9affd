#pragma once
// The pulse of the offer's "+" button: the menu, the level screen and the
// puzzle screen each play it once when they open with room in the purse, to
// point at the coins' offer.
namespace engine {
class GameObject;
}

namespace crossbar {

// Swells `button` to half as large again over 2 s, shrinks it to half its
// size over the next 1.5 s and brings it back over 1 s.
void PulseOfferButton(engine::GameObject* button);

}  // namespace crossbar
