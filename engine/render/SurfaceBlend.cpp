#include "engine/render/SurfaceBlend.h"

#include <SDL.h>

#include <cstring>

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

}  // namespace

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
    const unsigned inverse = 255u - a;
    std::uint8_t addBytes[4] = {0, 0, 0, 0}, keepBytes[4] = {0, 0, 0, 0};
    auto set = [&](Uint8 shift, unsigned value) {
        addBytes[ByteOf(shift)] = static_cast<std::uint8_t>(value);
        keepBytes[ByteOf(shift)] = 0xFF;
    };
    set(f.Rshift, Div255(unsigned{r} * a));
    set(f.Gshift, Div255(unsigned{g} * a));
    set(f.Bshift, Div255(unsigned{b} * a));
    if (f.Amask) set(f.Ashift, a);
    // Sixteen bytes at a time, each widened to 16 bits: a product is at most
    // 255 * 255 and its rounding sum at most 65280, so nothing overflows.
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Wide = std::uint16_t __attribute__((vector_size(32)));
    Bytes add, keep;
    for (int k = 0; k < 16; ++k) {
        add[k] = addBytes[k % 4];
        keep[k] = keepBytes[k % 4];
    }
    const auto times = static_cast<std::uint16_t>(inverse);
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
        int i = 0;
        for (; i + 16 <= bytes; i += 16) {
            Bytes v;
            std::memcpy(&v, from + i, 16);
            Wide w = __builtin_convertvector(v, Wide) * times;
            w = (w + 1 + (w >> 8)) >> 8;
            v = (__builtin_convertvector(w, Bytes) & keep) + add;
            std::memcpy(p + i, &v, 16);
        }
        for (; i < bytes; ++i)
            p[i] = static_cast<std::uint8_t>(((Div255(from[i] * inverse)) & keepBytes[i % 4]) +
                                             addBytes[i % 4]);
    }
    if (locked) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace engine
