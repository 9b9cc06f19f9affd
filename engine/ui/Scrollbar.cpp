/*
 * Stores a clamped value and places the handle by anchors, as fractions of its parent.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void Scrollbar::SetValue(float v) {
    SetValueWithoutNotify(v);
    for (auto& l : listeners_)
        l(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

void Scrollbar::Layout() {
    if (!handleRect) return;
    float s = std::clamp(size, 0.0f, 1.0f);
    // Only the track left over by the handle is travelled: size 0.2 and value 0.5 span 0.4 to 0.6.
    float start = (1 - s) * value_;
    if (vertical) {
        handleRect->anchorMin = {0, start};
        handleRect->anchorMax = {1, start + s};
    } else {
        handleRect->anchorMin = {start, 0};
        handleRect->anchorMax = {start + s, 1};
    }
    handleRect->sizeDelta = {0, 0};
    handleRect->anchoredPosition = {0, 0};
}

}  // namespace engine
