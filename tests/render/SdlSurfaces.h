#pragma once
// Surfaces for the tests that hold the renderer's straight drawing onto a
// software target to SDL's own: an owned surface, random bytes in it, and
// the first byte in which two drawings differ.
#include <SDL2/SDL.h>

#include <random>
#include <string>

namespace crossbar::support {

// A 32-bit surface of `format`, freed with the object.
struct Surface {
    Surface(Uint32 format, int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    SDL_Surface* s;
};

// Random bytes in every pixel (alpha too), the same for a given seed.
inline void Scramble(SDL_Surface* s, unsigned seed) {
    std::mt19937 random(seed);
    auto* bytes = static_cast<Uint8*>(s->pixels);
    for (int i = 0; i < s->pitch * s->h; ++i)
        bytes[i] = static_cast<Uint8>(random());
}

// The first byte that differs between ours (a) and SDL's (b), "" when none
// does.
inline std::string FirstDifference(SDL_Surface* a, SDL_Surface* b) {
    const auto* x = static_cast<const Uint8*>(a->pixels);
    const auto* y = static_cast<const Uint8*>(b->pixels);
    for (int i = 0; i < a->pitch * a->h; ++i)
        if (x[i] != y[i])
            return "byte " + std::to_string(i % 4) + " of pixel (" + std::to_string(i / 4 % a->w) +
                   ", " + std::to_string(i / a->pitch) + "): " + std::to_string(x[i]) +
                   " against SDL's " + std::to_string(y[i]);
    return "";
}

}  // namespace crossbar::support
