#include "engine/render/SurfaceBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

// x / 255 rounded down, for x up to 255 * 255, without a division.
inline unsigned Div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Where a channel of that shift lies among a pixel's four bytes in memory.
int ByteOf(Uint8 shift) {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
}

// What every byte of a row becomes: its old value times `times` over 255,
// rounded down, kept where `keep` is 0xFF, plus `add` (both repeat every
// four bytes, a pixel's, and are given as four bytes in one word too).
struct Blend {
    unsigned times = 0;
    std::uint8_t add[4] = {0, 0, 0, 0}, keep[4] = {0, 0, 0, 0};
    std::uint32_t addWord = 0, keepWord = 0;
};

// The widest vectors the blend may use, in bytes (tests lower it to reach
// the narrower loops on a processor that has wider ones).
int vectorLimit = 64;

// The rows' loops, widest first. Each does what whole vectors of its width
// fit in `bytes` (a multiple of four) and returns how many bytes it did; the
// next narrower one goes on from there, and the last few bytes go one by one.
// Every loop gives the same bytes: a product is at most 255 * 255, and for
// those x / 255 rounded down is (x * 0x8081) >> 23, the high half of the
// product shifted by 7.
#if defined(__x86_64__)

__attribute__((target("avx512bw"))) int Row64(std::uint8_t* to, const std::uint8_t* from, int bytes,
                                              const Blend& b) {
    const __m512i add = _mm512_set1_epi32(static_cast<int>(b.addWord));
    const __m512i keep = _mm512_set1_epi32(static_cast<int>(b.keepWord));
    const __m512i times = _mm512_set1_epi16(static_cast<short>(b.times));
    const __m512i magic = _mm512_set1_epi16(static_cast<short>(0x8081));
    const __m512i zero = _mm512_setzero_si512();
    int i = 0;
    for (; i + 64 <= bytes; i += 64) {
        __m512i v = _mm512_loadu_si512(from + i);
        __m512i lo = _mm512_mullo_epi16(_mm512_unpacklo_epi8(v, zero), times);
        __m512i hi = _mm512_mullo_epi16(_mm512_unpackhi_epi8(v, zero), times);
        lo = _mm512_srli_epi16(_mm512_mulhi_epu16(lo, magic), 7);
        hi = _mm512_srli_epi16(_mm512_mulhi_epu16(hi, magic), 7);
        v = _mm512_add_epi8(_mm512_and_si512(_mm512_packus_epi16(lo, hi), keep), add);
        _mm512_storeu_si512(to + i, v);
    }
    return i;
}

__attribute__((target("avx2"))) int Row32(std::uint8_t* to, const std::uint8_t* from, int bytes,
                                          const Blend& b) {
    const __m256i add = _mm256_set1_epi32(static_cast<int>(b.addWord));
    const __m256i keep = _mm256_set1_epi32(static_cast<int>(b.keepWord));
    const __m256i times = _mm256_set1_epi16(static_cast<short>(b.times));
    const __m256i magic = _mm256_set1_epi16(static_cast<short>(0x8081));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 32 <= bytes; i += 32) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), times);
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), times);
        lo = _mm256_srli_epi16(_mm256_mulhi_epu16(lo, magic), 7);
        hi = _mm256_srli_epi16(_mm256_mulhi_epu16(hi, magic), 7);
        v = _mm256_add_epi8(_mm256_and_si256(_mm256_packus_epi16(lo, hi), keep), add);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), v);
    }
    return i;
}

int Row16(std::uint8_t* to, const std::uint8_t* from, int bytes, const Blend& b) {
    const __m128i add = _mm_set1_epi32(static_cast<int>(b.addWord));
    const __m128i keep = _mm_set1_epi32(static_cast<int>(b.keepWord));
    const __m128i times = _mm_set1_epi16(static_cast<short>(b.times));
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 16 <= bytes; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), times);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), times);
        lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, magic), 7);
        hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, magic), 7);
        v = _mm_add_epi8(_mm_and_si128(_mm_packus_epi16(lo, hi), keep), add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v);
    }
    return i;
}

// What this processor has (and its system saves across switches).
int WidestSupported() {
    static const int widest = __builtin_cpu_supports("avx512bw") ? 64
                              : __builtin_cpu_supports("avx2")   ? 32
                                                                 : 16;
    return widest;
}

#else

// Sixteen bytes at a time in the compiler's own vectors, each widened to 16
// bits: the rounding sum is at most 65280, so nothing overflows.
int Row16(std::uint8_t* to, const std::uint8_t* from, int bytes, const Blend& b) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Wide = std::uint16_t __attribute__((vector_size(32)));
    Bytes add, keep;
    for (int k = 0; k < 16; ++k) {
        add[k] = b.add[k % 4];
        keep[k] = b.keep[k % 4];
    }
    const auto times = static_cast<std::uint16_t>(b.times);
    int i = 0;
    for (; i + 16 <= bytes; i += 16) {
        Bytes v;
        std::memcpy(&v, from + i, 16);
        Wide w = __builtin_convertvector(v, Wide) * times;
        w = (w + 1 + (w >> 8)) >> 8;
        v = (__builtin_convertvector(w, Bytes) & keep) + add;
        std::memcpy(to + i, &v, 16);
    }
    return i;
}

int WidestSupported() {
    return 16;
}

#endif

void BlendRow(std::uint8_t* to, const std::uint8_t* from, int bytes, const Blend& b, int widest) {
    int i = 0;
#if defined(__x86_64__)
    if (widest >= 64) i = Row64(to, from, bytes, b);
    if (widest >= 32) i += Row32(to + i, from + i, bytes - i, b);
#endif
    if (widest >= 16) i += Row16(to + i, from + i, bytes - i, b);
    for (; i < bytes; ++i)
        to[i] =
            static_cast<std::uint8_t>((Div255(from[i] * b.times) & b.keep[i % 4]) + b.add[i % 4]);
}

}  // namespace

int SetBlendVectorLimit(int bytes) {
    const int before = vectorLimit;
    vectorLimit = bytes;
    return before;
}

int BlendVectorBytes() {
    const int widest = WidestSupported();
    return vectorLimit < 16 ? 0 : std::min(vectorLimit, widest);
}

bool BlendFill(SDL_Surface* surface, const SDL_Rect& rect, std::uint8_t r, std::uint8_t g,
               std::uint8_t b, std::uint8_t a, const SDL_Surface* under) {
    if (!surface || !surface->pixels || !surface->format) return false;
    if (under && (!under->pixels || under->w != surface->w || under->h != surface->h ||
                  under->format->format != surface->format->format))
        return false;
    const SDL_PixelFormat& f = *surface->format;
    if (f.BytesPerPixel != 4 || f.Rloss || f.Gloss || f.Bloss || (f.Amask && f.Aloss)) return false;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &whole, &area)) return true;
    // Each byte of a pixel becomes its old value times 255 - alpha over 255
    // plus the colour's share, which lies in `add` as the pixels hold it.
    // SDL writes the unused byte of a format without alpha as 0: `keep`
    // clears it.
    Blend blend;
    blend.times = 255u - a;
    auto set = [&](Uint8 shift, unsigned value) {
        blend.add[ByteOf(shift)] = static_cast<std::uint8_t>(value);
        blend.keep[ByteOf(shift)] = 0xFF;
    };
    set(f.Rshift, Div255(unsigned{r} * a));
    set(f.Gshift, Div255(unsigned{g} * a));
    set(f.Bshift, Div255(unsigned{b} * a));
    if (f.Amask) set(f.Ashift, a);
    std::memcpy(&blend.addWord, blend.add, 4);
    std::memcpy(&blend.keepWord, blend.keep, 4);
    const int widest = BlendVectorBytes();
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) return false;
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    const int bytes = area.w * 4;
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint8_t* p = rows + static_cast<std::ptrdiff_t>(y) * surface->pitch + area.x * 4;
        const std::uint8_t* from = under ? static_cast<const std::uint8_t*>(under->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * under->pitch +
                                               area.x * 4
                                         : p;
        BlendRow(p, from, bytes, blend, widest);
    }
    if (locked) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace engine
