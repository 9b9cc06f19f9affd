#pragma once
// A rectangle of a texture's pixels copied onto a software target, stretched,
// tinted and blended or stored under a clip, byte for byte as SDL 2.26's
// software renderer copies it (SDL_RenderCopy with linear filtering), at the
// speed of a loop over the rows. SDL's own copy stretches into a scratch
// surface, then blends it through a blitter that unpacks every pixel; this
// one goes over the bytes as they lie and skips what is wholly transparent.
// SDL picks its blitter by the copy's tint and blending (each rounds its own
// way), and so does this copy.
//
// Targets of RGBA32 pixels (ABGR8888 as SDL names them on a little-endian
// machine, the offscreen target) or of RGB888 (a desktop window's surface
// drawn in software under X11 at depth 24), and textures of ABGR8888 or
// ARGB8888, the ones the game makes.
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

// A texture's pixels as they lie.
struct CopySource {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
    std::uint32_t format = 0;
};

// The copy's colour and alpha modulation, and whether it blends (else it
// stores the texels, alpha and all).
struct CopyStyle {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool blend = true;
};

// Whether CopyOnto draws onto that target from a texture of that format.
bool CanCopyOnto(const SDL_Surface* target, std::uint32_t sourceFormat);

// Copies `src` of the source onto `dst` of the target as SDL_RenderCopy on a
// software renderer drawing on it (whole, unscaled) does, under `clip` (none
// for the whole target). False, with nothing drawn, when CanCopyOnto is
// false or the rectangles are beyond SDL's stretching (the caller copies
// through SDL then). Flush SDL's queued drawing onto the target first.
bool CopyOnto(SDL_Surface* target, const SDL_Rect* clip, const CopySource& source,
              const SDL_Rect& src, const SDL_Rect& dst, const CopyStyle& style);

}  // namespace engine
