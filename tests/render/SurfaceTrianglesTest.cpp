// Textured triangles drawn straight onto a software target must give SDL's
// own SDL_RenderGeometry byte for byte: rotated and scaled pictures whole and
// sliced, wound either way, tinted and faded, clipped, over the target's
// edges, on each target format the game draws on, from textures with and
// without alpha.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/pictures/Bitmap.h"
#include "engine/render/SdlBitmaps.h"
#include "engine/render/SurfaceTriangles.h"
#include "tests/render/SdlSurfaces.h"

using namespace engine;

namespace {

using crossbar::support::FirstDifference;
using crossbar::support::Surface;

// Random bytes, the same for a given seed; a quarter of the texels wholly
// transparent and a quarter opaque, as pictures have them.
std::vector<Uint8> Noise(int bytes, unsigned seed, bool alphaEnds) {
    std::mt19937 random(seed);
    std::vector<Uint8> out(static_cast<std::size_t>(bytes));
    for (int i = 0; i < bytes; ++i) {
        out[static_cast<std::size_t>(i)] = static_cast<Uint8>(random());
        if (alphaEnds && i % 4 == 3 && out[static_cast<std::size_t>(i)] % 4 == 0)
            out[static_cast<std::size_t>(i)] = 0;
        if (alphaEnds && i % 4 == 3 && out[static_cast<std::size_t>(i)] % 4 == 1)
            out[static_cast<std::size_t>(i)] = 255;
    }
    return out;
}

// Random colours in blocks of texels wholly transparent, opaque and of any
// alpha, as a picture's inside, its clear surround and its soft edge: rows
// of pixels all opaque or all clear, eight and more, are met as well as
// mixed ones.
std::vector<Uint8> Blocks(int side, unsigned seed) {
    std::vector<Uint8> out = Noise(side * side * 4, seed, false);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            Uint8& alpha = out[static_cast<std::size_t>((y * side + x) * 4 + 3)];
            const int block = (x / 7 + y / 5) % 3;
            if (block == 0) alpha = 0;
            if (block == 1) alpha = 255;
        }
    return out;
}

// A picture cut in columns and rows (the slices of a framed picture), turned
// by `degrees` about its centre, scaled and moved: the vertices and the
// triangles the renderer hands SDL for it.
struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

Mesh Picture(const std::vector<float>& cuts, float size, float degrees, float scale, SDL_FPoint at,
             SDL_Color colour, bool reversed) {
    Mesh m;
    const float turn = degrees * 3.14159265f / 180;
    const float c = std::cos(turn) * scale, s = std::sin(turn) * scale;
    const int n = static_cast<int>(cuts.size());
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = cuts[i] * size - size / 2, y = cuts[j] * size - size / 2;
            m.vertices.push_back(
                {{at.x + c * x - s * y, at.y + s * x + c * y}, colour, {cuts[i], cuts[j]}});
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = j * n + i, b = a + 1, d = a + n, e = d + 1;
            if (reversed)
                m.indices.insert(m.indices.end(), {a, e, b, a, d, e});
            else
                m.indices.insert(m.indices.end(), {a, b, e, a, e, d});
        }
    return m;
}

struct Case {
    const char* what;
    float degrees, scale;
    SDL_FPoint at;
    SDL_Color colour;
    bool sliced, reversed;
    SDL_Rect clip;  // w 0: no clip
};

// Draws the case both ways on a target of that format from a texture of
// that format; returns whether BlitTriangles drew it.
bool Compare(const Case& c, Uint32 targetFormat, Uint32 textureFormat, unsigned seed,
             bool blocks = false) {
    const int W = 90, H = 70, T = 40;
    Surface mine(targetFormat, W, H), sdl(targetFormat, W, H);
    const std::vector<Uint8> ground = Noise(mine.s->pitch * H, seed, false);
    std::memcpy(mine.s->pixels, ground.data(), ground.size());
    std::memcpy(sdl.s->pixels, ground.data(), ground.size());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.s);
    SDL_Texture* t = SDL_CreateTexture(r, textureFormat, SDL_TEXTUREACCESS_STREAMING, T, T);
    const std::vector<Uint8> texels =
        blocks ? Blocks(T, seed + 1) : Noise(T * T * 4, seed + 1, true);
    SDL_UpdateTexture(t, nullptr, texels.data(), T * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const std::vector<float> cuts =
        c.sliced ? std::vector<float>{0, 0.3f, 0.7f, 1} : std::vector<float>{0, 1};
    const Mesh m = Picture(cuts, T, c.degrees, c.scale, c.at, c.colour, c.reversed);
    SDL_RenderSetClipRect(r, c.clip.w ? &c.clip : nullptr);
    SDL_RenderGeometry(r, t, m.vertices.data(), static_cast<int>(m.vertices.size()),
                       m.indices.data(), static_cast<int>(m.indices.size()));
    SDL_RenderPresent(r);

    void* pixels = nullptr;
    int pitch = 0;
    EXPECT_EQ(SDL_LockTexture(t, nullptr, &pixels, &pitch), 0);
    SDL_PixelFormat* format = SDL_AllocFormat(textureFormat);
    const Texels texture{static_cast<const Uint8*>(pixels), pitch, T, T, format};
    const bool drawn = BlitTriangles(mine.s, c.clip.w ? c.clip : SDL_Rect{0, 0, W, H}, texture,
                                     m.vertices.data(), static_cast<int>(m.vertices.size()),
                                     m.indices.data(), static_cast<int>(m.indices.size()));
    SDL_UnlockTexture(t);
    SDL_FreeFormat(format);
    if (drawn)
        EXPECT_EQ(FirstDifference(mine.s, sdl.s), "")
            << c.what << " on " << SDL_GetPixelFormatName(targetFormat) << " from "
            << SDL_GetPixelFormatName(textureFormat);
    else
        EXPECT_EQ(FirstDifference(mine.s, sdl.s) == "", false)
            << c.what << ": nothing drawn, so the target must differ from SDL's";
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    return drawn;
}

}  // namespace

TEST(SurfaceTriangles, GiveSdlsGeometryByteForByte) {
    const SDL_Color white{255, 255, 255, 255}, faded{255, 255, 255, 128}, tinted{200, 100, 50, 255},
        both{240, 250, 90, 3};
    // Small turns like the wobble of the answer rows, large ones, scaled up
    // and down, corners on and between half pixels.
    const Case cases[] = {
        {"a slight turn", 2, 1, {45, 35}, white, false, false, {0, 0, 0, 0}},
        {"a slight turn back", -2, 1.05f, {45.3f, 34.8f}, white, false, false, {0, 0, 0, 0}},
        {"the least turn", 0.2f, 1, {45.5f, 35.5f}, white, true, false, {0, 0, 0, 0}},
        {"sliced and turned", 1.3f, 1.05f, {44.75f, 35.25f}, white, true, false, {0, 0, 0, 0}},
        {"wound the other way", 2, 1, {45, 35}, white, true, true, {0, 0, 0, 0}},
        {"a steep turn", 33, 1.4f, {45.1f, 35.9f}, white, true, false, {0, 0, 0, 0}},
        {"past a right angle", 95, 0.8f, {45, 35}, white, false, false, {0, 0, 0, 0}},
        {"upside down", 181, 1, {45, 35}, white, true, true, {0, 0, 0, 0}},
        {"shrunk to a few pixels", 10, 0.1f, {45, 35}, white, false, false, {0, 0, 0, 0}},
        {"faded", 2, 1, {45, 35}, faded, true, false, {0, 0, 0, 0}},
        {"tinted", -1.5f, 1, {45, 35}, tinted, true, false, {0, 0, 0, 0}},
        {"tinted and nearly gone", 1, 1.2f, {45, 35}, both, false, false, {0, 0, 0, 0}},
        {"clipped inside", 2, 1.5f, {45, 35}, white, true, false, {30, 20, 25, 18}},
        {"clipped to one pixel", 2, 1.5f, {45, 35}, white, true, false, {40, 30, 1, 1}},
        {"over the top left corner", 3, 1.2f, {8, 6}, white, true, false, {0, 0, 0, 0}},
        {"over the bottom right corner", -3, 1.2f, {85, 66}, white, true, false, {0, 0, 0, 0}},
        {"over the edge and clipped", 3, 1.2f, {86, 6}, white, true, false, {60, 0, 30, 12}},
    };
    unsigned seed = 1;
    for (Uint32 target :
         {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888})
        for (Uint32 texture : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888})
            for (const Case& c : cases)
                EXPECT_TRUE(Compare(c, target, texture, seed++))
                    << c.what << ": not drawn straight onto the target";
}

// Long runs of opaque and of clear texels (drawn eight pixels at a time
// where they can be), turned, scaled up, tinted, clipped, at the target's
// edge, and every step of a run's texels: the same bytes as SDL's.
TEST(SurfaceTriangles, GiveSdlsGeometryOverRunsOfOpaqueAndClearTexels) {
    const SDL_Color white{255, 255, 255, 255}, faded{255, 255, 255, 254}, tinted{56, 84, 138, 255},
        red{204, 36, 41, 255};
    const Case cases[] = {
        {"a slight turn, scaled up", 1.5f, 2, {45, 35}, white, true, false, {0, 0, 0, 0}},
        {"tinted as a slot", -1.5f, 1.8f, {45.25f, 35.5f}, tinted, true, false, {0, 0, 0, 0}},
        {"tinted red, wound the other way", 2, 2.1f, {44.5f, 35}, red, true, true, {0, 0, 0, 0}},
        {"faded a step", 1, 2, {45, 35}, faded, false, false, {0, 0, 0, 0}},
        {"a steep turn, tinted", 40, 1.7f, {45.1f, 35.9f}, tinted, false, false, {0, 0, 0, 0}},
        {"clipped part way along runs", 1.5f, 2, {45, 35}, tinted, true, false, {23, 10, 37, 40}},
        {"over the left edge", 2, 2, {10, 35}, white, true, false, {0, 0, 0, 0}},
        {"over the right edge", -2, 2, {80, 35}, tinted, true, false, {0, 0, 0, 0}},
        {"scaled up a little", 0.7f, 1.05f, {45.5f, 35.5f}, tinted, true, false, {0, 0, 0, 0}},
    };
    unsigned seed = 100;
    for (Uint32 target :
         {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888})
        for (Uint32 texture : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888})
            for (const Case& c : cases)
                EXPECT_TRUE(Compare(c, target, texture, seed++, true))
                    << c.what << ": not drawn straight onto the target";
}

// Two triangles SDL takes for an unrotated rectangle are copied by SDL as
// one; those, and corners of different colours, are left to SDL.
TEST(SurfaceTriangles, LeaveRectanglesAndBlendedCornersToSdl) {
    const SDL_Color white{255, 255, 255, 255};
    const Case rectangle{"unrotated", 0, 1.1f, {45.5f, 35}, white, true, false, {0, 0, 0, 0}};
    EXPECT_FALSE(Compare(rectangle, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, 3));
    Mesh m = Picture({0, 1}, 40, 2, 1, {45, 35}, white, false);
    m.vertices[1].color.a = 100;
    Surface target(SDL_PIXELFORMAT_RGBA32, 90, 70);
    std::vector<Uint8> texels(40 * 40 * 4, 200);
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    const Texels texture{texels.data(), 160, 40, 40, format};
    EXPECT_FALSE(BlitTriangles(target.s, {0, 0, 90, 70}, texture, m.vertices.data(), 4,
                               m.indices.data(), 6));
    // Texture coordinates outside the texture: SDL refuses the whole shape.
    m = Picture({0, 1}, 40, 2, 1, {45, 35}, white, false);
    m.vertices[3].tex_coord.x = 1.01f;
    EXPECT_FALSE(BlitTriangles(target.s, {0, 0, 90, 70}, texture, m.vertices.data(), 4,
                               m.indices.data(), 6));
    SDL_FreeFormat(format);
}

// On a software renderer a picture and a text are uploaded as textures whose
// pixels can be read where they lie (and are what was uploaded), of the
// format SDL would have chosen itself, with the surface's tint.
TEST(SurfaceTriangles, PicturesAndTextsOnASoftwareRendererCanBeRead) {
    Surface target(SDL_PIXELFORMAT_RGBA32, 8, 8);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.s);
    ASSERT_TRUE(r);
    auto readBack = [](SDL_Texture* t, const Uint8* want, int rowBytes, int rows) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return std::string("not readable");
        std::string difference;
        for (int y = 0; y < rows && difference.empty(); ++y)
            if (std::memcmp(static_cast<const Uint8*>(pixels) + y * pitch, want + y * rowBytes,
                            static_cast<std::size_t>(rowBytes)) != 0)
                difference = "row " + std::to_string(y) + " differs";
        SDL_UnlockTexture(t);
        return difference;
    };

    Bitmap picture(5, 3);
    const std::vector<Uint8> noise = Noise(5 * 3 * 4, 21, true);
    picture.Bytes() = noise;
    SDL_Texture* uploaded = UploadBitmap(r, picture);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(readBack(uploaded, noise.data(), 20, 3), "");
    SDL_DestroyTexture(uploaded);

    Surface text(SDL_PIXELFORMAT_ARGB8888, 6, 4);
    const std::vector<Uint8> ink = Noise(text.s->pitch * 4, 22, true);
    std::memcpy(text.s->pixels, ink.data(), ink.size());
    SDL_SetSurfaceColorMod(text.s, 10, 20, 30);
    SDL_SetSurfaceAlphaMod(text.s, 40);
    SDL_Texture* mine = UploadSurface(r, text.s);
    SDL_Texture* sdls = SDL_CreateTextureFromSurface(r, text.s);
    ASSERT_TRUE(mine && sdls);
    Uint32 myFormat = 0, sdlFormat = 0;
    SDL_QueryTexture(mine, &myFormat, nullptr, nullptr, nullptr);
    SDL_QueryTexture(sdls, &sdlFormat, nullptr, nullptr, nullptr);
    EXPECT_EQ(SDL_GetPixelFormatName(myFormat), std::string(SDL_GetPixelFormatName(sdlFormat)));
    EXPECT_EQ(readBack(mine, ink.data(), 24, 4), "");
    Uint8 red = 0, green = 0, blue = 0, alpha = 0;
    SDL_GetTextureColorMod(mine, &red, &green, &blue);
    SDL_GetTextureAlphaMod(mine, &alpha);
    EXPECT_EQ((std::vector<int>{red, green, blue, alpha}), (std::vector<int>{10, 20, 30, 40}));
    SDL_DestroyTexture(mine);
    SDL_DestroyTexture(sdls);
    SDL_DestroyRenderer(r);
}
