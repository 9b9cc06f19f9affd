#pragma once
// A scroll view: dragging moves its content on the allowed axes; when let go
// the content keeps moving with the drag's velocity and slows down (inertia).
// A clamped view keeps the content inside the viewport; a vertical scrollbar
// follows the content and moves it when its value is set.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvent.h"

namespace engine {

class GameObject;
class Scrollbar;

enum class MovementType { Unrestricted, Clamped };

class ScrollView : public Component, public DragHandler {
public:
    GameObject* content = nullptr;
    // The visible window; the object itself when not set.
    GameObject* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    // Fraction of the velocity kept after one second.
    float decelerationRate = 0.135f;
    Vec2 velocity{0, 0};
    Scrollbar* verticalScrollbar = nullptr;

    // 0 bottom, 1 top; 1 when the content fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    void ConnectScrollbar(Scrollbar* bar);

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    // Inertia, clamping and the scrollbar, once per frame after the tweens.
    void Tick(float dt) override;

    std::string ClassName() const override { return "ScrollView"; }

protected:
    ComponentRole Role() const override { return ComponentRole::ScrollView; }

private:
    GameObject& View() const;
    void Clamp();
    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 previousPosition_{};
    bool havePrevious_ = false;
};

}  // namespace engine
