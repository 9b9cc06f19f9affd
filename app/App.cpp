#include "app/App.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/ScriptDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "scenes/Screens.h"

namespace crossbar::app {
namespace {

int RunScript(engine::Engine& engine, const Options& o) {
    ScriptDriver::Hooks hooks;
    ScriptDriver driver(engine, hooks);
    if (*o.script == "-") return driver.Run(std::cin, std::cout, false);
    std::ifstream file(*o.script);
    if (!file) {
        std::cerr << "crossbar: cannot read script " << *o.script << "\n";
        return 2;
    }
    return driver.Run(file, std::cout, true);
}

}  // namespace

int Run(const Options& o) {
    engine::Application::SetHeadless(o.headless || o.script.has_value());
    engine::Application::SetEditor(o.editor);
    if (o.seed) engine::Random::Seed(*o.seed);
    if (o.date) engine::Time::SetFixedDate(*o.date);

    engine::Engine engine;
    scenes::RegisterScreens(engine);
    engine.Start(0);

    if (o.script) return RunScript(engine, o);
    if (o.headless) {
        // Headless without a script: nothing advances time; run until asked.
        return 0;
    }
    std::cerr << "crossbar: the window is not available in this build yet\n";
    return 1;
}

}  // namespace crossbar::app
