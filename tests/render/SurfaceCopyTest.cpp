// A texture's pixels copied straight onto a software target must give SDL's
// own software copy (linear stretching, as the game's textures are set up),
// byte for byte: plain and stretched up and down by odd factors, partly off
// the target, under a clip at each edge, tinted, faded to alpha 0, 1, 254
// and 255, blended and stored, from textures of both formats the game
// makes onto the offscreen target and a window's surface (RGB888 or
// ARGB8888), each followed by a plain blended copy of the same texture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/SurfaceCopy.h"
#include "tests/render/SdlSurfaces.h"

using namespace engine;

namespace {

using crossbar::support::FirstDifference;
using crossbar::support::Scramble;
using crossbar::support::Surface;

constexpr int kTargetW = 61, kTargetH = 47;
constexpr int kSourceW = 23, kSourceH = 17;

// Random pixels in bands of alpha 0, alpha 255 and any alpha, so that the
// runs a copy skips or stores whole are met as well as the blended ones.
std::vector<Uint8> SourcePixels(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Uint8> bytes(static_cast<std::size_t>(kSourceW) * kSourceH * 4);
    for (int y = 0; y < kSourceH; ++y)
        for (int x = 0; x < kSourceW; ++x) {
            Uint8* p = &bytes[(static_cast<std::size_t>(y) * kSourceW + x) * 4];
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<Uint8>(random());
            const int band = (x / 5 + y / 4) % 3;
            if (band == 0) p[3] = 0;
            if (band == 1) p[3] = 255;
        }
    return bytes;
}

struct Geometry {
    const char* name;
    SDL_Rect src, dst;
};

const Geometry kGeometries[] = {
    {"plain", {2, 3, 15, 9}, {5, 7, 15, 9}},
    {"plain, off the top left", {2, 3, 15, 9}, {-4, -3, 15, 9}},
    {"plain, off the bottom right", {0, 0, 23, 17}, {50, 38, 23, 17}},
    {"up 3x", {1, 1, 7, 5}, {3, 4, 21, 15}},
    {"down", {0, 0, 23, 17}, {2, 2, 11, 7}},
    {"up 14/9 and 13/9", {0, 0, 9, 9}, {1, 1, 14, 13}},
    {"down its height only (a panel)", {0, 0, 20, 17}, {4, 0, 20, 13}},
    {"up its height only", {0, 0, 20, 17}, {4, 0, 20, 40}},
    {"up its width only", {0, 0, 23, 3}, {0, 5, 50, 3}},
    {"stretched off the bottom right", {0, 0, 23, 17}, {45, 35, 30, 25}},
    {"stretched off the left", {0, 0, 23, 17}, {-10, 5, 31, 20}},
    {"stretched off the top", {3, 2, 11, 13}, {6, -9, 33, 27}},
    {"one texel", {5, 5, 1, 1}, {10, 10, 7, 5}},
    {"one column", {5, 5, 1, 6}, {3, 3, 9, 13}},
    {"one row", {2, 5, 9, 1}, {3, 3, 19, 4}},
    {"past the texture", {18, 12, 10, 10}, {20, 20, 20, 20}},
};

struct Clip {
    const char* name;
    bool on;
    SDL_Rect rect;
};

const Clip kClips[] = {
    {"no clip", false, {0, 0, 0, 0}},     {"the whole target", true, {0, 0, kTargetW, kTargetH}},
    {"left edge", true, {10, 0, 51, 47}}, {"top edge", true, {0, 9, 61, 38}},
    {"right edge", true, {0, 0, 30, 47}}, {"bottom edge", true, {0, 0, 61, 20}},
    {"inside", true, {12, 11, 9, 7}},     {"partly off the target", true, {50, 40, 30, 30}},
};

const CopyStyle kStyles[] = {
    {255, 255, 255, 255, true}, {255, 255, 255, 255, false}, {255, 255, 255, 254, true},
    {255, 255, 255, 1, true},   {255, 255, 255, 0, true},    {200, 100, 50, 255, true},
    {0, 0, 0, 128, true},       {90, 180, 255, 255, false},  {255, 255, 255, 77, false},
};

// One copy through SDL and through CopyOnto, onto the same pixels.
class Copier {
public:
    Copier(Uint32 target, Uint32 format, unsigned seed)
        : format_(format),
          pixels_(SourcePixels(seed)),
          sdl_(target, kTargetW, kTargetH),
          ours_(target, kTargetW, kTargetH) {
        Scramble(sdl_.s, seed + 1);
        renderer_ = SDL_CreateSoftwareRenderer(sdl_.s);
        texture_ =
            SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, kSourceW, kSourceH);
        SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kSourceW * 4);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        std::memcpy(ours_.s->pixels, sdl_.s->pixels,
                    static_cast<std::size_t>(sdl_.s->pitch) * sdl_.s->h);
    }
    ~Copier() {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
    }
    Copier(const Copier&) = delete;
    Copier& operator=(const Copier&) = delete;

    // Copies with both; false when CopyOnto declined.
    bool Copy(const SDL_Rect& src, const SDL_Rect& dst, const Clip& clip, const CopyStyle& style) {
        SDL_SetTextureColorMod(texture_, style.r, style.g, style.b);
        SDL_SetTextureAlphaMod(texture_, style.a);
        SDL_SetTextureBlendMode(texture_, style.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer_, clip.on ? &clip.rect : nullptr);
        SDL_RenderCopy(renderer_, texture_, &src, &dst);
        SDL_RenderFlush(renderer_);
        const CopySource source{pixels_.data(), kSourceW * 4, kSourceW, kSourceH, format_};
        return CopyOnto(ours_.s, clip.on ? &clip.rect : nullptr, source, src, dst, style);
    }
    std::string Difference() { return FirstDifference(ours_.s, sdl_.s); }

private:
    Uint32 format_;
    std::vector<Uint8> pixels_;
    Surface sdl_, ours_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

TEST(SurfaceCopyTest, CopiesAsSdlsSoftwareRendererDoes) {
    unsigned seed = 1;
    int compared = 0;
    // The offscreen target, and a desktop window's surface drawn in software,
    // (whose fourth byte is scrambled too: SDL keeps it, clears it or blends
    // it, by blitter).
    for (Uint32 target : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888})
            for (const Geometry& g : kGeometries)
                for (const Clip& clip : kClips)
                    for (const CopyStyle& style : kStyles) {
                        const std::string name =
                            std::string(SDL_GetPixelFormatName(format)) + " onto " +
                            SDL_GetPixelFormatName(target) + ", " + g.name + ", " + clip.name +
                            ", tint " + std::to_string(style.r) + " " + std::to_string(style.g) +
                            " " + std::to_string(style.b) + " alpha " + std::to_string(style.a) +
                            (style.blend ? ", blended" : ", stored");
                        Copier copier(target, format, seed++);
                        if (!copier.Copy(g.src, g.dst, clip, style)) {
                            ADD_FAILURE() << name << ": declined";
                            continue;
                        }
                        ASSERT_EQ(copier.Difference(), "") << name;
                        // SDL's plain copy after a stretch goes back to its own blitter.
                        const Clip none{"", false, {0, 0, 0, 0}};
                        ASSERT_TRUE(copier.Copy({0, 0, kSourceW, kSourceH},
                                                {19, 15, kSourceW, kSourceH}, none,
                                                {255, 255, 255, 255, true}));
                        ASSERT_EQ(copier.Difference(), "") << name << ", then a plain copy";
                        ++compared;
                    }
    EXPECT_GT(compared, 0);
}

TEST(SurfaceCopyTest, DeclinesTargetsAndTexturesOfOtherFormats) {
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_BGRA8888);
    Surface rgba(SDL_PIXELFORMAT_RGBA32, 8, 8);
    EXPECT_FALSE(CanCopyOnto(other, SDL_PIXELFORMAT_ABGR8888));
    EXPECT_FALSE(CanCopyOnto(rgba.s, SDL_PIXELFORMAT_RGB565));
    std::vector<Uint8> pixels(8 * 8 * 4, 0);
    EXPECT_FALSE(CopyOnto(other, nullptr, {pixels.data(), 32, 8, 8, SDL_PIXELFORMAT_ABGR8888},
                          {0, 0, 8, 8}, {0, 0, 8, 8}, {}));
    SDL_FreeSurface(other);
}

}  // namespace
