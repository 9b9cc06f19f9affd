/*
 * Runs the start-up wait as a sequence that gives up the frame between checks.
 */
#include "game/screens/StartupManager.h"

#include "engine/scene/Engine.h"
#include "game/localization/LocalizationManager.h"

namespace crossbar {

void StartupManager::Start() {
    StartSequence(EsperarIdioma());
}

engine::Sequence StartupManager::EsperarIdioma() {
    // The manager may not be registered yet, so the pointer is tested first.
    while (!(LocalizationManager::instance && LocalizationManager::instance->GetIsReady()))
        co_await engine::WaitFrame();
    engine::Engine::Current().LoadScreen(kMenuScreen);
}

}  // namespace crossbar
