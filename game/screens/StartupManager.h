#pragma once
// The start-up wait of screen 0: from the screen's start it checks, once per
// frame, whether the registered language manager's table is ready, and then
// opens the section menu (screen 1) at once. A table that never becomes ready
// keeps the game here.
#include "engine/scene/Behaviour.h"

namespace crossbar {

class StartupManager : public engine::Behaviour {
public:
    static constexpr int kMenuScreen = 1;

    void Start() override;
    engine::Sequence EsperarIdioma();

    std::string ClassName() const override { return "StartupManager"; }
};

}  // namespace crossbar
