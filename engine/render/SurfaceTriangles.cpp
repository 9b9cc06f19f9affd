#include "engine/render/SurfaceTriangles.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define CROSSBAR_TRIANGLES_AVX2 1
#endif

namespace engine {
namespace {

// x / 255 rounded down, for x up to 255 * 255, without a division.
inline unsigned Div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Corners in half pixels, as SDL keeps them (one bit of fraction).
struct Point {
    int x, y;
};

// The cross product AB x AC.
int Cross(const Point& a, const Point& b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge from a to b is a top or a left one (its pixels are drawn).
bool TopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// One channel layout of 32 bits a pixel, 8 bits a channel.
struct Layout {
    int r = 0, g = 0, b = 0, a = 0;
    bool alpha = false;
};

bool LayoutOf(const SDL_PixelFormat* f, Layout& out) {
    if (!f || f->BytesPerPixel != 4 || f->Rloss || f->Gloss || f->Bloss || (f->Amask && f->Aloss) ||
        f->format == SDL_PIXELFORMAT_ARGB2101010)
        return false;
    out = {f->Rshift, f->Gshift, f->Bshift, f->Ashift, f->Amask != 0};
    return true;
}

// A triangle ready to draw: its corners and texels as SDL sets them up.
struct Triangle {
    Point d[3];
    Point s[3];
};

// Whether SDL would take the triangle (k0, k1, k2) and the one before it,
// `prev`, for a rectangle and copy it: they share two corners and make an
// unrotated rectangle of one colour.
bool SdlSeesRectangle(const SDL_Vertex* v, const int prev[3], int k0, int k1, int k2) {
    int common = 0;
    for (int j = 0; j < 3; ++j)
        if (prev[j] == k0 || prev[j] == k1 || prev[j] == k2) ++common;
    if (common != 2) return false;
    const float x0 = v[k0].position.x, y0 = v[k0].position.y;
    const float x1 = v[k1].position.x, y1 = v[k1].position.y;
    const float x2 = v[k2].position.x, y2 = v[k2].position.y;
    int A, B, C, C2;
    if (x0 <= x1 && y0 <= y1)
        A = x0 <= x2 && y0 <= y2 ? k0 : k2;
    else
        A = x1 <= x2 && y1 <= y2 ? k1 : k2;
    if (x0 >= x1 && y0 >= y1)
        B = x0 >= x2 && y0 >= y2 ? k0 : k2;
    else
        B = x1 >= x2 && y1 >= y2 ? k1 : k2;
    C = k0 != A && k0 != B ? k0 : k1 != A && k1 != B ? k1 : k2;
    C2 = prev[0] != A && prev[0] != B ? prev[0] : prev[1] != A && prev[1] != B ? prev[1] : prev[2];
    const float ax = v[A].position.x, ay = v[A].position.y;
    const float bx = v[B].position.x, by = v[B].position.y;
    auto corner = [&](int k) {
        const float cx = v[k].position.x, cy = v[k].position.y;
        return (ax == cx && by == cy) || (ay == cy && bx == cx);
    };
    if (!corner(C) || !corner(C2)) return false;
    auto colour = [&](int k) {
        std::uint32_t c;
        std::memcpy(&c, &v[k].color, 4);
        return c;
    };
    return colour(A) == colour(B) && colour(A) == colour(C) && colour(A) == colour(C2);
}

// The corners of a triangle drawn far off any target would overflow SDL's
// sums (its own results there are not worth matching).
constexpr float kFarthest = 4000;

bool Prepare(const SDL_Vertex* v, const int k[3], const Texels& texture, Triangle& t) {
    for (int j = 0; j < 3; ++j) {
        const SDL_Vertex& p = v[k[j]];
        if (!(std::abs(p.position.x) < kFarthest && std::abs(p.position.y) < kFarthest))
            return false;
        t.s[j] = {static_cast<int>(p.tex_coord.x * static_cast<float>(texture.width)),
                  static_cast<int>(p.tex_coord.y * static_cast<float>(texture.height))};
        t.d[j] = {static_cast<int>(p.position.x) * 2, static_cast<int>(p.position.y) * 2};
    }
    // SDL reaches up to the largest texel coordinate included: one less.
    const int minX = std::min({t.s[0].x, t.s[1].x, t.s[2].x});
    const int maxX = std::max({t.s[0].x, t.s[1].x, t.s[2].x});
    const int minY = std::min({t.s[0].y, t.s[1].y, t.s[2].y});
    const int maxY = std::max({t.s[0].y, t.s[1].y, t.s[2].y});
    for (Point& s : t.s) {
        if (maxX > minX && s.x == maxX) --s.x;
        if (maxY > minY && s.y == maxY) --s.y;
    }
    for (const Point& s : t.s)
        if (s.x < 0 || s.y < 0 || s.x >= texture.width || s.y >= texture.height) return false;
    return true;
}

// Whether a texel coordinate times the triangle's area fits SDL's int.
bool Fits(const Triangle& t) {
    const long long area = std::llabs(Cross(t.d[0], t.d[1], t.d[2].x, t.d[2].y));
    for (const Point& s : t.s)
        if (static_cast<long long>(s.x) * area > INT_MAX ||
            static_cast<long long>(s.y) * area > INT_MAX)
            return false;
    return true;
}

// Division by one divisor (above 0) again and again, rounded down, by a
// multiply: the estimate (cut towards zero, a call to floor spared) is off
// by one at most for the sums here (well within 2^50), and set right.
struct Divider {
    long long d = 1;
    double inverse = 1;
    explicit Divider(long long divisor) : d(divisor), inverse(1.0 / static_cast<double>(divisor)) {}
    long long Floor(long long a) const {
        auto q = static_cast<long long>(static_cast<double>(a) * inverse);
        while (q * d > a)
            --q;
        while ((q + 1) * d <= a)
            ++q;
        return q;
    }
};

// A texel coordinate along a row: the whole part of n / area and the rest, at
// the row's first pixel, and what a pixel's step adds to them.
struct Stepper {
    long long whole = 0, rest = 0, stepWhole = 0, stepRest = 0, area = 1;
    Stepper(long long step, const Divider& byArea) : area(byArea.d) {
        stepWhole = byArea.Floor(step);
        stepRest = step - stepWhole * area;
    }
    void Start(long long n, const Divider& byArea) {
        whole = byArea.Floor(n);
        rest = n - whole * area;
    }
};

// The corners' colour: each channel of a texel times the colour's over 255
// (rounded down), looked up.
// `rgba` holds the same for red, green and blue already at their places in
// a pixel of red, green, blue and alpha bytes.
struct Tint {
    std::uint8_t r[256], g[256], b[256], a[256];
    std::uint32_t rgba[3][256];
    bool opaque;
    explicit Tint(SDL_Color c) : opaque(c.a == 255) {
        for (unsigned v = 0; v < 256; ++v) {
            r[v] = static_cast<std::uint8_t>(Div255(v * c.r));
            g[v] = static_cast<std::uint8_t>(Div255(v * c.g));
            b[v] = static_cast<std::uint8_t>(Div255(v * c.b));
            a[v] = static_cast<std::uint8_t>(Div255(v * c.a));
            rgba[0][v] = r[v];
            rgba[1][v] = std::uint32_t{g[v]} << 8;
            rgba[2][v] = std::uint32_t{b[v]} << 16;
        }
    }
};

// One texel blended onto one pixel, tinted, as SDL's software triangles
// blend it.
inline void Blend(std::uint32_t* out, std::uint32_t texel, const Layout& to, const Layout& from,
                  const Tint& tint) {
    const unsigned sa = tint.a[from.alpha ? (texel >> from.a) & 0xFF : 255];
    // Nothing shows: the target's pixel stays (a target without alpha has
    // its unused byte cleared all the same).
    if (sa == 0 && to.alpha) return;
    unsigned sr = tint.r[(texel >> from.r) & 0xFF];
    unsigned sg = tint.g[(texel >> from.g) & 0xFF];
    unsigned sb = tint.b[(texel >> from.b) & 0xFF];
    if (sa == 255) {
        // Opaque: the tinted texel itself.
        std::uint32_t result = (sr << to.r) | (sg << to.g) | (sb << to.b);
        if (to.alpha) result |= 255u << to.a;
        std::memcpy(out, &result, 4);
        return;
    }
    sr = Div255(sr * sa);
    sg = Div255(sg * sa);
    sb = Div255(sb * sa);
    std::uint32_t pixel;
    std::memcpy(&pixel, out, 4);
    const unsigned inverse = 255 - sa;
    std::uint32_t result = ((sr + Div255(inverse * ((pixel >> to.r) & 0xFF))) << to.r) |
                           ((sg + Div255(inverse * ((pixel >> to.g) & 0xFF))) << to.g) |
                           ((sb + Div255(inverse * ((pixel >> to.b) & 0xFF))) << to.b);
    if (to.alpha) result |= (sa + Div255(inverse * ((pixel >> to.a) & 0xFF))) << to.a;
    std::memcpy(out, &result, 4);
}

#if defined(CROSSBAR_TRIANGLES_AVX2)
// x / 255 rounded down in each 16-bit lane, for x up to 255 * 255.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// Where a row's texel lies, in whole texels and rests over the area, for
// each of the two coordinates; or the step from one pixel to the next.
struct Walk {
    int uWhole, uRest, vWhole, vRest;
};

// The pixels from `x` on, eight at a time, as far as eight fit before `last`
// + 1; returns where it stopped, `w` the walk there. Texture and target hold
// red, green, blue and alpha bytes. Eight texels all opaque are stored
// (tinted unless `copies`: each channel times the colour's over 255, rounded
// down, as the tint's tables hold it), eight all clear leave the pixels;
// mixed ones are put down one by one by `put`. The walks of the eight go side
// by side: each steps eight pixels at once, its rest carried into its whole
// part as one pixel's step carries it.
template <class Put>
__attribute__((target("avx2"))) long long RunEight(std::uint32_t* out, long long x, long long last,
                                                   Walk& w, const Walk& step, int area,
                                                   const std::uint8_t* texels, int pitch,
                                                   SDL_Color c, bool copies, const Put& put) {
    alignas(32) std::int32_t lanes[4][8];
    for (int i = 0; i < 8; ++i) {
        lanes[0][i] = w.uWhole, lanes[1][i] = w.uRest, lanes[2][i] = w.vWhole,
        lanes[3][i] = w.vRest;
        w.uWhole += step.uWhole;
        w.uRest += step.uRest;
        if (w.uRest >= area) w.uRest -= area, ++w.uWhole;
        w.vWhole += step.vWhole;
        w.vRest += step.vRest;
        if (w.vRest >= area) w.vRest -= area, ++w.vWhole;
    }
    __m256i uWhole = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes[0]));
    __m256i uRest = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes[1]));
    __m256i vWhole = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes[2]));
    __m256i vRest = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes[3]));
    const long long uEight = 8LL * step.uRest, vEight = 8LL * step.vRest;
    const __m256i uStepWhole =
        _mm256_set1_epi32(static_cast<int>(8LL * step.uWhole + uEight / area));
    const __m256i uStepRest = _mm256_set1_epi32(static_cast<int>(uEight % area));
    const __m256i vStepWhole =
        _mm256_set1_epi32(static_cast<int>(8LL * step.vWhole + vEight / area));
    const __m256i vStepRest = _mm256_set1_epi32(static_cast<int>(vEight % area));
    const __m256i areas = _mm256_set1_epi32(area), below = _mm256_set1_epi32(area - 1);
    const __m256i pitches = _mm256_set1_epi32(pitch);
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    const __m256i evenTint = _mm256_set1_epi32(c.r | c.b << 16);
    const __m256i oddTint = _mm256_set1_epi32(c.g | 255 << 16);
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(0xFF);
    for (; x + 8 <= last + 1; x += 8) {
        alignas(32) std::int32_t at[8];
        _mm256_store_si256(
            reinterpret_cast<__m256i*>(at),
            _mm256_add_epi32(_mm256_mullo_epi32(vWhole, pitches), _mm256_slli_epi32(uWhole, 2)));
        alignas(32) std::uint32_t eight[8];
        for (int i = 0; i < 8; ++i)
            std::memcpy(&eight[i], texels + at[i], 4);
        // On to the next eight.
        uWhole = _mm256_add_epi32(uWhole, uStepWhole);
        uRest = _mm256_add_epi32(uRest, uStepRest);
        const __m256i uCarry = _mm256_cmpgt_epi32(uRest, below);
        uRest = _mm256_sub_epi32(uRest, _mm256_and_si256(uCarry, areas));
        uWhole = _mm256_sub_epi32(uWhole, uCarry);
        vWhole = _mm256_add_epi32(vWhole, vStepWhole);
        vRest = _mm256_add_epi32(vRest, vStepRest);
        const __m256i vCarry = _mm256_cmpgt_epi32(vRest, below);
        vRest = _mm256_sub_epi32(vRest, _mm256_and_si256(vCarry, areas));
        vWhole = _mm256_sub_epi32(vWhole, vCarry);

        const __m256i t = _mm256_load_si256(reinterpret_cast<const __m256i*>(eight));
        const __m256i a = _mm256_srli_epi32(t, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
        auto* to = reinterpret_cast<__m256i*>(out + x);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, opaque)) != -1) {
            for (int i = 0; i < 8; ++i)
                put(out + x + i, eight[i]);
            continue;
        }
        if (copies) {
            _mm256_storeu_si256(to, t);
            continue;
        }
        // Red and blue in the even bytes' lanes, green and alpha (kept at
        // 255) in the odd ones'.
        const __m256i even = Div255x16(_mm256_mullo_epi16(_mm256_and_si256(t, low), evenTint));
        const __m256i odd = Div255x16(_mm256_mullo_epi16(_mm256_srli_epi16(t, 8), oddTint));
        _mm256_storeu_si256(to, _mm256_or_si256(even, _mm256_slli_epi16(odd, 8)));
    }
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[0]), uWhole);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[1]), uRest);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[2]), vWhole);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[3]), vRest);
    w = {lanes[0][0], lanes[1][0], lanes[2][0], lanes[3][0]};
    return x;
}
#endif

// The pixels `first` to `last` of a row, their texels stepped from `u` and
// `v` (whole parts and rests kept in 32 bits: the rests stay below the
// area). `kRgba`: texture and target both hold red, green, blue and alpha in
// that order of bytes, as the game's pictures and offscreen target do.
template <bool kRgba>
void Run(std::uint32_t* out, long long first, long long last, const Stepper& u, const Stepper& v,
         const Texels& texture, const Layout& toAny, const Layout& fromAny, const Tint& tint,
         SDL_Color colour, bool copies) {
    constexpr Layout kRgbaLayout{0, 8, 16, 24, true};
    const Layout to = kRgba ? kRgbaLayout : toAny;
    const Layout from = kRgba ? kRgbaLayout : fromAny;
    const auto area = static_cast<int>(u.area);
    int uWhole = static_cast<int>(u.whole), uRest = static_cast<int>(u.rest);
    int vWhole = static_cast<int>(v.whole), vRest = static_cast<int>(v.rest);
    const auto uStepWhole = static_cast<int>(u.stepWhole), uStepRest = static_cast<int>(u.stepRest);
    const auto vStepWhole = static_cast<int>(v.stepWhole), vStepRest = static_cast<int>(v.stepRest);
    const std::uint8_t* texels = texture.pixels;
    const std::ptrdiff_t pitch = texture.pitch;
    // Where the next texel lies, stepped on to the one after.
    auto next = [&]() {
        const std::ptrdiff_t at = vWhole * pitch + uWhole * 4;
        uWhole += uStepWhole;
        uRest += uStepRest;
        if (uRest >= area) uRest -= area, ++uWhole;
        vWhole += vStepWhole;
        vRest += vStepRest;
        if (vRest >= area) vRest -= area, ++vWhole;
        return at;
    };
    auto put = [&](std::uint32_t* pixel, std::uint32_t texel) {
        if (copies) {
            // Untinted between formats alike: an opaque texel is put down as
            // it is, a clear one leaves the pixel.
            const unsigned alpha = (texel >> from.a) & 0xFF;
            if (alpha == 255) {
                std::memcpy(pixel, &texel, 4);
                return;
            }
            if (alpha == 0) return;
        } else if (kRgba && tint.opaque) {
            // Tinted, not faded: an opaque texel is put down tinted, a clear
            // one leaves the pixel.
            const unsigned alpha = texel >> 24;
            if (alpha == 255) {
                const std::uint32_t tinted = tint.rgba[0][texel & 0xFF] |
                                             tint.rgba[1][(texel >> 8) & 0xFF] |
                                             tint.rgba[2][(texel >> 16) & 0xFF] | 0xFF000000u;
                std::memcpy(pixel, &tinted, 4);
                return;
            }
            if (alpha == 0) return;
        }
        Blend(pixel, texel, to, from, tint);
    };
    long long x = first;
#if defined(CROSSBAR_TRIANGLES_AVX2)
    // Eight pixels at a time where their texels are all opaque or all clear.
    static const bool wide = __builtin_cpu_supports("avx2");
    if (kRgba && wide && (copies || tint.opaque) && last - first >= 15 && area < (1 << 27) &&
        static_cast<long long>(texture.height) * pitch <= INT_MAX) {
        Walk w{uWhole, uRest, vWhole, vRest};
        x = RunEight(out, x, last, w, {uStepWhole, uStepRest, vStepWhole, vStepRest}, area, texels,
                     texture.pitch, colour, copies, put);
        uWhole = w.uWhole, uRest = w.uRest, vWhole = w.vWhole, vRest = w.vRest;
    }
#else
    (void)colour;
#endif
    for (; x <= last; ++x) {
        std::uint32_t texel;
        std::memcpy(&texel, texels + next(), 4);
        put(out + x, texel);
    }
}

void Draw(SDL_Surface* surface, const SDL_Rect& clip, const Texels& texture, const Layout& to,
          const Layout& from, SDL_Color c, const Tint& tint, const Triangle& t) {
    const Point &d0 = t.d[0], &d1 = t.d[1], &d2 = t.d[2];
    int area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    SDL_Rect rect;
    {
        const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
        const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
        rect = {minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    }
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_IntersectRect(&rect, &whole, &rect);
    SDL_IntersectRect(&rect, &clip, &rect);
    if (rect.w <= 0 || rect.h <= 0) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    int d2d1y = (d1.y - d2.y) * 2, d0d2y = (d2.y - d0.y) * 2, d1d0y = (d0.y - d1.y) * 2;
    int d1d2x = (d2.x - d1.x) * 2, d2d0x = (d0.x - d2.x) * 2, d0d1x = (d1.x - d0.x) * 2;
    const int startX = rect.x * 2 + 1, startY = rect.y * 2 + 1;
    int w0Row = Cross(d1, d2, startX, startY);
    int w1Row = Cross(d2, d0, startX, startY);
    int w2Row = Cross(d0, d1, startX, startY);
    if (!clockwise) {
        d2d1y = -d2d1y, d0d2y = -d0d2y, d1d0y = -d1d0y;
        d1d2x = -d1d2x, d2d0x = -d2d0x, d0d1x = -d0d1x;
        w0Row = -w0Row, w1Row = -w1Row, w2Row = -w2Row;
    }
    const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
    const int bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
    const int bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
    const long long sx20 = t.s[0].x - t.s[2].x, sx21 = t.s[1].x - t.s[2].x;
    const long long sy20 = t.s[0].y - t.s[2].y, sy21 = t.s[1].y - t.s[2].y;
    const long long sx2Area = static_cast<long long>(t.s[2].x) * area;
    const long long sy2Area = static_cast<long long>(t.s[2].y) * area;
    const long long stepX = d2d1y * sx20 + d0d2y * sx21;
    const long long stepY = d2d1y * sy20 + d0d2y * sy21;

    const bool copies = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && to.alpha &&
                        from.alpha && to.r == from.r && to.g == from.g && to.b == from.b &&
                        to.a == from.a;
    // Row by row the pixels from the first inside each edge to the last.
    const int steps[3] = {d2d1y, d0d2y, d1d0y};
    const Divider byStep[3] = {Divider(std::max(1, std::abs(steps[0]))),
                               Divider(std::max(1, std::abs(steps[1]))),
                               Divider(std::max(1, std::abs(steps[2])))};
    const Divider byArea(area);
    Stepper u(stepX, byArea), v(stepY, byArea);
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < rect.h; ++y) {
        const int w0 = w0Row, w1 = w1Row, w2 = w2Row;
        w0Row += d1d2x;
        w1Row += d2d0x;
        w2Row += d0d1x;
        // The pixels of this row inside all three edges: from `first` to
        // `last` (each edge's weight, plus its bias, at least 0).
        long long first = 0, last = rect.w - 1;
        const int weights[3] = {w0 + bias0, w1 + bias1, w2 + bias2};
        for (int e = 0; e < 3; ++e) {
            if (steps[e] > 0)
                first = std::max(first, -byStep[e].Floor(weights[e]));
            else if (steps[e] < 0)
                last = std::min(last, byStep[e].Floor(weights[e]));
            else if (weights[e] < 0)
                last = -1;
        }
        if (first > last) continue;
        const long long at0 = w0 + first * d2d1y, at1 = w1 + first * d0d2y;
        u.Start(at0 * sx20 + at1 * sx21 + sx2Area, byArea);
        v.Start(at0 * sy20 + at1 * sy21 + sy2Area, byArea);
        auto* out = reinterpret_cast<std::uint32_t*>(
                        rows + static_cast<std::ptrdiff_t>(rect.y + y) * surface->pitch) +
                    rect.x;
        if (to.alpha && from.alpha && to.r == 0 && to.g == 8 && to.b == 16 && to.a == 24 &&
            from.r == 0 && from.g == 8 && from.b == 16 && from.a == 24)
            Run<true>(out, first, last, u, v, texture, to, from, tint, c, copies);
        else
            Run<false>(out, first, last, u, v, texture, to, from, tint, c, copies);
    }
}

}  // namespace

bool BlitTriangles(SDL_Surface* surface, const SDL_Rect& clip, const Texels& texture,
                   const SDL_Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount) {
    if (!surface || !surface->pixels || !texture.pixels || !vertices || !indices ||
        vertexCount < 3 || indexCount <= 0 || indexCount % 3 != 0 || texture.width <= 0 ||
        texture.height <= 0)
        return false;
    Layout to, from;
    if (!LayoutOf(surface->format, to) || !LayoutOf(texture.format, from)) return false;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    std::uint32_t colour;
    std::memcpy(&colour, &vertices[0].color, 4);
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_Vertex& v = vertices[i];
        std::uint32_t c;
        std::memcpy(&c, &v.color, 4);
        if (c != colour) return false;
        if (!(v.tex_coord.x >= 0 && v.tex_coord.y >= 0 && v.tex_coord.x <= 1 && v.tex_coord.y <= 1))
            return false;
    }
    std::vector<Triangle> triangles(static_cast<std::size_t>(indexCount / 3));
    for (int i = 0; i < indexCount; i += 3) {
        const int* k = indices + i;
        if (i > 0 && SdlSeesRectangle(vertices, indices + i - 3, k[0], k[1], k[2])) return false;
        Triangle& t = triangles[static_cast<std::size_t>(i / 3)];
        if (!Prepare(vertices, k, texture, t) || !Fits(t)) return false;
    }
    // Where SDL's surface clip lies: the clip within the surface.
    SDL_Rect within;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&clip, &whole, &within)) return true;
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) return false;
    const Tint tint(vertices[0].color);
    for (const Triangle& t : triangles)
        Draw(surface, within, texture, to, from, vertices[0].color, tint, t);
    if (locked) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace engine
