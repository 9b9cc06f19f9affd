#pragma once
// A tiny anti-aliased rasteriser for the pictures drawn in code: filled
// polygons (any number of contours), rounded rectangles, circles, stars and
// thick lines, in a solid colour or a vertical gradient. Coordinates are
// pixels of the target bitmap, y down; shapes may lie partly outside it.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/pictures/Bitmap.h"

namespace engine {

// A solid colour, or a vertical gradient from `top` at y0 to `bottom` at y1.
struct Paint {
    Color top;
    Color bottom;
    float y0 = 0, y1 = 0;
    Paint(Color solid) : top(solid), bottom(solid) {}
    static Paint Vertical(Color top, Color bottom, float y0, float y1) {
        Paint p(top);
        p.bottom = bottom;
        p.y0 = y0;
        p.y1 = y1;
        return p;
    }
    Color At(float y) const;
};

class Painter {
public:
    using Contour = std::vector<Vec2>;
    enum class FillRule { NonZero, EvenOdd };

    explicit Painter(Bitmap& target) : target_(target) {}

    void Clear(Color color);
    // Inside is where the contours' winding is non-zero (or odd), so holes are
    // contours of the other direction (or any contour with EvenOdd).
    void Fill(const std::vector<Contour>& contours, const Paint& paint,
              FillRule rule = FillRule::NonZero);
    void Fill(const Contour& contour, const Paint& paint) {
        Fill(std::vector<Contour>{contour}, paint);
    }

    void FillRect(float x, float y, float w, float h, const Paint& paint);
    void FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint);
    void FillCircle(Vec2 centre, float radius, const Paint& paint);
    void FillEllipse(Vec2 centre, float rx, float ry, const Paint& paint);
    void FillRing(Vec2 centre, float outer, float inner, const Paint& paint);
    void FillStar(Vec2 centre, float outer, float inner, int points, const Paint& paint);
    // A thick line with round ends; a polyline joins its points with round joints.
    void Line(Vec2 a, Vec2 b, float width, const Paint& paint);
    void Polyline(const Contour& points, float width, const Paint& paint);

    // Shape builders. They all wind the same way (positive signed area), so
    // several of them filled in one call under NonZero make their union.
    static Contour Rect(float x, float y, float w, float h);
    static Contour RoundedRect(float x, float y, float w, float h, float radius);
    static Contour Ellipse(Vec2 centre, float rx, float ry);
    static Contour Star(Vec2 centre, float outer, float inner, int points);
    // Appends the points of an elliptic arc from angle a0 to a1 (degrees, 0 is
    // +x, 90 is down the bitmap).
    static void AddArc(Contour& contour, Vec2 centre, float rx, float ry, float a0, float a1);
    static Contour Reversed(Contour contour);
    static float SignedArea(const Contour& contour);

private:
    Bitmap& target_;
};

}  // namespace engine
