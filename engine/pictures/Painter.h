#pragma once
// Vector drawing for the pictures made in code, on cairo: anti-aliased
// paths (any number of contours), rounded rectangles, circles, stars, thick
// lines and outlines, in a solid colour or a linear or radial gradient, cut
// to a clip that nests. Coordinates are pixels of the target bitmap, y down;
// shapes may lie partly outside it. The painter draws on a surface of its
// own and writes the bitmap back on Flush and when it ends, so a bitmap is
// read only after its painter has flushed.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/pictures/Bitmap.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// A solid colour, or a gradient from `from` at point a to `to` at point b
// (linear), or from the centre a out to radius `radius` (radial).
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color from;
    Color to;
    Vec2 a, b;
    float radius = 0;

    Paint(Color solid) : from(solid), to(solid) {}
    // Top colour at y0, bottom colour at y1.
    static Paint Vertical(Color top, Color bottom, float y0, float y1) {
        return Linear(top, bottom, {0, y0}, {0, y1});
    }
    static Paint Linear(Color from, Color to, Vec2 a, Vec2 b) {
        Paint p(from);
        p.kind = Kind::Linear;
        p.to = to;
        p.a = a;
        p.b = b;
        return p;
    }
    static Paint Radial(Color inner, Color outer, Vec2 centre, float radius) {
        Paint p(inner);
        p.kind = Kind::Radial;
        p.to = outer;
        p.a = centre;
        p.radius = radius;
        return p;
    }
};

class Painter {
public:
    using Contour = std::vector<Vec2>;
    enum class FillRule { NonZero, EvenOdd };

    explicit Painter(Bitmap& target);
    // For a bitmap just made, clear: it is not read in (a screen-sized one
    // is 8 MB to look through).
    struct Fresh {};
    Painter(Bitmap& target, Fresh);
    // For a new picture of that size, made into `target` whole at the first
    // Flush (clear where nothing was drawn): no bitmap is zero-filled first,
    // and neither is the surface when the first drawing is an opaque fill
    // of every pixel (a ground). `target` is read only after that flush.
    Painter(Bitmap& target, int width, int height);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Writes what has been drawn into the bitmap.
    void Flush();

    void Clear(Color color);
    // Inside is where the contours' winding is non-zero (or odd), so holes are
    // contours of the other direction (or any contour with EvenOdd).
    void Fill(const std::vector<Contour>& contours, const Paint& paint,
              FillRule rule = FillRule::NonZero);
    void Fill(const Contour& contour, const Paint& paint) {
        Fill(std::vector<Contour>{contour}, paint);
    }
    // The same as Fill in a solid colour, for a shape that repeats down the
    // bitmap every `rows` rows (moved down by `rows`, it covers the same
    // pixels): only the first band is rasterised, and the colour is laid
    // through that band's coverage all the way down. Inside a clip it is a
    // plain Fill.
    void FillRepeatingRows(const std::vector<Contour>& contours, Color color, int rows);

    void FillRect(float x, float y, float w, float h, const Paint& paint);
    void FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint);
    void FillCircle(Vec2 centre, float radius, const Paint& paint);
    void FillEllipse(Vec2 centre, float rx, float ry, const Paint& paint);
    void FillRing(Vec2 centre, float outer, float inner, const Paint& paint);
    void FillStar(Vec2 centre, float outer, float inner, int points, const Paint& paint);
    // A thick line with round ends; a polyline joins its points with round joints.
    void Line(Vec2 a, Vec2 b, float width, const Paint& paint);
    void Polyline(const Contour& points, float width, const Paint& paint);
    // The outline of a closed contour, centred on it, with mitred joints.
    void Stroke(const Contour& contour, float width, const Paint& paint);
    // A soft shadow of the contour: darker under it, fading over `blur` pixels.
    void Shadow(const Contour& contour, float blur, Color color);

    // Until the matching PopClip, drawing lands only inside the contours; it
    // reaches the bitmap (and Flush) once its clip is popped.
    void PushClip(const std::vector<Contour>& contours, FillRule rule = FillRule::NonZero);
    void PushClip(const Contour& contour) { PushClip(std::vector<Contour>{contour}); }
    void PopClip();

    // Shape builders. They all wind the same way (positive signed area), so
    // several of them filled in one call under NonZero make their union.
    static Contour Rect(float x, float y, float w, float h);
    static Contour RoundedRect(float x, float y, float w, float h, float radius);
    static Contour Ellipse(Vec2 centre, float rx, float ry);
    static Contour Star(Vec2 centre, float outer, float inner, int points);
    // A regular polygon with a corner straight up (turn in radians).
    static Contour Polygon(Vec2 centre, float radius, int corners, float turn = 0);
    // Appends the points of an elliptic arc from angle a0 to a1 (degrees, 0 is
    // +x, 90 is down the bitmap).
    static void AddArc(Contour& contour, Vec2 centre, float rx, float ry, float a0, float a1);
    // Appends a quadratic curve from the contour's last point (or `from`).
    static void AddQuad(Contour& contour, Vec2 from, Vec2 control, Vec2 to, int steps = 20);
    static Contour Reversed(Contour contour);
    static float SignedArea(const Contour& contour);
    // The contour turned about `centre` by `radians` and moved by `offset`.
    static Contour Turned(Contour contour, Vec2 centre, float radians, Vec2 offset = {});

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    Painter(Bitmap& target, bool readTarget);
    // Makes the surface (over `pixels`, when given: not cleared yet).
    void Open(unsigned char* pixels);
    // Clears a surface not cleared yet, before a drawing that may leave some
    // of its pixels as they were.
    void Ready();
    // Whether filling the contours with the paint sets every pixel of the
    // surface to the paint's own, whatever was there.
    bool CoversAll(const std::vector<Contour>& contours, const Paint& paint) const;
    void Path(const std::vector<Contour>& contours) { Path(cr_, contours); }
    static void Path(cairo_t* cr, const std::vector<Contour>& contours);
    void Source(const Paint& paint);

    Bitmap& target_;
    int width_ = 0;
    int height_ = 0;
    // The surface's pixels when the painter made them itself (not cleared
    // until `cleared_`), and whether `target_` is still to be made whole.
    std::unique_ptr<unsigned char[]> ownPixels_;
    bool cleared_ = true;
    bool makeTarget_ = false;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    // The open clips, innermost last: drawing goes to a group of cairo's
    // that each PopClip paints through its contours.
    struct Clip {
        std::vector<Contour> contours;
        FillRule rule;
    };
    std::vector<Clip> clips_;
    // Drawn on since the last flush.
    bool dirty_ = false;
};

}  // namespace engine
