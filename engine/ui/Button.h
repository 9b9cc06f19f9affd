#pragma once
// A button: a click (press and release over it) calls its listeners while it
// is interactable. A listener may name the operation it is bound to, so that
// scripts can find the button by what it does.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Image;

struct Binding {
    std::string className;  // "Funciones"
    std::string operation;  // "IrEscena"
    std::string argument;   // "2", or empty for none
};

class Button : public Component {
public:
    struct Listener {
        std::function<void()> call;
        Binding binding;
    };

    bool interactable = true;
    // The image dimmed while not interactable (default: the object's image).
    Image* targetGraphic = nullptr;

    void AddListener(std::function<void()> call, Binding binding = {});
    const std::vector<Listener>& Listeners() const { return listeners_; }
    bool BoundTo(const std::string& className, const std::string& operation) const;
    bool BoundTo(const std::string& className, const std::string& operation,
                 const std::string& argument) const;
    // Calls the listeners if interactable. Listeners added during the click run
    // from the next click on.
    void Click();

    std::string ClassName() const override { return "Button"; }

protected:
    ComponentRole Role() const override { return ComponentRole::Button; }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
