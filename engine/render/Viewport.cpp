/*
 * Maps between the y-up canvas and y-down pixels with one scale and two offsets, which Fit
 * computes and the conversions share.
 */
#include "engine/render/Viewport.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace engine {

Viewport Viewport::Fit(int pixelWidth, int pixelHeight, float reserveBelow) {
    Viewport v;
    v.width = std::max(0, pixelWidth);
    v.height = std::max(0, pixelHeight);
    float tall = Engine::kCanvasHeight + std::max(0.0f, reserveBelow);
    // The smaller ratio wins so that both axes fit: a 540 x 1200 target gives 0.5 rather than
    // 0.625, leaving bars of 120 pixels above and below.
    v.scale = std::min(v.width / Engine::kCanvasWidth, v.height / tall);
    v.offsetX = (v.width - Engine::kCanvasWidth * v.scale) / 2;
    v.offsetY = (v.height - tall * v.scale) / 2;
    return v;
}

Viewport Viewport::Below(float band) const {
    Viewport v = *this;
    // Moving down by `band` puts the strip's y = band exactly on the canvas's bottom edge.
    v.offsetY = offsetY + band * scale;
    return v;
}

Vec2 Viewport::CanvasToPixel(Vec2 canvas) const {
    return {offsetX + canvas.x * scale, offsetY + (Engine::kCanvasHeight - canvas.y) * scale};
}

Vec2 Viewport::PixelToCanvas(Vec2 pixel) const {
    // A zero scale (a window of no size) maps everything to the canvas origin.
    if (scale <= 0) return {0, 0};
    return {(pixel.x - offsetX) / scale, Engine::kCanvasHeight - (pixel.y - offsetY) / scale};
}

Rect Viewport::CanvasPixels() const {
    return {offsetX, offsetY, Engine::kCanvasWidth * scale, Engine::kCanvasHeight * scale};
}

}  // namespace engine
