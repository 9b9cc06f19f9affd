#pragma once
// A slider used as a progress bar: its fill rectangle spans value between the
// minimum and the maximum.
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    GameObject* fillRect = nullptr;

    float Value() const { return value_; }
    void SetValue(float v);
    float Normalized() const;
    // Brings the fill rectangle in line with the value (layout step).
    void Layout() override;

    std::string ClassName() const override { return "Slider"; }

protected:
    ComponentRole Role() const override { return ComponentRole::Slider; }

private:
    float value_ = 0;
};

}  // namespace engine
