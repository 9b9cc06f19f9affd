/*
 * Keeps a value within its limits and stretches the fill by anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void Slider::SetValue(float v) {
    if (std::isnan(v)) v = minValue;
    // Sorting the limits lets minValue exceed maxValue, which clamp does not allow.
    value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::Normalized() const {
    if (maxValue == minValue) return 0;
    // Reversed limits work too: 4 between 10 and 0 gives 0.6.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Layout() {
    if (!fillRect) return;
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {Normalized(), 1};
    fillRect->sizeDelta = {0, 0};
    fillRect->anchoredPosition = {0, 0};
}

}  // namespace engine
