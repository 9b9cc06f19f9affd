#pragma once
// The start-up screen (screen 0): the language manager, the start object with
// its consent panel, the language pager and the start-up wait.
#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace crossbar {
struct Data;
}

namespace crossbar::scenes {

// `datos` is the quiz catalog the start object holds for the whole run;
// without it, `leerDatos` reads it when it is first needed.
void BuildStartupScreen(engine::GameObject& canvas, std::shared_ptr<const Data> datos,
                        std::function<std::shared_ptr<const Data>()> leerDatos = nullptr);

}  // namespace crossbar::scenes
