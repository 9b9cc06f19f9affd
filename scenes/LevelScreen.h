#pragma once
// Screen 2, the level screen: a scrolling grid of tiles (one per quiz of the
// largest level), each with its small clue panels and its solved mark, the
// formation of position markers for national-team levels, and the top bar,
// all wired to a NivelController.
namespace engine {
class GameObject;
}

namespace crossbar::scenes {

// Tiles on the grid: the largest level has 30 quizzes.
inline constexpr int kLevelTiles = 30;

void BuildLevelScreen(engine::GameObject& canvas);

}  // namespace crossbar::scenes
