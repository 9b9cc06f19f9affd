#pragma once
// The puzzle screen (screen 3): the top bar, the clue area with its picture,
// question and six clue panels, two answer rows of 13 slots, the letter pool,
// the clear and hint buttons, the result panels, the hint tutorial, the
// advert offer and the loading overlay, all driven by GameManager.
namespace engine {
class GameObject;
}

namespace crossbar::scenes {

// Letter pool buttons: at least 21, and at least the longest answer (two full
// rows of 13).
inline constexpr int kPoolButtons = 28;
inline constexpr int kSlotsPerRow = 13;

void BuildPuzzleScreen(engine::GameObject& canvas);

}  // namespace crossbar::scenes
