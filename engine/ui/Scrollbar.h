#pragma once
// A scrollbar: value 0 to 1 (for a vertical list, 1 is the top end), handle
// size as a fraction of the track. Listeners hear value changes.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class Scrollbar : public Component {
public:
    bool vertical = true;
    float size = 0.2f;
    GameObject* handleRect = nullptr;

    float Value() const { return value_; }
    // Clamps and tells the listeners.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void OnValueChanged(std::function<void(float)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void Layout() override;

    std::string ClassName() const override { return "Scrollbar"; }

protected:
    ComponentRole Role() const override { return ComponentRole::Scrollbar; }

private:
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
