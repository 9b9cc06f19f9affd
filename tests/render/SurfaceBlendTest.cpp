// A translucent fill blended straight onto a software target's pixels must
// give SDL's own blended fill, byte for byte, on every target format the
// game draws on, at every alpha, and only inside the rectangle and the
// surface.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SurfaceBlend.h"
#include "tests/render/SdlSurfaces.h"

using namespace engine;

namespace {

using crossbar::support::FirstDifference;
using crossbar::support::Scramble;

// Small enough to read, odd enough to meet every row's tail.
constexpr int kW = 37, kH = 23;

struct Surface : crossbar::support::Surface {
    explicit Surface(Uint32 format, int w = kW, int h = kH)
        : crossbar::support::Surface(format, w, h) {}
};

// The same fill through SDL's software renderer.
void SdlFill(SDL_Surface* s, const SDL_Rect& rect, SDL_Color c) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_TRUE(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rect);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
}

}  // namespace

TEST(SurfaceBlend, GivesSdlsBlendedFillByteForByte) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888,
                              SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_BGRA32,
                              SDL_PIXELFORMAT_XBGR8888};
    // The ends of the alpha range and both sides of its middle.
    const Uint8 alphas[] = {1, 2, 64, 127, 128, 129, 200, 254};
    const SDL_Color colours[] = {
        {38, 191, 89, 0}, {217, 31, 31, 0}, {255, 255, 255, 0}, {0, 0, 0, 0}};
    // Inside, over each edge, over the whole surface, and one pixel big.
    const SDL_Rect rects[] = {
        {3, 4, 20, 10}, {-5, -3, 12, 9}, {30, 18, 20, 20}, {-1, -1, 40, 30}, {36, 22, 1, 1}};
    unsigned seed = 1;
    for (Uint32 format : formats)
        for (Uint8 a : alphas)
            for (SDL_Color c : colours)
                for (const SDL_Rect& rect : rects) {
                    Surface mine(format), sdl(format);
                    Scramble(mine.s, seed);
                    Scramble(sdl.s, seed++);
                    ASSERT_TRUE(BlendFill(mine.s, rect, c.r, c.g, c.b, a));
                    SdlFill(sdl.s, rect, {c.r, c.g, c.b, a});
                    EXPECT_EQ(FirstDifference(mine.s, sdl.s), "")
                        << SDL_GetPixelFormatName(format) << " alpha " << int{a} << " colour "
                        << int{c.r} << "," << int{c.g} << "," << int{c.b} << " rect " << rect.x
                        << "," << rect.y << " " << rect.w << "x" << rect.h;
                }
}

// Blended from a copy of the pixels beneath, the same bytes as in place, and
// nothing outside the rectangle changes.
TEST(SurfaceBlend, FromTheSurfaceBeneathGivesTheSameBytes) {
    const SDL_Rect rects[] = {{3, 4, 20, 10}, {-5, -3, 12, 9}, {-1, -1, 40, 30}};
    unsigned seed = 7;
    for (const SDL_Rect& rect : rects)
        for (Uint8 a : {Uint8{1}, Uint8{128}, Uint8{254}}) {
            Surface inPlace(SDL_PIXELFORMAT_ARGB8888), under(SDL_PIXELFORMAT_ARGB8888),
                target(SDL_PIXELFORMAT_ARGB8888), untouched(SDL_PIXELFORMAT_ARGB8888);
            Scramble(inPlace.s, seed);
            Scramble(under.s, seed);
            Scramble(target.s, seed + 1);
            Scramble(untouched.s, seed + 1);
            ++seed;
            ASSERT_TRUE(BlendFill(inPlace.s, rect, 38, 191, 89, a));
            ASSERT_TRUE(BlendFill(target.s, rect, 38, 191, 89, a, under.s));
            SDL_Rect area;
            const SDL_Rect whole{0, 0, target.s->w, target.s->h};
            SDL_IntersectRect(&rect, &whole, &area);
            for (int y = 0; y < target.s->h; ++y)
                for (int x = 0; x < target.s->w; ++x) {
                    const SDL_Point p{x, y};
                    const auto at = [&](SDL_Surface* s) {
                        return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
                    };
                    const Uint32 want =
                        SDL_PointInRect(&p, &area) ? at(inPlace.s) : at(untouched.s);
                    ASSERT_EQ(at(target.s), want)
                        << "pixel " << x << ", " << y << " alpha " << int{a};
                }
        }
}

// Each width of vectors the processor has (and byte by byte) gives SDL's
// bytes on rows of every length from one pixel to past two of the widest
// vectors, from every start within one, in place and from the pixels beneath:
// a row's whole vectors, the narrower ones after them and the last bytes.
TEST(SurfaceBlend, EveryVectorWidthGivesSdlsBytesOnRowsOfEveryLength) {
    const int widest = BlendVectorBytes();
    ASSERT_GE(widest, 16);
    unsigned seed = 11;
    for (int width = 0; width <= widest; width = width == 0 ? 16 : width * 2) {
        const int before = SetBlendVectorLimit(width);
        ASSERT_EQ(BlendVectorBytes(), width);
        for (Uint8 a : {Uint8{1}, Uint8{129}, Uint8{254}})
            for (int x : {0, 1, 5})
                for (int w = 1; w <= 36; ++w) {
                    const SDL_Rect rect{x, 1, w, 2};
                    Surface mine(SDL_PIXELFORMAT_RGBA32, 42, 4), sdl(SDL_PIXELFORMAT_RGBA32, 42, 4),
                        from(SDL_PIXELFORMAT_RGBA32, 42, 4), under(SDL_PIXELFORMAT_RGBA32, 42, 4);
                    Scramble(mine.s, seed);
                    Scramble(sdl.s, seed);
                    Scramble(under.s, seed);
                    Scramble(from.s, seed + 1);
                    ++seed;
                    ASSERT_TRUE(BlendFill(mine.s, rect, 217, 31, 90, a));
                    SdlFill(sdl.s, rect, {217, 31, 90, a});
                    ASSERT_EQ(FirstDifference(mine.s, sdl.s), "")
                        << width << "-byte vectors, alpha " << int{a} << ", row of " << w
                        << " from " << x;
                    // From the pixels beneath: the same inside the rectangle,
                    // the target's own outside it.
                    ASSERT_TRUE(BlendFill(from.s, rect, 217, 31, 90, a, under.s));
                    for (int y = 0; y < 4; ++y)
                        for (int i = 0; i < 42; ++i) {
                            const SDL_Point p{i, y};
                            if (!SDL_PointInRect(&p, &rect)) continue;
                            const auto at = [&](SDL_Surface* s) {
                                return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + i];
                            };
                            ASSERT_EQ(at(from.s), at(sdl.s))
                                << width << "-byte vectors from beneath, row of " << w;
                        }
                }
        SetBlendVectorLimit(before);
    }
}

TEST(SurfaceBlend, LeavesOtherTargetsToSdl) {
    Surface narrow(SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(BlendFill(narrow.s, {0, 0, 4, 4}, 1, 2, 3, 100));
    Surface wide(SDL_PIXELFORMAT_ARGB2101010);
    EXPECT_FALSE(BlendFill(wide.s, {0, 0, 4, 4}, 1, 2, 3, 100));
    EXPECT_FALSE(BlendFill(nullptr, {0, 0, 4, 4}, 1, 2, 3, 100));
    // Pixels beneath of another size or format.
    Surface target(SDL_PIXELFORMAT_ARGB8888), small(SDL_PIXELFORMAT_ARGB8888, 8, 8),
        other(SDL_PIXELFORMAT_RGBA32);
    EXPECT_FALSE(BlendFill(target.s, {0, 0, 4, 4}, 1, 2, 3, 100, small.s));
    EXPECT_FALSE(BlendFill(target.s, {0, 0, 4, 4}, 1, 2, 3, 100, other.s));
}

// A copy stretched along one axis and clipped: handed over cut to the clip
// along the other axis, SDL puts down the same pixels as for the whole
// piece, stored or blended, stretched across or down, at each edge of the
// clip.
TEST(CropUnstretched, GivesTheWholeCopysPixelsInsideTheClip) {
    struct Case {
        SDL_Rect src, dst, clip;
    };
    const Case cases[] = {
        {{0, 0, 40, 30}, {5, 3, 40, 37}, {17, 0, 9, 60}},   // stretched down, clipped across
        {{2, 1, 30, 20}, {0, 4, 41, 20}, {0, 9, 60, 6}},    // stretched across, clipped down
        {{0, 0, 40, 30}, {5, 3, 40, 37}, {0, 0, 6, 60}},    // the clip over the left edge
        {{0, 0, 40, 30}, {5, 3, 40, 37}, {44, 0, 30, 60}},  // over the right edge
        {{0, 0, 40, 30}, {5, 3, 40, 30}, {10, 10, 5, 5}},   // not stretched at all
    };
    for (const SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND})
        for (const Case& c : cases) {
            Surface whole(SDL_PIXELFORMAT_RGBA32, 64, 48), cut(SDL_PIXELFORMAT_RGBA32, 64, 48),
                picture(SDL_PIXELFORMAT_RGBA32, 48, 32);
            Scramble(whole.s, 3);
            Scramble(cut.s, 3);
            Scramble(picture.s, 4);
            auto draw = [&](SDL_Surface* target, SDL_Rect src, SDL_Rect dst, bool crop) {
                SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
                SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture.s);
                SDL_SetTextureBlendMode(t, mode);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
                SDL_RenderSetClipRect(r, &c.clip);
                if (crop) Renderer::CropUnstretched(src, dst, c.clip);
                if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(r, t, &src, &dst);
                SDL_RenderPresent(r);
                SDL_DestroyTexture(t);
                SDL_DestroyRenderer(r);
            };
            draw(whole.s, c.src, c.dst, false);
            draw(cut.s, c.src, c.dst, true);
            EXPECT_EQ(FirstDifference(cut.s, whole.s), "")
                << "mode " << mode << " dst " << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x"
                << c.dst.h << " clip " << c.clip.x << "," << c.clip.y << " " << c.clip.w << "x"
                << c.clip.h;
        }
}

// An opaque picture stored onto the target gives what blending it gives, at
// its size and stretched (the renderer stores opaque pictures).
TEST(CropUnstretched, AnOpaquePictureStoredIsThePictureBlended) {
    const SDL_Rect dsts[] = {{3, 2, 48, 32}, {0, 5, 48, 41}, {2, 0, 61, 32}, {1, 1, 20, 13}};
    for (const SDL_Rect& dst : dsts) {
        Surface stored(SDL_PIXELFORMAT_RGBA32, 64, 48), blended(SDL_PIXELFORMAT_RGBA32, 64, 48),
            picture(SDL_PIXELFORMAT_RGBA32, 48, 32);
        Scramble(stored.s, 5);
        Scramble(blended.s, 5);
        Scramble(picture.s, 6);
        auto* bytes = static_cast<Uint8*>(picture.s->pixels);
        for (int i = 3; i < picture.s->pitch * picture.s->h; i += 4)
            bytes[i] = 255;
        for (auto [target, mode] :
             {std::pair{stored.s, SDL_BLENDMODE_NONE}, std::pair{blended.s, SDL_BLENDMODE_BLEND}}) {
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture.s);
            SDL_SetTextureBlendMode(t, mode);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_RenderCopy(r, t, nullptr, &dst);
            SDL_RenderPresent(r);
            SDL_DestroyTexture(t);
            SDL_DestroyRenderer(r);
        }
        EXPECT_EQ(FirstDifference(stored.s, blended.s), "")
            << "dst " << dst.x << "," << dst.y << " " << dst.w << "x" << dst.h;
    }
}
