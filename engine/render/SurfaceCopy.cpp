#include "engine/render/SurfaceCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

using Pixel = std::uint32_t;

// x / 255 rounded down, for x up to 255 * 255, without a division.
inline unsigned Div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Where each channel lies in a pixel of the source's format (the general
// blitters write red in the low byte, as ABGR8888 holds it).
struct Layout {
    int r, g, b;
};
Layout LayoutOf(std::uint32_t format) {
    return format == SDL_PIXELFORMAT_ABGR8888 ? Layout{0, 8, 16} : Layout{16, 8, 0};
}

// The ways SDL's blitters put a source pixel down, picked as SDL picks them.
enum class Way {
    Store,              // the same format, stored
    Swap,               // ARGB8888 stored as ABGR8888, or the other way
    PixelAlpha,         // blended, nothing else: the per-pixel alpha blitter
    SwappedPixelAlpha,  // the same from the other format
    Slow,               // tinted or faded: the general blitter
    // Onto RGB888 (a window's surface: no alpha, red in the third byte).
    MaskedStore,  // ARGB8888 stored with its alpha byte cleared
    ByteSwap,     // ABGR8888's colour bytes stored swapped, the target's fourth byte kept
    RgbSlow,      // the general blitter, writing no alpha
    // Onto ARGB8888: the blitters above with red and blue trading places.
    MirroredSlow,
};

Way WayOf(std::uint32_t from, std::uint32_t to, const CopyStyle& style) {
    const bool modulate = (style.r & style.g & style.b) != 0xFF || style.a != 0xFF;
    if (to == SDL_PIXELFORMAT_RGB888) {
        // The per-pixel alpha blitters go over all four bytes whatever the
        // target holds in the fourth, so they are the same as onto ABGR8888
        // with the roles of the formats swapped.
        const bool same = from == SDL_PIXELFORMAT_ARGB8888;
        if (!modulate && !style.blend) return same ? Way::MaskedStore : Way::ByteSwap;
        if (!modulate) return same ? Way::PixelAlpha : Way::SwappedPixelAlpha;
        return Way::RgbSlow;
    }
    const bool same = from == to;
    if (!modulate && !style.blend) return same ? Way::Store : Way::Swap;
    if (!modulate) return same ? Way::PixelAlpha : Way::SwappedPixelAlpha;
    return to == SDL_PIXELFORMAT_ARGB8888 ? Way::MirroredSlow : Way::Slow;
}

// The per-pixel alpha blitter: each colour byte becomes (s * a >> 8) + (d *
// (255 - a) >> 8), alpha (a * 255 >> 8) + (d * (255 - a) >> 8); a pixel of
// alpha 0 is left, one of 255 stored.
inline Pixel PixelAlpha(Pixel s, Pixel d) {
    const unsigned a = s >> 24;
    if (a == 0) return d;
    if (a == 0xFF) return s;
    Pixel out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((s >> shift & 0xFF) * a >> 8) + ((d >> shift & 0xFF) * (255 - a) >> 8)) << shift;
    return out | ((a * 255 >> 8) + ((d >> 24) * (255 - a) >> 8)) << 24;
}

#if defined(__SSE2__)
// The same on four pixels, their even and odd bytes each in 16-bit lanes.
inline __m128i PixelAlpha4(__m128i s, __m128i d) {
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i spread =
        _mm_or_si128(a, _mm_or_si128(_mm_slli_epi32(a, 8), _mm_slli_epi32(a, 16)));
    const __m128i times = _mm_or_si128(spread, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m128i inverse =
        _mm_xor_si128(_mm_or_si128(spread, _mm_slli_epi32(a, 24)), _mm_set1_epi32(-1));
    const __m128i low = _mm_set1_epi32(0x00FF00FF);
    auto mix = [](__m128i x, __m128i y, __m128i tx, __m128i ty) {
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(x, tx), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(y, ty), 8));
    };
    const __m128i even = mix(_mm_and_si128(s, low), _mm_and_si128(d, low),
                             _mm_and_si128(times, low), _mm_and_si128(inverse, low));
    const __m128i odd = mix(_mm_srli_epi16(s, 8), _mm_srli_epi16(d, 8), _mm_srli_epi16(times, 8),
                            _mm_srli_epi16(inverse, 8));
    const __m128i mixed = _mm_or_si128(even, _mm_slli_epi16(odd, 8));
    const __m128i clear = _mm_cmpeq_epi32(a, _mm_setzero_si128());
    const __m128i full = _mm_cmpeq_epi32(a, _mm_set1_epi32(0xFF));
    const __m128i kept = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, mixed));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, kept));
}

// Four pixels at a time; runs of four wholly transparent pixels are left and
// of four wholly opaque ones stored without a look at the target.
int PixelAlphaRow4(const Pixel* from, Pixel* to, int i, int n) {
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) continue;
        auto* at = reinterpret_cast<__m128i*>(to + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(0xFF))) == 0xFFFF) {
            _mm_storeu_si128(at, s);
            continue;
        }
        _mm_storeu_si128(at, PixelAlpha4(s, _mm_loadu_si128(at)));
    }
    return i;
}

// The same eight pixels at a time, where the processor has AVX2.
__attribute__((target("avx2"))) int PixelAlphaRow8(const Pixel* from, Pixel* to, int n) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(0xFF);
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        auto* at = reinterpret_cast<__m256i*>(to + i);
        const __m256i full = _mm256_cmpeq_epi32(a, opaque);
        if (_mm256_movemask_epi8(full) == -1) {
            _mm256_storeu_si256(at, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i spread =
            _mm256_or_si256(a, _mm256_or_si256(_mm256_slli_epi32(a, 8), _mm256_slli_epi32(a, 16)));
        const __m256i times =
            _mm256_or_si256(spread, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
        const __m256i inverse = _mm256_xor_si256(_mm256_or_si256(spread, _mm256_slli_epi32(a, 24)),
                                                 _mm256_set1_epi32(-1));
        const __m256i even = _mm256_add_epi16(
            _mm256_srli_epi16(
                _mm256_mullo_epi16(_mm256_and_si256(s, low), _mm256_and_si256(times, low)), 8),
            _mm256_srli_epi16(
                _mm256_mullo_epi16(_mm256_and_si256(d, low), _mm256_and_si256(inverse, low)), 8));
        const __m256i odd = _mm256_add_epi16(
            _mm256_srli_epi16(
                _mm256_mullo_epi16(_mm256_srli_epi16(s, 8), _mm256_srli_epi16(times, 8)), 8),
            _mm256_srli_epi16(
                _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), _mm256_srli_epi16(inverse, 8)), 8));
        const __m256i mixed = _mm256_or_si256(even, _mm256_slli_epi16(odd, 8));
        _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, s, full), d, clear));
    }
    return i;
}
#endif

void PixelAlphaRow(const Pixel* from, Pixel* to, int n) {
    int i = 0;
#if defined(__SSE2__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) i = PixelAlphaRow8(from, to, n);
    i = PixelAlphaRow4(from, to, i, n);
#endif
    for (; i < n; ++i)
        to[i] = PixelAlpha(from[i], to[i]);
}

// The same blitter from ARGB8888 onto ABGR8888, which works on red and blue
// together and green alone.
void SwappedPixelAlphaRow(const Pixel* from, Pixel* to, int n) {
    for (int i = 0; i < n; ++i) {
        Pixel s = from[i];
        const Pixel alpha = s >> 24;
        if (!alpha) continue;
        Pixel s1 = s & 0xff00ff;
        s1 = (s1 >> 16) | (s1 << 16);
        s &= 0xff00;
        if (alpha == 0xFF) {
            to[i] = 0xff000000 | s | s1;
            continue;
        }
        Pixel d = to[i];
        Pixel dalpha = d >> 24;
        Pixel d1 = d & 0xff00ff;
        d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
        d &= 0xff00;
        d = (d + ((s - d) * alpha >> 8)) & 0xff00;
        dalpha = alpha + (dalpha * (alpha ^ 0xFF) >> 8);
        to[i] = d1 | d | (dalpha << 24);
    }
}

// The general blitter: the tint, then (blending) the colour times its alpha
// over 255 plus the target's times 255 - alpha over 255, each rounded down.
#if defined(__SSE2__)
// x / 255 rounded down in each 16-bit lane, for x up to 255 * 255.
inline __m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

// The general blitter on four pixels at a time, each channel in a 16-bit
// lane: red and blue (the even bytes of the target's format), green and
// alpha (the odd). A tint or fade of 255 and a premultiplication by an alpha
// of 255 leave a channel as it is, so they are applied throughout. Blending,
// four pixels whose alpha comes to 0 leave the target as it is, and four
// whose alpha comes to 255 are stored as they come (each product with 255
// over 255 is the channel itself, with 0 nothing).
int SlowRow4(const Pixel* from, Pixel* to, int i, int n, bool swap, const CopyStyle& style) {
    const __m128i low = _mm_set1_epi32(0x00FF00FF);
    const __m128i evenTint = _mm_set1_epi32(style.r | style.b << 16);
    const __m128i oddTint = _mm_set1_epi32(style.g | style.a << 16);
    const __m128i alphaLane = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m128i all = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        if (swap)
            s = _mm_or_si128(
                _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xFF00FF00u))),
                _mm_or_si128(_mm_and_si128(_mm_srli_epi32(s, 16), _mm_set1_epi32(0xFF)),
                             _mm_slli_epi32(_mm_and_si128(s, _mm_set1_epi32(0xFF)), 16)));
        const __m128i even = Div255x8(_mm_mullo_epi16(_mm_and_si128(s, low), evenTint));
        const __m128i odd = Div255x8(_mm_mullo_epi16(_mm_srli_epi16(s, 8), oddTint));
        auto* at = reinterpret_cast<__m128i*>(to + i);
        const __m128i tinted = _mm_or_si128(even, _mm_slli_epi16(odd, 8));
        if (!style.blend) {
            _mm_storeu_si128(at, tinted);
            continue;
        }
        // The alpha in both lanes of each pixel, and what the target keeps.
        const __m128i a = _mm_srli_epi32(odd, 16);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(0xFF))) == 0xFFFF) {
            _mm_storeu_si128(at, tinted);
            continue;
        }
        const __m128i alpha = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i keep = _mm_sub_epi16(all, alpha);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i evenOut =
            _mm_add_epi16(Div255x8(_mm_mullo_epi16(even, alpha)),
                          Div255x8(_mm_mullo_epi16(_mm_and_si128(d, low), keep)));
        // Alpha itself is not premultiplied.
        const __m128i oddTimes =
            _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), _mm_and_si128(alphaLane, all));
        const __m128i oddOut = _mm_add_epi16(Div255x8(_mm_mullo_epi16(odd, oddTimes)),
                                             Div255x8(_mm_mullo_epi16(_mm_srli_epi16(d, 8), keep)));
        _mm_storeu_si128(at, _mm_or_si128(evenOut, _mm_slli_epi16(oddOut, 8)));
    }
    return i;
}

// x / 255 rounded down in each 16-bit lane, eight pixels' channels at a time.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// The same eight pixels at a time, where the processor has AVX2.
__attribute__((target("avx2"))) int SlowRow8(const Pixel* from, Pixel* to, int n, bool swap,
                                             const CopyStyle& style) {
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    const __m256i evenTint = _mm256_set1_epi32(style.r | style.b << 16);
    const __m256i oddTint = _mm256_set1_epi32(style.g | style.a << 16);
    const __m256i alphaLane = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m256i all = _mm256_set1_epi16(255);
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(0xFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        if (swap)
            s = _mm256_or_si256(
                _mm256_and_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF00FF00u))),
                _mm256_or_si256(
                    _mm256_and_si256(_mm256_srli_epi32(s, 16), _mm256_set1_epi32(0xFF)),
                    _mm256_slli_epi32(_mm256_and_si256(s, _mm256_set1_epi32(0xFF)), 16)));
        const __m256i even = Div255x16(_mm256_mullo_epi16(_mm256_and_si256(s, low), evenTint));
        const __m256i odd = Div255x16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 8), oddTint));
        auto* at = reinterpret_cast<__m256i*>(to + i);
        const __m256i tinted = _mm256_or_si256(even, _mm256_slli_epi16(odd, 8));
        if (!style.blend) {
            _mm256_storeu_si256(at, tinted);
            continue;
        }
        const __m256i a = _mm256_srli_epi32(odd, 16);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, opaque)) == -1) {
            _mm256_storeu_si256(at, tinted);
            continue;
        }
        const __m256i alpha = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i keep = _mm256_sub_epi16(all, alpha);
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i evenOut =
            _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(even, alpha)),
                             Div255x16(_mm256_mullo_epi16(_mm256_and_si256(d, low), keep)));
        const __m256i oddTimes = _mm256_or_si256(_mm256_andnot_si256(alphaLane, alpha),
                                                 _mm256_and_si256(alphaLane, all));
        const __m256i oddOut =
            _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(odd, oddTimes)),
                             Div255x16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), keep)));
        _mm256_storeu_si256(at, _mm256_or_si256(evenOut, _mm256_slli_epi16(oddOut, 8)));
    }
    return i;
}
#endif

void SlowRow(const Pixel* from, Pixel* to, int n, Layout in, const CopyStyle& style) {
    const bool tint = (style.r & style.g & style.b) != 0xFF, fade = style.a != 0xFF;
    int i = 0;
#if defined(__SSE2__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) i = SlowRow8(from, to, n, in.r != 0, style);
    i = SlowRow4(from, to, i, n, in.r != 0, style);
#endif
    for (; i < n; ++i) {
        const Pixel s = from[i];
        unsigned r = s >> in.r & 0xFF, g = s >> in.g & 0xFF, b = s >> in.b & 0xFF, a = s >> 24;
        if (tint) {
            r = r * style.r / 255;
            g = g * style.g / 255;
            b = b * style.b / 255;
        }
        if (fade) a = a * style.a / 255;
        if (!style.blend) {
            to[i] = r | g << 8 | b << 16 | a << 24;
            continue;
        }
        if (a == 0) continue;
        if (a < 255) {
            r = Div255(r * a);
            g = Div255(g * a);
            b = Div255(b * a);
        }
        const Pixel d = to[i];
        const unsigned keep = 255 - a;
        to[i] = (r + Div255(keep * (d & 0xFF))) | (g + Div255(keep * (d >> 8 & 0xFF))) << 8 |
                (b + Div255(keep * (d >> 16 & 0xFF))) << 16 | (a + Div255(keep * (d >> 24))) << 24;
    }
}

// The general blitter onto RGB888: as SlowRow, but every pixel is written,
// whatever its alpha, with nothing in the fourth byte.
void RgbSlowRow(const Pixel* from, Pixel* to, int n, Layout in, const CopyStyle& style) {
    const bool tint = (style.r & style.g & style.b) != 0xFF, fade = style.a != 0xFF;
    for (int i = 0; i < n; ++i) {
        const Pixel s = from[i];
        unsigned r = s >> in.r & 0xFF, g = s >> in.g & 0xFF, b = s >> in.b & 0xFF, a = s >> 24;
        if (tint) {
            r = r * style.r / 255;
            g = g * style.g / 255;
            b = b * style.b / 255;
        }
        if (style.blend) {
            if (fade) a = a * style.a / 255;
            if (a < 255) {
                r = r * a / 255;
                g = g * a / 255;
                b = b * a / 255;
            }
            const Pixel d = to[i];
            const unsigned keep = 255 - a;
            r += keep * (d >> 16 & 0xFF) / 255;
            g += keep * (d >> 8 & 0xFF) / 255;
            b += keep * (d & 0xFF) / 255;
        }
        to[i] = r << 16 | g << 8 | b;
    }
}

void PutRow(Way way, const Pixel* from, Pixel* to, int n, Layout in, const CopyStyle& style) {
    switch (way) {
        case Way::Store:
            std::memcpy(to, from, static_cast<std::size_t>(n) * 4);
            break;
        case Way::Swap:
            for (int i = 0; i < n; ++i) {
                const Pixel p = from[i];
                to[i] = (p & 0xff00ff00) | (p >> 16 & 0xFF) | (p & 0xFF) << 16;
            }
            break;
        case Way::PixelAlpha:
            PixelAlphaRow(from, to, n);
            break;
        case Way::SwappedPixelAlpha:
            SwappedPixelAlphaRow(from, to, n);
            break;
        case Way::Slow:
            SlowRow(from, to, n, in, style);
            break;
        case Way::MirroredSlow: {
            // The general blitter is the same on each colour, so onto ARGB8888
            // it is the one onto ABGR8888 with blue read and tinted as red.
            CopyStyle mirrored = style;
            std::swap(mirrored.r, mirrored.b);
            SlowRow(from, to, n, Layout{in.b, in.g, in.r}, mirrored);
            break;
        }
        case Way::MaskedStore:
            for (int i = 0; i < n; ++i)
                to[i] = from[i] & 0x00FFFFFF;
            break;
        case Way::ByteSwap:
            for (int i = 0; i < n; ++i) {
                const Pixel p = from[i];
                to[i] = (to[i] & 0xFF000000) | (p & 0xFF00) | (p >> 16 & 0xFF) | (p & 0xFF) << 16;
            }
            break;
        case Way::RgbSlow:
            RgbSlowRow(from, to, n, in, style);
            break;
    }
}

// SDL's linear stretch along one axis: for each target position, the two
// source positions it mixes and the second's weight in 128ths. Targets
// before the first source centre take the first, those past the last but
// one the last.
struct Axis {
    std::vector<int> first, second, weight;
    bool straight = true;  // each position takes its own source position whole
};

Axis AxisOf(int from, int to) {
    const int step = static_cast<int>((static_cast<Uint32>(from) << 16) / static_cast<Uint32>(to));
    int start = 0x8000;
    const Sint64 high = static_cast<Sint64>(step) * (start >> 16);
    const Sint64 low = static_cast<Sint64>(step) * (start & 0xFFFF);
    start = static_cast<int>(high + ((low + 0x8000) >> 16)) - 0x8000;
    int before = 0, after = 0;
    for (int i = 0, sum = start; i < to; ++i, sum += step) {
        if (sum < 0)
            ++before;
        else if (static_cast<int>(static_cast<Uint32>(sum) >> 16) > from - 2)
            ++after;
    }
    Axis axis;
    axis.first.resize(static_cast<std::size_t>(to));
    axis.second.resize(static_cast<std::size_t>(to));
    axis.weight.resize(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        int a, b, w;
        if (i < before) {
            a = b = 0;
            w = 0;
        } else if (i >= to - after) {
            a = b = from - 1;
            w = 0;
        } else {
            const int sum = start + i * step;
            a = static_cast<int>(static_cast<Uint32>(sum) >> 16);
            b = a + 1;
            w = static_cast<int>(static_cast<Uint32>(sum >> 9) & 127);
            if (w == 0) b = a;
        }
        const auto k = static_cast<std::size_t>(i);
        axis.first[k] = a;
        axis.second[k] = b;
        axis.weight[k] = w;
        axis.straight = axis.straight && w == 0 && a == i;
    }
    return axis;
}

#if defined(__SSE2__)
// Two rows mixed byte by byte, `up` and `down` 128ths of each, rounded down:
// sixteen bytes at a time, and thirty-two where the processor has AVX2.
int MixRows16(const std::uint8_t* t, const std::uint8_t* b, std::uint8_t* o, int i, int bytes,
              int up, int down) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i u = _mm_set1_epi16(static_cast<short>(up)),
                  v = _mm_set1_epi16(static_cast<short>(down));
    for (; i + 16 <= bytes; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        auto half = [&](__m128i xs, __m128i ys) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(xs, u), _mm_mullo_epi16(ys, v)), 7);
        };
        const __m128i lo = half(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}

__attribute__((target("avx2"))) int MixRows32(const std::uint8_t* t, const std::uint8_t* b,
                                              std::uint8_t* o, int bytes, int up, int down) {
    // Each top byte beside its bottom one, times up and down (both under 128
    // here, so signed bytes; the sums stay under 32768).
    int i = 0;
    const __m256i weights = _mm256_set1_epi16(static_cast<short>(up | down << 8));
    for (; i + 32 <= bytes; i += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i lo =
            _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(x, y), weights), 7);
        const __m256i hi =
            _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(x, y), weights), 7);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#endif

// One row of the stretched picture, target columns [left, left + n) of the
// stretch: the source rows `top` and `bottom` mixed with `down` 128ths of
// the bottom one, then the columns, rounded down once at the end (as SDL's
// SSE2 stretch does). Returns the row, which may be the source row itself.
const Pixel* StretchRow(const Pixel* top, const Pixel* bottom, int down, const Axis& columns,
                        int left, int n, Pixel* out, std::vector<std::int16_t>& mixed) {
    const int up = 128 - down;
    if (columns.straight) {
        if (down == 0) return top + left;
        const auto* t = reinterpret_cast<const std::uint8_t*>(top + left);
        const auto* b = reinterpret_cast<const std::uint8_t*>(bottom + left);
        auto* o = reinterpret_cast<std::uint8_t*>(out);
        const int bytes = n * 4;
        int i = 0;
#if defined(__SSE2__)
        static const bool wide = __builtin_cpu_supports("avx2");
        if (wide) i = MixRows32(t, b, o, bytes, up, down);
        i = MixRows16(t, b, o, i, bytes, up, down);
#endif
        for (; i < bytes; ++i)
            o[i] = static_cast<std::uint8_t>((up * t[i] + down * b[i]) >> 7);
        return out;
    }
#if defined(__SSE2__)
    // As SDL's SSE2 stretch goes: the channels mixed down the rows in 16-bit
    // lanes, then two columns paired and mixed across in 32-bit ones. Each
    // source column the row reads is mixed down once, not once for every
    // pixel that reads it: the sums are whole numbers, so the order changes
    // nothing.
    const int lo = columns.first[static_cast<std::size_t>(left)];
    const int hi = columns.second[static_cast<std::size_t>(left + n - 1)];
    mixed.resize(static_cast<std::size_t>(hi - lo + 1) * 4);
    // Column x's four sums at column + (x - lo) * 4.
    std::int16_t* const column = mixed.data();
    const __m128i zero = _mm_setzero_si128();
    const __m128i u = _mm_set1_epi16(static_cast<short>(up)),
                  v = _mm_set1_epi16(static_cast<short>(down));
    int x = lo;
    for (; x + 2 <= hi + 1; x += 2) {
        const __m128i t =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + x)), zero);
        const __m128i b =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + x)), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(column + (x - lo) * 4),
                         _mm_add_epi16(_mm_mullo_epi16(t, u), _mm_mullo_epi16(b, v)));
    }
    for (; x <= hi; ++x)
        for (int shift = 0; shift < 32; shift += 8)
            column[(x - lo) * 4 + shift / 8] =
                static_cast<std::int16_t>(up * static_cast<int>(top[x] >> shift & 0xFF) +
                                          down * static_cast<int>(bottom[x] >> shift & 0xFF));
    auto across = [&](int i) {
        const auto k = static_cast<std::size_t>(left + i);
        const int w = columns.weight[k];
        const __m128i pairs = _mm_unpacklo_epi16(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(column + (columns.first[k] - lo) * 4)),
            _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(column + (columns.second[k] - lo) * 4)));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32((128 - w) | w << 16)), 14);
    };
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128i two = _mm_packs_epi32(across(i), across(i + 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two, two));
    }
    for (; i < n; ++i) {
        const __m128i one = _mm_packs_epi32(across(i), across(i));
        out[i] = static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(one, one)));
    }
#else
    (void)mixed;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(left + i);
        const int a = columns.first[k], c = columns.second[k], w = columns.weight[k];
        const Pixel ta = top[a], tc = top[c], ba = bottom[a], bc = bottom[c];
        Pixel p = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int l = up * static_cast<int>(ta >> shift & 0xFF) +
                          down * static_cast<int>(ba >> shift & 0xFF);
            const int r = up * static_cast<int>(tc >> shift & 0xFF) +
                          down * static_cast<int>(bc >> shift & 0xFF);
            p |= static_cast<Pixel>(((128 - w) * l + w * r) >> 14) << shift;
        }
        out[i] = p;
    }
#endif
    return out;
}

const Pixel* Row(const CopySource& source, int x, int y) {
    return reinterpret_cast<const Pixel*>(source.pixels +
                                          static_cast<std::ptrdiff_t>(y) * source.pitch) +
           x;
}

Pixel* TargetRow(SDL_Surface* target, int x, int y) {
    return reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(target->pixels) +
                                    static_cast<std::ptrdiff_t>(y) * target->pitch) +
           x;
}

// Stretches `src` of the source to a picture of `w` x `h` and puts its part
// [left, left + cut.w) x [top, top + cut.h) on the target at cut.x, cut.y.
void Stretch(SDL_Surface* target, const CopySource& source, const SDL_Rect& src, int w, int h,
             int left, int top, const SDL_Rect& cut, Way way, const CopyStyle& style) {
    const Axis columns = AxisOf(src.w, w), rows = AxisOf(src.h, h);
    const Layout in = LayoutOf(source.format);
    std::vector<Pixel> buffer(static_cast<std::size_t>(cut.w));
    std::vector<std::int16_t> mixed;
    for (int j = 0; j < cut.h; ++j) {
        const auto k = static_cast<std::size_t>(top + j);
        const Pixel* t = Row(source, src.x, src.y + rows.first[k]);
        const Pixel* b = Row(source, src.x, src.y + rows.second[k]);
        Pixel* to = TargetRow(target, cut.x, cut.y + j);
        // A stored row is stretched straight into the target.
        const Pixel* from = StretchRow(t, b, rows.weight[k], columns, left, cut.w,
                                       way == Way::Store ? to : buffer.data(), mixed);
        if (from != to) PutRow(way, from, to, cut.w, in, style);
    }
}

}  // namespace

bool CanCopyOnto(const SDL_Surface* target, std::uint32_t sourceFormat) {
#if defined(__SSE2__) && !defined(__EMSCRIPTEN__) && SDL_BYTEORDER == SDL_LIL_ENDIAN
    // SDL's stretch and blitters as they run on this machine (its SSE2
    // stretch rounds once, its plain one twice).
    static const bool simd = SDL_HasSSE2() && SDL_HasMMX();
    return simd && target && target->pixels && target->format &&
           (target->format->format == SDL_PIXELFORMAT_ABGR8888 ||
            target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
            target->format->format == SDL_PIXELFORMAT_RGB888) &&
           (sourceFormat == SDL_PIXELFORMAT_ABGR8888 || sourceFormat == SDL_PIXELFORMAT_ARGB8888);
#else
    (void)target;
    (void)sourceFormat;
    return false;
#endif
}

bool CopyOnto(SDL_Surface* target, const SDL_Rect* clip, const CopySource& source,
              const SDL_Rect& src, const SDL_Rect& dst, const CopyStyle& style) {
    if (!CanCopyOnto(target, source.format) || !source.pixels || SDL_MUSTLOCK(target)) return false;
    const int width = target->w, height = target->h;
    // What SDL_RenderCopy hands on: the source within the texture, a target
    // rectangle that overlaps the target.
    const SDL_Rect texels{0, 0, source.width, source.height};
    SDL_Rect from;
    if (!SDL_IntersectRect(&src, &texels, &from)) return true;
    if (dst.w <= 0 || dst.h <= 0 || dst.x >= width || dst.y >= height || dst.x + dst.w <= 0 ||
        dst.y + dst.h <= 0)
        return true;
    // The target's clip: the renderer's within the target.
    SDL_Rect area{0, 0, width, height};
    if (clip && !SDL_IntersectRect(clip, &area, &area)) area.w = area.h = 0;
    const bool empty = area.w <= 0 || area.h <= 0;

    if (from.w == dst.w && from.h == dst.h) {
        // A plain copy, cut to the clip.
        SDL_Rect cut;
        if (empty || !SDL_IntersectRect(&dst, &area, &cut)) return true;
        const Way way = WayOf(source.format, target->format->format, style);
        const Layout in = LayoutOf(source.format);
        for (int j = 0; j < cut.h; ++j)
            PutRow(way, Row(source, from.x + cut.x - dst.x, from.y + cut.y - dst.y + j),
                   TargetRow(target, cut.x, cut.y + j), cut.w, in, style);
        return true;
    }
    if (from.w > 0xFFFF || from.h > 0xFFFF || dst.w > 0xFFFF || dst.h > 0xFFFF) return false;
    const Way way = WayOf(source.format, target->format->format, style);
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > width || dst.y + dst.h > height) {
        // Partly outside the target: stretched whole, then cut to the clip.
        SDL_Rect cut;
        if (empty || !SDL_IntersectRect(&dst, &area, &cut)) return true;
        Stretch(target, source, from, dst.w, dst.h, cut.x - dst.x, cut.y - dst.y, cut, way, style);
        return true;
    }
    if (empty) return true;
    // Inside the target: the source cut in proportion to the clip, each edge
    // rounded on its own.
    const double scaleX = static_cast<double>(dst.w) / from.w;
    const double scaleY = static_cast<double>(dst.h) / from.h;
    double srcX0 = from.x, srcY0 = from.y, srcX1 = from.x + from.w, srcY1 = from.y + from.h;
    double dstX0 = dst.x - area.x, dstY0 = dst.y - area.y;
    double dstX1 = dstX0 + dst.w, dstY1 = dstY0 + dst.h;
    if (dstX0 < 0) {
        srcX0 -= dstX0 / scaleX;
        dstX0 = 0;
    }
    if (dstX1 > area.w) {
        srcX1 -= (dstX1 - area.w) / scaleX;
        dstX1 = area.w;
    }
    if (dstY0 < 0) {
        srcY0 -= dstY0 / scaleY;
        dstY0 = 0;
    }
    if (dstY1 > area.h) {
        srcY1 -= (dstY1 - area.h) / scaleY;
        dstY1 = area.h;
    }
    dstX0 += area.x;
    dstX1 += area.x;
    dstY0 += area.y;
    dstY1 += area.y;
    SDL_Rect finalSrc{static_cast<int>(std::round(srcX0)), static_cast<int>(std::round(srcY0)),
                      static_cast<int>(std::round(srcX1 - srcX0)),
                      static_cast<int>(std::round(srcY1 - srcY0))};
    SDL_Rect finalDst{static_cast<int>(std::round(dstX0)), static_cast<int>(std::round(dstY0)),
                      static_cast<int>(std::round(dstX1 - dstX0)),
                      static_cast<int>(std::round(dstY1 - dstY0))};
    SDL_IntersectRect(&texels, &finalSrc, &finalSrc);
    SDL_IntersectRect(&area, &finalDst, &finalDst);
    if (finalDst.w == 0 || finalDst.h == 0 || finalSrc.w <= 0 || finalSrc.h <= 0) return true;
    // SDL goes on with a cut that leaves less than nothing; leave that to it.
    if (finalDst.w < 0 || finalDst.h < 0) return false;
    Stretch(target, source, finalSrc, finalDst.w, finalDst.h, 0, 0, finalDst, way, style);
    return true;
}

}  // namespace engine
