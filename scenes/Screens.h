#pragma once
// The authored screens of the game, registered with the engine by index:
// 0 start-up, 1 section menu, 2 level screen, 3 puzzle screen.
#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace crossbar {
struct Data;
}

namespace crossbar::scenes {

// `catalog` is the quiz catalog of the run, held by the start-up screen's
// start object; none gives an empty catalog.
void RegisterScreens(engine::Engine& engine, std::shared_ptr<const Data> catalog = nullptr);
// The same with the catalog read by `readCatalog` once the first screen is
// shown, or sooner where something needs it.
void RegisterScreens(engine::Engine& engine,
                     std::function<std::shared_ptr<const Data>()> readCatalog);

}  // namespace crossbar::scenes
