#pragma once
// Where the 1080 x 1920 layout canvas (y up) lands on a target of pixels
// (y down): scaled uniformly to fit, centred, with bars on the other axis.
#include "engine/core/Math.h"

namespace engine {

struct Viewport {
    float scale = 1;  // pixels per layout unit
    float offsetX = 0;
    float offsetY = 0;
    int width = 1080;  // the target, in pixels
    int height = 1920;

    // The fit of the canvas into a target of that size.
    // `reserveBelow` layout units are kept free under the canvas (a banner
    // strip outside the game's screen), the two fitted together.
    static Viewport Fit(int pixelWidth, int pixelHeight, float reserveBelow = 0);
    // The viewport of a strip `band` units tall drawn right below the canvas
    // (its own canvas runs from y 0 to `band`).
    Viewport Below(float band) const;

    Vec2 CanvasToPixel(Vec2 canvas) const;
    Vec2 PixelToCanvas(Vec2 pixel) const;
    // The canvas's rectangle in pixels (x, y of the top-left corner).
    Rect CanvasPixels() const;
};

}  // namespace engine
