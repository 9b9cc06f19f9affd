#pragma once
// A component attached to a scene object. The object owns its components.
#include <string>

namespace engine {

class GameObject;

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
    GameObject* owner_ = nullptr;
};

}  // namespace engine
