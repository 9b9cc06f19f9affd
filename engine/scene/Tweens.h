#pragma once
// Tweens of scale, rotation about the axis out of the screen, local position
// on one axis and the opacity of a translucent component (an image). Each has a duration and a
// delay (counted from when it was started, in game time) and moves linearly; it takes its start
// value when it begins, after its delay. Tweens of destroyed objects are
// dropped. Several tweens may drive the same property; the one started last
// is applied last.
#include <list>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Tweens {
public:
    enum class Property { Scale, Rotation, LocalX, LocalY, Opacity };

    struct Tween {
        Property property;
        Weak<GameObject> target;
        Translucent* image = nullptr;  // Opacity: the component on target
        Vec3 to3{};
        float to = 0;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        bool begun = false;
        Vec3 from3{};
        float from = 0;
    };

    // Returned by the starters; sets the delay before the tween's first frame.
    class Handle {
    public:
        explicit Handle(Tween* t) : t_(t) {}
        Handle& Delay(float seconds) {
            if (t_) t_->delay = seconds;
            return *this;
        }

    private:
        Tween* t_;
    };

    Handle Scale(GameObject* target, Vec3 to, float duration);
    Handle Rotate(GameObject* target, float degrees, float duration);
    Handle MoveLocalX(GameObject* target, float x, float duration);
    Handle MoveLocalY(GameObject* target, float y, float duration);
    Handle Opacity(Translucent* image, float to, float duration);

    void Tick(float dt);
    std::size_t Count() const { return tweens_.size(); }
    // Tweens still running on the object.
    std::size_t CountOn(const GameObject* target) const;
    void Clear() { tweens_.clear(); }

private:
    Handle Add(Property property, GameObject* target, Vec3 to3, float to, float duration,
               Translucent* image = nullptr);
    std::list<Tween> tweens_;
};

}  // namespace engine
