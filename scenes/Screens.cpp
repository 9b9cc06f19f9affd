/*
 * Gives the engine one canvas-filling builder per screen index; only the start-up builder needs
 * extra data.
 */
#include "scenes/Screens.h"

#include "engine/scene/Engine.h"
#include "scenes/LevelScreen.h"
#include "scenes/MenuScreen.h"
#include "scenes/PuzzleScreen.h"
#include "scenes/StartupScreen.h"

namespace crossbar::scenes {

void RegisterScreens(engine::Engine& engine, std::shared_ptr<const Data> catalog) {
    // The capture shares ownership, so the catalog lives at least as long as this builder.
    engine.RegisterScreen(
        0, [catalog](engine::GameObject& canvas) { BuildStartupScreen(canvas, catalog); });
    engine.RegisterScreen(1, BuildMenuScreen);
    engine.RegisterScreen(2, BuildLevelScreen);
    engine.RegisterScreen(3, BuildPuzzleScreen);
}

}  // namespace crossbar::scenes
