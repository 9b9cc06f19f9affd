#include "engine/pictures/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kSubRows = 8;  // vertical samples per pixel row; horizontal coverage is exact
constexpr float kPi = std::numbers::pi_v<float>;

struct Edge {
    float x0, y0, x1, y1;
    int dir;
};

struct Crossing {
    float x;
    int dir;
};

// Enough segments that a flattened arc strays less than a tenth of a pixel.
int Segments(float radius, float sweepDegrees) {
    float full = kPi * std::sqrt(std::max(radius, 1.0f) / 0.2f);
    int n = static_cast<int>(std::ceil(full * std::fabs(sweepDegrees) / 360.0f));
    return std::clamp(n, 4, 512);
}

using Contour = Painter::Contour;

// Every builder returns contours of positive signed area, so that shapes
// filled together under the non-zero rule add up instead of cutting holes.
Contour Ordered(Contour c) {
    if (Painter::SignedArea(c) < 0) std::reverse(c.begin(), c.end());
    return c;
}

}  // namespace

Color Paint::At(float y) const {
    if (y1 == y0) return top;
    float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
    return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
            top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
}

void Painter::Clear(Color color) {
    for (int y = 0; y < target_.Height(); ++y)
        for (int x = 0; x < target_.Width(); ++x)
            target_.Set(x, y,
                        {static_cast<std::uint8_t>(std::lround(color.r * 255)),
                         static_cast<std::uint8_t>(std::lround(color.g * 255)),
                         static_cast<std::uint8_t>(std::lround(color.b * 255)),
                         static_cast<std::uint8_t>(std::lround(color.a * 255))});
}

void Painter::Fill(const std::vector<Contour>& contours, const Paint& paint, FillRule rule) {
    const int width = target_.Width(), height = target_.Height();
    std::vector<Edge> edges;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Contour& c : contours) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            Vec2 p0 = c[i], p1 = c[(i + 1) % c.size()];
            minX = std::min(minX, p0.x);
            maxX = std::max(maxX, p0.x);
            minY = std::min(minY, p0.y);
            maxY = std::max(maxY, p0.y);
            if (p0.y == p1.y) continue;
            edges.push_back({p0.x, p0.y, p1.x, p1.y, p1.y > p0.y ? 1 : -1});
        }
    }
    if (edges.empty()) return;
    int rowStart = std::max(0, static_cast<int>(std::floor(minY)));
    int rowEnd = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
    int colStart = std::max(0, static_cast<int>(std::floor(minX)));
    int colEnd = std::min(width - 1, static_cast<int>(std::ceil(maxX)));
    if (rowStart > rowEnd || colStart > colEnd) return;

    std::vector<float> cover(static_cast<std::size_t>(width) + 1, 0.0f);
    std::vector<Crossing> crossings;
    auto inside = [rule](int winding) {
        return rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
    };
    auto addSpan = [&](float xa, float xb) {
        constexpr float w = 1.0f / kSubRows;
        xa = std::clamp(xa, 0.0f, static_cast<float>(width));
        xb = std::clamp(xb, 0.0f, static_cast<float>(width));
        if (xb <= xa) return;
        int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            cover[ia] += (xb - xa) * w;
            return;
        }
        cover[ia] += (ia + 1 - xa) * w;
        for (int i = ia + 1; i < ib; ++i)
            cover[i] += w;
        cover[ib] += (xb - ib) * w;
    };

    for (int py = rowStart; py <= rowEnd; ++py) {
        std::fill(cover.begin() + colStart, cover.begin() + colEnd + 2, 0.0f);
        for (int k = 0; k < kSubRows; ++k) {
            float ys = py + (k + 0.5f) / kSubRows;
            crossings.clear();
            for (const Edge& e : edges) {
                float lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
                if (ys < lo || ys >= hi) continue;
                crossings.push_back({e.x0 + (ys - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            float start = 0;
            for (const Crossing& c : crossings) {
                bool was = inside(winding);
                winding += c.dir;
                bool now = inside(winding);
                if (!was && now) start = c.x;
                if (was && !now) addSpan(start, c.x);
            }
        }
        Color color = paint.At(py + 0.5f);
        for (int px = colStart; px <= colEnd; ++px)
            if (cover[px] > 0) target_.Blend(px, py, color, std::min(1.0f, cover[px]));
    }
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
    std::vector<Contour> parts;
    float half = width / 2;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i], b = points[i + 1];
        Vec2 d = b - a;
        float len = std::sqrt(d.SqrMagnitude());
        if (len <= 0) continue;
        Vec2 n{-d.y / len * half, d.x / len * half};
        parts.push_back(Ordered({a + n, b + n, b - n, a - n}));
    }
    for (Vec2 p : points)
        parts.push_back(Ellipse(p, half, half));
    Fill(parts, paint);
}

Contour Painter::Rect(float x, float y, float w, float h) {
    return Ordered({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Contour Painter::RoundedRect(float x, float y, float w, float h, float radius) {
    float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (r <= 0) return Rect(x, y, w, h);
    Contour c;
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
    int n = std::max(2, points) * 2;
    for (int i = 0; i < n; ++i) {
        float angle = -kPi / 2 + kPi * i / (n / 2);
        float r = (i % 2 == 0) ? outer : inner;
        c.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Ordered(std::move(c));
}

void Painter::AddArc(Contour& contour, Vec2 centre, float rx, float ry, float a0, float a1) {
    int n = Segments(std::max(rx, ry), a1 - a0);
    for (int i = 0; i <= n; ++i) {
        float a = (a0 + (a1 - a0) * i / n) * kPi / 180.0f;
        contour.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
}

Contour Painter::Reversed(Contour contour) {
    std::reverse(contour.begin(), contour.end());
    return contour;
}

float Painter::SignedArea(const Contour& c) {
    float area = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        Vec2 p = c[i], q = c[(i + 1) % c.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2;
}

}  // namespace engine
