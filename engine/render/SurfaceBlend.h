#pragma once
// A translucent rectangle of one colour blended straight onto a software
// target's pixels, byte for byte as SDL's software renderer blends one
// (each channel: the target's times 255 - alpha over 255, plus the colour's
// times alpha over 255, both rounded down), at the speed of a plain loop
// over the rows. SDL's own blended fill of a full-screen rectangle walks
// every pixel through its format's unpacking (10 ms and more at 1080 x
// 1920); this one goes over the bytes as they lie, in the widest vectors the
// processor has (64 bytes at a time where it has them, checked when first
// used; 16 everywhere else), every width giving the same bytes.
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

// Blends (r, g, b) at alpha `a` over the part of `rect` that lies within the
// surface. False, with nothing drawn, when the surface is not one of 32 bits
// a pixel with channels of 8 bits (the caller fills through SDL then).
// With `under` (a surface of the same size and format), the pixels blended
// over are read from it instead, and written to `surface`.
bool BlendFill(SDL_Surface* surface, const SDL_Rect& rect, std::uint8_t r, std::uint8_t g,
               std::uint8_t b, std::uint8_t a, const SDL_Surface* under = nullptr);

// The widest vectors BlendFill uses, in bytes: 64, 32 or 16, or 0 (byte by
// byte) when limited below 16.
int BlendVectorBytes();
// Limits the vectors BlendFill uses to that many bytes (so tests reach the
// narrower loops too); returns the limit before. 64 unless changed.
int SetBlendVectorLimit(int bytes);

}  // namespace engine
