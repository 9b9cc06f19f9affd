/*
 * Keeps the fill fraction within range and sizes the object from its picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN would pass through clamp, so it is caught first.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!picture) return;
    gameObject().SetSize({static_cast<float>(picture->width), static_cast<float>(picture->height)});
}

}  // namespace engine
