#pragma once
// A rectangle of a full-screen service overlay (house adverts, the review
// dialog), in layout units of the portrait 1080 x 1920 canvas, origin at the
// top left, y growing downwards. The renderer draws the overlays from such
// rectangles and the input hit-tests them the same way.
namespace engine {

struct OverlayRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

}  // namespace engine
