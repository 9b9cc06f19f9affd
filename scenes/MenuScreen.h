#pragma once
// Screen 1, the section menu: the top bar, the six section buttons with their
// points, bars and lock covers, the emoji level's button, the open section's
// panel with the level pager, and the completion, rating, update and offer
// panels, all wired to a SeccionesManager.
namespace engine {
class GameObject;
}

namespace crossbar::scenes {

// What the player must reach to open each locked section (sections 2 to 6),
// written on its lock cover.
inline constexpr int kSectionLocks[] = {15, 29, 89, 166, 462};

void BuildMenuScreen(engine::GameObject& canvas);

}  // namespace crossbar::scenes
