#pragma once
// Textured triangles drawn straight onto a software target's pixels, byte for
// byte as SDL's software renderer draws them for SDL_RenderGeometry: the same
// corners rounded to half pixels, the same top-left rule, the same texel for
// every pixel and the same blend. SDL's own loop unpacks every pixel through
// its formats and divides twice a pixel to find its texel (a rotated answer
// slot of 150 x 150 pixels took 250 us); this one steps the texel along each
// row and blends the bytes as they lie.
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;
struct SDL_Vertex;
struct SDL_PixelFormat;

namespace engine {

// A texture's pixels as its renderer holds them.
struct Texels {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    const SDL_PixelFormat* format = nullptr;
};

// Draws the triangles of `indices` (three to a triangle) over `vertices`,
// textured from `texture` and blended (SDL_BLENDMODE_BLEND) onto `surface`
// within `clip`, as SDL's software renderer with no scale and the viewport at
// the surface's corner would. False, with nothing drawn, where that cannot be
// promised: formats other than 32 bits a pixel with 8-bit channels, corners
// of different colours, corners far off the surface, texture coordinates
// outside the texture, or two triangles SDL would take for a rectangle (and
// copy as one); the caller draws through SDL then.
bool BlitTriangles(SDL_Surface* surface, const SDL_Rect& clip, const Texels& texture,
                   const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

}  // namespace engine
