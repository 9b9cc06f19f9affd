/*
 * Starters queue a tween through Add, and Tick advances the queue by the frame's dt, writes the
 * interpolated values straight into the target objects and erases what has finished. The queue is
 * a std::list because a Handle points at the tween inside it, and list nodes keep their address
 * while others come and go. A Handle is therefore good only until its tween is erased or the list
 * is cleared, so Delay belongs right after the start call.
 */
#include "engine/scene/Tweens.h"

#include <algorithm>

namespace engine {

Tweens::Handle Tweens::Add(Property property, GameObject* target, Vec3 to3, float to,
                           float duration, Translucent* image) {
    // A null target queues nothing; Delay on the empty handle does nothing, so callers can chain
    // it regardless.
    if (!target) return Handle(nullptr);
    Tween t{property, target};
    t.image = image;
    t.to3 = to3;
    t.to = to;
    t.duration = duration;
    tweens_.push_back(std::move(t));
    return Handle(&tweens_.back());
}

Tweens::Handle Tweens::Scale(GameObject* target, Vec3 to, float duration) {
    return Add(Property::Scale, target, to, 0, duration);
}

Tweens::Handle Tweens::Rotate(GameObject* target, float degrees, float duration) {
    return Add(Property::Rotation, target, {}, degrees, duration);
}

Tweens::Handle Tweens::MoveLocalX(GameObject* target, float x, float duration) {
    return Add(Property::LocalX, target, {}, x, duration);
}

Tweens::Handle Tweens::MoveLocalY(GameObject* target, float y, float duration) {
    return Add(Property::LocalY, target, {}, y, duration);
}

Tweens::Handle Tweens::Opacity(Translucent* image, float to, float duration) {
    if (!image) return Handle(nullptr);
    // The image's own object becomes the target, so Tick drops the tween with that object before
    // touching the raw image pointer.
    return Add(Property::Opacity, &image->gameObject(), {}, to, duration, image);
}

std::size_t Tweens::CountOn(const GameObject* target) const {
    // Tweens still waiting out their delay count too.
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.target.Get() == target; }));
}

void Tweens::Tick(float dt) {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        Tween& t = *it;
        GameObject* o = t.target.Get();
        if (!o) {
            it = tweens_.erase(it);
            continue;
        }
        // Elapsed time includes the delay: with delay 0.5 and duration 1, elapsed 0.75 gives k =
        // 0.25.
        t.elapsed += dt;
        // A hair of tolerance: sums of 1/60 s steps land just below exact times.
        constexpr float kEpsilon = 1e-5f;
        if (t.elapsed + kEpsilon < t.delay) {
            ++it;
            continue;
        }
        // The start value is read once, at this point in list order, so it includes what earlier
        // tweens wrote this tick.
        if (!t.begun) {
            t.begun = true;
            switch (t.property) {
                case Property::Scale:
                    t.from3 = o->localScale;
                    break;
                case Property::Rotation:
                    t.from = o->rotation;
                    break;
                case Property::LocalX:
                    t.from = o->anchoredPosition.x;
                    break;
                case Property::LocalY:
                    t.from = o->anchoredPosition.y;
                    break;
                case Property::Opacity:
                    t.from = t.image->Opacity();
                    break;
            }
        }
        float k =
            t.duration <= 0 ? 1.0f : std::clamp((t.elapsed - t.delay) / t.duration, 0.0f, 1.0f);
        // Without this snap, a sum ending just short of the duration would keep the tween alive
        // another frame.
        if (t.elapsed - t.delay + kEpsilon >= t.duration) k = 1.0f;
        auto lerp = [k](float a, float b) { return a + (b - a) * k; };
        switch (t.property) {
            case Property::Scale:
                o->localScale = {lerp(t.from3.x, t.to3.x), lerp(t.from3.y, t.to3.y),
                                 lerp(t.from3.z, t.to3.z)};
                break;
            case Property::Rotation:
                o->rotation = lerp(t.from, t.to);
                break;
            case Property::LocalX:
                o->anchoredPosition.x = lerp(t.from, t.to);
                break;
            case Property::LocalY:
                o->anchoredPosition.y = lerp(t.from, t.to);
                break;
            case Property::Opacity:
                t.image->SetOpacity(lerp(t.from, t.to));
                break;
        }
        if (k >= 1.0f)
            it = tweens_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
