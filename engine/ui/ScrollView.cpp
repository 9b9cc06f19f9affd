/*
 * Turns drags into content movement and keeps the scrollbar in step. Drag events place the content
 * directly, while Tick derives a velocity from the movement and, after release, uses it to glide
 * the content. Both paths end in Clamp for a clamped view. The scrollbar is updated without
 * notifying, so it does not call back into the view that moved it.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

GameObject& ScrollView::View() const {
    return viewport ? *viewport : gameObject();
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    if (!content) return;
    dragging_ = true;
    // From where the press began: the content follows the pointer the whole
    // way, the few units before the drag was told from a tap included.
    pointerStart_ = e.pressPosition;
    contentStart_ = content->anchoredPosition;
    // A new drag stops any glide left from the last one.
    velocity = {0, 0};
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!content || !dragging_) return;
    Vec2 moved = e.position - pointerStart_;
    Vec2 pos = contentStart_;
    if (horizontal) pos.x += moved.x;
    if (vertical) pos.y += moved.y;
    content->anchoredPosition = pos;
    if (movementType == MovementType::Clamped) Clamp();
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::Tick(float dt) {
    if (!content) return;
    Vec2 pos = content->anchoredPosition;
    if (dragging_) {
        // The first tick has no earlier position to measure from.
        if (havePrevious_ && dt > 0) {
            Vec2 v = (pos - previousPosition_) * (1.0f / dt);
            // Smooths jittery pointer input: at dt 0.016 the new reading weighs 0.16. The cap
            // stops frames longer than 0.1 s from overshooting it.
            velocity = Vec2::Lerp(velocity, v, std::min(1.0f, dt * 10));
        }
    } else if (inertia && dt > 0 && velocity.SqrMagnitude() > 0) {
        // The power makes the slowing independent of frame rate: two half-second steps keep the
        // same share as one of a second.
        velocity = velocity * std::pow(decelerationRate, dt);
        // Decay alone only approaches zero, so speeds under one unit per second are cut off.
        if (std::fabs(velocity.x) < 1) velocity.x = 0;
        if (std::fabs(velocity.y) < 1) velocity.y = 0;
        if (horizontal) pos.x += velocity.x * dt;
        if (vertical) pos.y += velocity.y * dt;
        content->anchoredPosition = pos;
    } else if (!inertia) {
        velocity = {0, 0};
    }
    if (movementType == MovementType::Clamped) Clamp();
    // Taken after clamping, so the next velocity reflects where the content really ended up.
    previousPosition_ = content->anchoredPosition;
    havePrevious_ = true;
    if (verticalScrollbar) {
        Rect view = View().WorldBounds();
        Rect c = content->WorldBounds();
        verticalScrollbar->size =
            c.height > 0 ? std::clamp(view.height / c.height, 0.0f, 1.0f) : 1.0f;
        verticalScrollbar->SetValueWithoutNotify(VerticalNormalizedPosition());
    }
}

float ScrollView::VerticalNormalizedPosition() const {
    if (!content) return 1;
    Rect view = View().WorldBounds();
    Rect c = content->WorldBounds();
    float range = c.height - view.height;
    // An overflow of half a unit or less counts as fitting, which also avoids dividing by zero.
    if (range <= 0.5f) return 1;
    return std::clamp((view.y - c.y) / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
    if (!content) return;
    Rect view = View().WorldBounds();
    Rect c = content->WorldBounds();
    float range = c.height - view.height;
    if (range <= 0) return;
    // Inverse of the getter: with range 200, v 0.25 puts the content's bottom 50 below the view's.
    float wantedBottom = view.y - std::clamp(v, 0.0f, 1.0f) * range;
    content->SetWorldPosition(content->WorldPosition() + Vec2{0, wantedBottom - c.y});
    velocity = {0, 0};
}

void ScrollView::ConnectScrollbar(Scrollbar* bar) {
    verticalScrollbar = bar;
    // The listener holds this view's pointer, so the view must outlive the bar's use of it.
    // Connecting the same bar again adds a second listener.
    if (bar) bar->OnValueChanged([this](float v) { SetVerticalNormalizedPosition(v); });
}

// Callers check content first. Content narrower than the view sits at the left; an axis that had
// to be shifted loses its velocity, so the glide ends at the edge.
void ScrollView::Clamp() {
    Rect view = View().WorldBounds();
    Rect c = content->WorldBounds();
    Vec2 shift{0, 0};
    if (horizontal) {
        if (c.width <= view.width)
            shift.x = view.x - c.x;
        else if (c.x > view.x)
            shift.x = view.x - c.x;
        else if (c.x + c.width < view.x + view.width)
            shift.x = view.x + view.width - (c.x + c.width);
    }
    if (vertical) {
        // Content shorter than the view sits at the top.
        if (c.height <= view.height)
            shift.y = (view.y + view.height) - (c.y + c.height);
        else if (c.y + c.height < view.y + view.height)
            shift.y = (view.y + view.height) - (c.y + c.height);
        else if (c.y > view.y)
            shift.y = view.y - c.y;
    }
    if (shift.x != 0 || shift.y != 0) {
        content->SetWorldPosition(content->WorldPosition() + shift);
        if (shift.x != 0) velocity.x = 0;
        if (shift.y != 0) velocity.y = 0;
    }
}

}  // namespace engine
