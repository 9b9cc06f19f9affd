#pragma once
// Pointer events delivered to components, in canvas layout units.
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the previous event
};

// Components that take drags: the first object under the pointer (or an
// ancestor) that has any gets begin, every move, and end, on each of them.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
