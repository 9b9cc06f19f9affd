/*
 * Builds the basic pieces of a screen as children of a given parent and returns each new object or
 * component for further set-up. Text and plate buttons both get their position and size through
 * Place, while Fill stretches with its parent. OnFunciones makes click handlers that find their
 * controller when they run.
 */
#include "scenes/ScreenParts.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/Funciones.h"

namespace crossbar::scenes {

engine::GameObject* Place(engine::GameObject& parent, const std::string& name, engine::Vec2 centre,
                          engine::Vec2 size) {
    engine::GameObject* o = parent.AddChild(name);
    o->anchoredPosition = centre;
    o->sizeDelta = size;
    return o;
}

engine::GameObject* Fill(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* o = parent.AddChild(name);
    // Anchors at opposite corners span the whole parent, so a zero sizeDelta adds nothing: under a
    // 1000 by 640 parent the child is also 1000 by 640.
    o->anchorMin = {0, 0};
    o->anchorMax = {1, 1};
    o->sizeDelta = {0, 0};
    return o;
}

engine::Label* AddText(engine::GameObject& parent, const std::string& name, const std::string& text,
                       engine::Vec2 centre, engine::Vec2 size, int fontSize, engine::Color color) {
    auto* label = Place(parent, name, centre, size)->AddComponent<engine::Label>(text, fontSize);
    label->color = color;
    return label;
}

engine::Button* AddPlateButton(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, engine::Vec2 centre, engine::Vec2 size,
                               engine::Color plate, int fontSize) {
    engine::GameObject* o = Place(parent, name, centre, size);
    o->AddComponent<engine::Image>()->color = plate;
    auto* button = o->AddComponent<engine::Button>();
    // The caption is a child of the plate, so {0, 0} centres it there whatever the button's own
    // centre.
    auto* label = AddText(*o, "Text", caption, {0, 0}, size, fontSize);
    label->bold = true;
    return button;
}

// The search runs on every call, so a control can be wired before Funciones exists. Without one,
// the action is skipped with a warning.
std::function<void()> OnFunciones(std::function<void(Funciones&)> call) {
    return [call = std::move(call)] {
        if (auto* f = engine::Engine::Current().Find<Funciones>())
            call(*f);
        else
            engine::Log::Warning("A control wants Funciones, but no screen carries one");
    };
}

}  // namespace crossbar::scenes
