#include "engine/pictures/Painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Whether every byte is 0, eight at a time (a screen-sized bitmap is 8 MB).
bool AllClear(const std::vector<std::uint8_t>& bytes) {
    // memcpy reads the word without breaking alignment or aliasing rules. The first word that is
    // not 0 ends the search, so only a clear bitmap is read to its end; the second loop handles
    // the last 0 to 7 bytes.
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word != 0) return false;
    }
    for (; i < bytes.size(); ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// Enough segments that a flattened arc strays less than a tenth of a pixel.
int Segments(float radius, float sweepDegrees) {
    // A chord spanning an angle t strays about r * t * t / 8 from its arc. Setting that to 0.1
    // gives pi * sqrt(r / 0.2) pieces for a full circle: 32 for a radius of 20, and 8 for a
    // quarter of it.
    float full = kPi * std::sqrt(std::max(radius, 1.0f) / 0.2f);
    int n = static_cast<int>(std::ceil(full * std::fabs(sweepDegrees) / 360.0f));
    // Small arcs keep at least 4 pieces. The upper limit takes over for full circles with a radius
    // above roughly 5300, which then stray further.
    return std::clamp(n, 4, 512);
}

using Contour = Painter::Contour;

// Every builder returns contours of positive signed area, so that shapes
// filled together under the non-zero rule add up instead of cutting holes.
Contour Ordered(Contour c) {
    if (Painter::SignedArea(c) < 0) std::reverse(c.begin(), c.end());
    return c;
}

// Cairo keeps premultiplied pixels in native-endian 32-bit words (A, R, G, B
// from the high byte down); the bitmap keeps straight RGBA bytes.
void ToSurface(const Bitmap& bitmap, unsigned char* data, int stride) {
    // The bitmap's rows follow each other without padding, so src simply runs on, while the
    // surface's rows begin at multiples of stride.
    const std::uint8_t* src = bitmap.Bytes().data();
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < bitmap.Width(); ++x, src += 4) {
            std::uint32_t a = src[3];
            // Premultiplying by 0 gives 0, so the colour of a fully transparent pixel is not kept.
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. No
            // channel can exceed alpha, which cairo requires.
            std::uint32_t r = (src[0] * a + 127) / 255, g = (src[1] * a + 127) / 255,
                          b = (src[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

// One row of the surface into straight RGBA bytes.
void RowFromSurface(const std::uint32_t* row, int width, std::uint8_t* dst) {
    for (int x = 0; x < width; ++x, dst += 4) {
        std::uint32_t p = row[x], a = p >> 24;
        if (a == 0) {
            std::memset(dst, 0, 4);
            continue;
        }
        if (a == 255) {
            dst[0] = static_cast<std::uint8_t>(p >> 16);
            dst[1] = static_cast<std::uint8_t>(p >> 8);
            dst[2] = static_cast<std::uint8_t>(p);
            dst[3] = 255;
            continue;
        }
        auto un = [a](std::uint32_t v) {
            return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
        };
        dst[0] = un((p >> 16) & 0xFF);
        dst[1] = un((p >> 8) & 0xFF);
        dst[2] = un(p & 0xFF);
        dst[3] = static_cast<std::uint8_t>(a);
    }
}

const std::uint32_t* SurfaceRow(const unsigned char* data, int stride, int y) {
    return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
}

void FromSurface(const unsigned char* data, int stride, Bitmap& bitmap) {
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.Width()) * 4;
    for (int y = 0; y < bitmap.Height(); ++y)
        RowFromSurface(SurfaceRow(data, stride, y), bitmap.Width(),
                       bitmap.Bytes().data() + y * rowBytes);
}

// The surface as a new bitmap's bytes, appended a row at a time: the bytes
// are written once, never zero-filled first.
std::vector<std::uint8_t> BytesFromSurface(const unsigned char* data, int stride, int width,
                                           int height) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(width) * height * 4);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        RowFromSurface(SurfaceRow(data, stride, y), width, row.data());
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

// The contours' bounds on whole pixels: a rectangle on the pixel grid clips
// without a mask.
struct Bounds {
    // Starts inside out, so the first point sets all four sides and a Bounds without points stays
    // invalid.
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    bool Valid() const { return x0 < x1 && y0 < y1; }
};

// Rounds outwards, so 10.3 to 20.2 becomes 10 to 21 and no partly covered pixel is lost. Contours
// without points, or without width or height, come back invalid.
Bounds BoundsOf(const std::vector<Contour>& contours) {
    Bounds b;
    for (const Contour& c : contours)
        for (Vec2 p : c) {
            b.x0 = std::min<double>(b.x0, p.x);
            b.x1 = std::max<double>(b.x1, p.x);
            b.y0 = std::min<double>(b.y0, p.y);
            b.y1 = std::max<double>(b.y1, p.y);
        }
    if (!b.Valid()) return b;
    b.x0 = std::floor(b.x0);
    b.y0 = std::floor(b.y0);
    b.x1 = std::ceil(b.x1);
    b.y1 = std::ceil(b.y1);
    return b;
}

}  // namespace

Painter::Painter(Bitmap& target) : Painter(target, true) {}

// For a bitmap the caller knows to be clear. Its pixels are not read, so anything it did hold is
// replaced when the drawing is copied back.
Painter::Painter(Bitmap& target, Fresh) : Painter(target, false) {}

Painter::Painter(Bitmap& target, bool readTarget)
    : target_(target), width_(target.Width()), height_(target.Height()) {
    if (target_.Empty()) return;
    Open(nullptr);
    // A new surface is clear already; a fresh bitmap needs no copying in.
    if (cr_ && readTarget && !AllClear(target_.Bytes())) {
        cairo_surface_flush(surface_);
        ToSurface(target_, cairo_image_surface_get_data(surface_),
                  cairo_image_surface_get_stride(surface_));
        cairo_surface_mark_dirty(surface_);
    }
}

Painter::Painter(Bitmap& target, int width, int height)
    : target_(target), width_(std::max(0, width)), height_(std::max(0, height)) {
    if (width_ > 0 && height_ > 0) {
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width_);
        if (stride > 0)
            ownPixels_.reset(
                new (std::nothrow) unsigned char[static_cast<std::size_t>(stride) * height_]);
        if (ownPixels_) {
            cleared_ = false;
            Open(ownPixels_.get());
        }
    }
    if (!cr_) {
        // Nothing to draw on: the picture is clear.
        target_ = Bitmap(width_, height_);
        return;
    }
    // The first flush makes the target, drawn on or not.
    makeTarget_ = true;
    dirty_ = true;
}

void Painter::Open(unsigned char* pixels) {
    surface_ = pixels ? cairo_image_surface_create_for_data(
                            pixels, CAIRO_FORMAT_ARGB32, width_, height_,
                            cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width_))
                      : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        Log::Error("Painter: cannot make a drawing surface of " + std::to_string(width_) + " x " +
                   std::to_string(height_));
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

void Painter::Ready() {
    if (cleared_) return;
    cleared_ = true;
    // Cleared by cairo itself, which then knows the surface is clear, as a
    // new one of its own is, and draws on it the same way to the byte.
    cairo_t* clear = cairo_create(surface_);
    cairo_set_operator(clear, CAIRO_OPERATOR_CLEAR);
    cairo_paint(clear);
    cairo_destroy(clear);
}

bool Painter::CoversAll(const std::vector<Contour>& contours, const Paint& paint) const {
    // Opaque everywhere: a solid colour or a linear gradient between two
    // opaque colours (padded past its ends), laid over with full coverage.
    if (paint.kind == Paint::Kind::Radial || paint.from.a < 1 || paint.to.a < 1) return false;
    if (!clips_.empty() || contours.size() != 1 || contours[0].size() != 4) return false;
    // The rectangle of the whole surface, on its pixel grid.
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    int corners = 0;
    for (Vec2 p : contours[0]) {
        if ((p.x != 0 && p.x != w) || (p.y != 0 && p.y != h)) return false;
        corners |= 1 << ((p.x == w ? 1 : 0) + (p.y == h ? 2 : 0));
    }
    return corners == 0xF;
}

Painter::~Painter() {
    if (!cr_) return;
    // Clips left open still land their drawing.
    while (!clips_.empty())
        PopClip();
    // Comes after the clips, because a group's drawing reaches the surface only through PopClip,
    // and before the surface is destroyed.
    Flush();
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Painter::Flush() {
    if (!cr_ || !dirty_) return;
    dirty_ = false;
    // What was never drawn on is clear.
    Ready();
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    if (makeTarget_) {
        makeTarget_ = false;
        target_ = Bitmap(width_, height_, BytesFromSurface(data, stride, width_, height_));
        return;
    }
    FromSurface(data, stride, target_);
}

// Takes the context as a parameter so that FillRepeatingRows can trace onto its band. All contours
// form a single path, which lets the fill rule weigh them against each other.
void Painter::Path(cairo_t* cr, const std::vector<Contour>& contours) {
    cairo_new_path(cr);
    for (const Contour& c : contours) {
        // An empty contour has no first point to move to.
        if (c.empty()) continue;
        cairo_move_to(cr, c[0].x, c[0].y);
        for (std::size_t i = 1; i < c.size(); ++i)
            cairo_line_to(cr, c[i].x, c[i].y);
        cairo_close_path(cr);
    }
}

// Also sets dirty_, so a method that sets its colour directly, as Clear does, must set the flag
// itself.
void Painter::Source(const Paint& paint) {
    dirty_ = true;
    if (paint.kind == Paint::Kind::Solid) {
        cairo_set_source_rgba(cr_, paint.from.r, paint.from.g, paint.from.b, paint.from.a);
        return;
    }
    // A linear paint runs from a to b, a radial one outwards from a. The smallest radius of 0.01
    // keeps the two circles of the gradient from coinciding.
    cairo_pattern_t* pattern =
        paint.kind == Paint::Kind::Linear
            ? cairo_pattern_create_linear(paint.a.x, paint.a.y, paint.b.x, paint.b.y)
            : cairo_pattern_create_radial(paint.a.x, paint.a.y, 0, paint.a.x, paint.a.y,
                                          std::max(paint.radius, 0.01f));
    cairo_pattern_add_color_stop_rgba(pattern, 0, paint.from.r, paint.from.g, paint.from.b,
                                      paint.from.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, paint.to.r, paint.to.g, paint.to.b, paint.to.a);
    // Beyond either end the end colour continues instead of fading to nothing.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, pattern);
    // cairo_set_source holds its own reference, so this one can go.
    cairo_pattern_destroy(pattern);
}

void Painter::Clear(Color color) {
    if (!cr_) return;
    // Outside a clip it sets every pixel.
    if (clips_.empty())
        cleared_ = true;
    else
        Ready();
    dirty_ = true;
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Painter::Fill(const std::vector<Contour>& contours, const Paint& paint, FillRule rule) {
    if (!cr_) return;
    if (!CoversAll(contours, paint)) Ready();
    cleared_ = true;
    cairo_fill_rule_t fillRule =
        rule == FillRule::NonZero ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
    Path(contours);
    cairo_set_fill_rule(cr_, fillRule);
    Source(paint);
    cairo_fill(cr_);
}

void Painter::FillRepeatingRows(const std::vector<Contour>& contours, Color color, int rows) {
    if (!cr_) return;
    Ready();
    // Inside a clip cairo fills a clear group, whose edges it rasterises
    // another way: there the band would not give the fill's own pixels.
    if (rows <= 0 || rows >= height_ || !clips_.empty()) {
        Fill(contours, color);
        return;
    }
    // The band's coverage, as cairo's rasteriser gives it to a fill: white
    // filled over a clear alpha surface leaves exactly the coverage.
    cairo_surface_t* band = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, rows);
    if (cairo_surface_status(band) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(band);
        Fill(contours, color);
        return;
    }
    cairo_t* bandCr = cairo_create(band);
    Path(bandCr, contours);
    cairo_set_fill_rule(bandCr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(bandCr, 1, 1, 1, 1);
    cairo_fill(bandCr);
    cairo_destroy(bandCr);
    cairo_surface_flush(band);
    // The colour through that coverage composites each pixel as the fill's
    // own spans would, one call a band instead of one every few pixels.
    cairo_new_path(cr_);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    dirty_ = true;
    for (int y = 0; y < height_; y += rows)
        cairo_mask_surface(cr_, band, 0, y);
    cairo_surface_destroy(band);
}

void Painter::FillRect(float x, float y, float w, float h, const Paint& paint) {
    Fill(Rect(x, y, w, h), paint);
}

void Painter::FillRoundedRect(float x, float y, float w, float h, float radius,
                              const Paint& paint) {
    Fill(RoundedRect(x, y, w, h, radius), paint);
}

void Painter::FillCircle(Vec2 centre, float radius, const Paint& paint) {
    Fill(Ellipse(centre, radius, radius), paint);
}

void Painter::FillEllipse(Vec2 centre, float rx, float ry, const Paint& paint) {
    Fill(Ellipse(centre, rx, ry), paint);
}

// Both ellipses run the same way round, so the non-zero rule would fill the hole. Under even-odd a
// point in the inner one is crossed twice and stays empty.
void Painter::FillRing(Vec2 centre, float outer, float inner, const Paint& paint) {
    Fill({Ellipse(centre, outer, outer), Ellipse(centre, inner, inner)}, paint, FillRule::EvenOdd);
}

void Painter::FillStar(Vec2 centre, float outer, float inner, int points, const Paint& paint) {
    Fill(Star(centre, outer, inner, points), paint);
}

void Painter::Line(Vec2 a, Vec2 b, float width, const Paint& paint) {
    Polyline({a, b}, width, paint);
}

void Painter::Polyline(const Contour& points, float width, const Paint& paint) {
    if (!cr_ || points.empty()) return;
    Ready();
    cairo_new_path(cr_);
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr_, points[i].x, points[i].y);
    if (points.size() == 1) cairo_line_to(cr_, points[0].x, points[0].y);
    cairo_set_line_width(cr_, width);
    Source(paint);
    cairo_stroke(cr_);
}

void Painter::Stroke(const Contour& contour, float width, const Paint& paint) {
    if (!cr_ || contour.empty()) return;
    Ready();
    Path({contour});
    cairo_set_line_width(cr_, width);
    // Outlines are mostly flattened curves, whose many joins are far cheaper
    // mitred than rounded, and look the same.
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    Source(paint);
    cairo_stroke(cr_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

void Painter::Shadow(const Contour& contour, float blur, Color color) {
    if (!cr_ || contour.size() < 3) return;
    Ready();
    // Copies grown a little more each time and filled faintly stand in for
    // a blur: fills are cheap, strokes of curved outlines are not.
    float minX = contour[0].x, maxX = minX, minY = contour[0].y, maxY = minY;
    for (Vec2 p : contour) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Vec2 centre{(minX + maxX) / 2, (minY + maxY) / 2};
    float hw = std::max(0.5f, (maxX - minX) / 2), hh = std::max(0.5f, (maxY - minY) / 2);
    constexpr int kSteps = 4;
    std::vector<Contour> grown;
    for (int i = 0; i < kSteps; ++i) {
        float grow = blur * (i + 0.5f) / kSteps;
        float sx = (hw + grow) / hw, sy = (hh + grow) / hh;
        Contour c = contour;
        for (Vec2& p : c)
            p = {centre.x + (p.x - centre.x) * sx, centre.y + (p.y - centre.y) * sy};
        Path({c});
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a / kSteps);
        dirty_ = true;
        cairo_fill(cr_);
    }
}

void Painter::PushClip(const std::vector<Contour>& contours, FillRule rule) {
    if (!cr_) return;
    Ready();
    // A path clip in cairo is rasterised again into a mask for every later
    // fill. Drawing into a group the size of the clip's bounds, then painting
    // the group through the clip shape once on PopClip, looks the same and
    // rasterises the clip once.
    Bounds b = BoundsOf(contours);
    cairo_save(cr_);
    if (b.Valid())
        cairo_rectangle(cr_, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    else
        cairo_rectangle(cr_, 0, 0, 0, 0);
    cairo_clip(cr_);
    cairo_push_group(cr_);
    clips_.push_back({contours, rule});
}

void Painter::PopClip() {
    if (!cr_ || clips_.empty()) return;
    Ready();
    cairo_pop_group_to_source(cr_);
    Path(clips_.back().contours);
    cairo_set_fill_rule(cr_, clips_.back().rule == FillRule::NonZero ? CAIRO_FILL_RULE_WINDING
                                                                     : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
    cairo_restore(cr_);
    clips_.pop_back();
}

// Ordered turns the points round when just one of w and h is negative.
Contour Painter::Rect(float x, float y, float w, float h) {
    return Ordered({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Contour Painter::RoundedRect(float x, float y, float w, float h, float radius) {
    // At most half of the shorter side, so that corners cannot overlap: 100 x 20 with a radius of
    // 30 gets 10 and becomes a pill.
    float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (r <= 0) return Rect(x, y, w, h);
    Contour c;
    // The corners go top right, bottom right, bottom left, top left; the straight sides arise
    // where one arc's end is joined to the next one's start.
    AddArc(c, {x + w - r, y + r}, r, r, -90, 0);
    AddArc(c, {x + w - r, y + h - r}, r, r, 0, 90);
    AddArc(c, {x + r, y + h - r}, r, r, 90, 180);
    AddArc(c, {x + r, y + r}, r, r, 180, 270);
    return Ordered(std::move(c));
}

Contour Painter::Ellipse(Vec2 centre, float rx, float ry) {
    Contour c;
    AddArc(c, centre, rx, ry, 0, 360);
    c.pop_back();  // the last point repeats the first
    return Ordered(std::move(c));
}

Contour Painter::Star(Vec2 centre, float outer, float inner, int points) {
    Contour c;
    // Tips and inner corners alternate, so five points make ten corners 36 degrees apart,
    // beginning with a tip straight up. Fewer than 2 points are raised to 2.
    int n = std::max(2, points) * 2;
    for (int i = 0; i < n; ++i) {
        float angle = -kPi / 2 + kPi * i / (n / 2);
        float r = (i % 2 == 0) ? outer : inner;
        c.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Ordered(std::move(c));
}

// The first corner points straight up, moved on by "turn" in radians. Fewer than 3 corners are
// raised to 3.
Contour Painter::Polygon(Vec2 centre, float radius, int corners, float turn) {
    Contour c;
    int n = std::max(3, corners);
    for (int i = 0; i < n; ++i) {
        float angle = -kPi / 2 + turn + 2 * kPi * i / n;
        c.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return Ordered(std::move(c));
}

// Angles are in degrees, 0 to the right and 90 down, since y grows downwards; a1 below a0 runs the
// other way. Both ends are added, so n pieces append n + 1 points, and Ellipse has to drop the
// repeated one.
void Painter::AddArc(Contour& contour, Vec2 centre, float rx, float ry, float a0, float a1) {
    int n = Segments(std::max(rx, ry), a1 - a0);
    for (int i = 0; i <= n; ++i) {
        float a = (a0 + (a1 - a0) * i / n) * kPi / 180.0f;
        contour.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
}

void Painter::AddQuad(Contour& contour, Vec2 from, Vec2 control, Vec2 to, int steps) {
    // A contour with points continues from its last one and ignores "from". With an empty contour
    // "from" shapes the curve but is not added itself.
    if (!contour.empty()) from = contour.back();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps, u = 1 - t;
        contour.push_back({u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                           u * u * from.y + 2 * u * t * control.y + t * t * to.y});
    }
}

// Works on a copy and flips the sign of SignedArea.
Contour Painter::Reversed(Contour contour) {
    std::reverse(contour.begin(), contour.end());
    return contour;
}

// The shoelace sum, with the modulo joining the last point to the first. Positive means clockwise
// on screen, as y grows downwards: (0,0), (1,0), (1,1), (0,1) gives 1. An empty contour gives 0.
float Painter::SignedArea(const Contour& c) {
    float area = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        Vec2 p = c[i], q = c[(i + 1) % c.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2;
}

// Turns about the centre first and then moves by the offset, which is not turned itself. A
// positive angle goes clockwise on screen: a quarter turn takes (1, 0) from the centre to (0, 1),
// below it.
Contour Painter::Turned(Contour contour, Vec2 centre, float radians, Vec2 offset) {
    float cs = std::cos(radians), sn = std::sin(radians);
    for (Vec2& p : contour) {
        Vec2 d = p - centre;
        p = {centre.x + d.x * cs - d.y * sn + offset.x, centre.y + d.x * sn + d.y * cs + offset.y};
    }
    return contour;
}

}  // namespace engine
