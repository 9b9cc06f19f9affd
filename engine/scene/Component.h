#pragma once
// A component attached to a scene object. The object owns its components.
#include <cstdint>
#include <string>

namespace engine {

class GameObject;

// What a component is, for the loops that visit every component on every
// frame (the frame's steps and drawing). Worked out with casts the first time
// it is asked and kept on the component: the casts cost more than the rest
// of those loops on a busy screen.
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

private:
    friend class GameObject;
    friend ComponentRole RoleOf(const Component& component);
    friend ComponentRole ClassifyRole(const Component& component);
    GameObject* owner_ = nullptr;
    mutable ComponentRole role_ = ComponentRole::Unknown;
};

// Works the role out and keeps it on the component.
ComponentRole ClassifyRole(const Component& component);

inline ComponentRole RoleOf(const Component& component) {
    // A component's class never changes, so the first answer holds.
    return component.role_ != ComponentRole::Unknown ? component.role_ : ClassifyRole(component);
}

}  // namespace engine
