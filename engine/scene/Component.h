#pragma once
// A component attached to a scene object. The object owns its components.
#include <cstdint>
#include <string>

namespace engine {

class GameObject;

// What a component is, for the loops that visit every component on every
// frame (the frame's steps and drawing). Each kind of component says its own
// (`Role`); the answer is kept on the component the first time it is asked,
// so those loops read a byte. The scene knows the kinds by name only: the ui
// components say they are one.
enum class ComponentRole : std::uint8_t {
    Unknown,
    Other,
    Behaviour,
    GridLayout,
    Slider,
    Scrollbar,
    ScrollView,
    Image,
    Label,
    Button,
};

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    // The class name scripts use to reach the component ("Image", "GameManager").
    virtual std::string ClassName() const = 0;

    // The frame's layout step, for the components that place objects (grid
    // layouts, sliders, scrollbars; see ComponentRole): after the destroys
    // and the screen change, and after a screen is built.
    virtual void Layout() {}
    // Once a frame after the tweens, for the components that move on their
    // own (a scroll view's inertia and clamping).
    virtual void Tick(float /*dt*/) {}

protected:
    // What this kind of component is; asked once.
    virtual ComponentRole Role() const { return ComponentRole::Other; }

private:
    friend class GameObject;
    friend ComponentRole RoleOf(const Component& component);
    GameObject* owner_ = nullptr;
    mutable ComponentRole role_ = ComponentRole::Unknown;
};

inline ComponentRole RoleOf(const Component& component) {
    // A component's class never changes, so the first answer holds.
    if (component.role_ == ComponentRole::Unknown) component.role_ = component.Role();
    return component.role_;
}

// A component seen through by degrees (an image): what an opacity tween drives.
class Translucent : public Component {
public:
    // From 0, clear, to 1.
    virtual float Opacity() const = 0;
    virtual void SetOpacity(float opacity) = 0;
};

}  // namespace engine
