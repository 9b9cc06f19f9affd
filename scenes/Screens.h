#pragma once
// The authored screens of the game, registered with the engine by index:
// 0 start-up, 1 section menu, 2 level screen, 3 puzzle screen.
namespace engine {
class Engine;
}

namespace crossbar::scenes {

void RegisterScreens(engine::Engine& engine);

}  // namespace crossbar::scenes
