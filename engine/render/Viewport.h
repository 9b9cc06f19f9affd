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
    static Viewport Fit(int pixelWidth, int pixelHeight);

    Vec2 CanvasToPixel(Vec2 canvas) const;
    Vec2 PixelToCanvas(Vec2 pixel) const;
    // The canvas's rectangle in pixels (x, y of the top-left corner).
    Rect CanvasPixels() const;
};

}  // namespace engine
