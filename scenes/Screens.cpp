/*
 * Ties screen indices to the functions that build them. Both overloads register index 0
 * themselves, because its builder needs the catalog, and leave the rest to a common helper. They
 * differ in whether the catalog arrives ready or is read on demand.
 */
#include "scenes/Screens.h"

#include "engine/scene/Engine.h"
#include "scenes/LevelScreen.h"
#include "scenes/MenuScreen.h"
#include "scenes/PuzzleScreen.h"
#include "scenes/StartupScreen.h"

namespace crossbar::scenes {

namespace {

void RegisterOthers(engine::Engine& engine) {
    engine.RegisterScreen(1, BuildMenuScreen);
    engine.RegisterScreen(2, BuildLevelScreen);
    engine.RegisterScreen(3, BuildPuzzleScreen);
}

}  // namespace

void RegisterScreens(engine::Engine& engine, std::shared_ptr<const Data> catalog) {
    engine.RegisterScreen(
        0, [catalog](engine::GameObject& canvas) { BuildStartupScreen(canvas, catalog, nullptr); });
    RegisterOthers(engine);
}

void RegisterScreens(engine::Engine& engine,
                     std::function<std::shared_ptr<const Data>()> readCatalog) {
    // Read once for the run, whichever start object asks first; each start
    // object built later holds the same catalog.
    struct Shared {
        std::function<std::shared_ptr<const Data>()> read;
        std::shared_ptr<const Data> catalog;
    };
    // Held by shared_ptr so that both lambdas, and copies of them, use one reader and one catalog
    // after this call returns.
    auto shared = std::make_shared<Shared>(Shared{std::move(readCatalog), nullptr});
    engine.RegisterScreen(0, [shared](engine::GameObject& canvas) {
        // Null until the first read, so the start object then takes the reader instead.
        BuildStartupScreen(canvas, shared->catalog, [shared] {
            if (shared->read) {
                auto read = std::move(shared->read);
                // Cleared before the call, so a read that yields null or throws is not repeated.
                shared->read = nullptr;
                shared->catalog = read();
            }
            return shared->catalog;
        });
    });
    RegisterOthers(engine);
}

}  // namespace crossbar::scenes
