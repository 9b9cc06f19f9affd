/*
 * Moves pixels between SDL and the engine's bitmaps in both directions, with RGBA32 as the common
 * layout. Text takes the longest path: a mark is measured to find its size, rendered to an SDL
 * surface, converted to a bitmap and drawn onto the target. Finished bitmaps leave either as PNG
 * files or as textures, and surfaces can become textures directly. Temporary surfaces are freed
 * here, while returned textures are left to the caller. Failures come back as false, 0 or null,
 * and only the PNG path logs them.
 */
#include "engine/render/SdlBitmaps.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"

namespace engine {

bool SurfaceToBitmap(SDL_Surface* surface, Bitmap& out) {
    out = Bitmap();
    if (!surface) return false;
    // The conversion makes a separate surface, so the caller's stays untouched and its format no
    // longer matters to the copy below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    Bitmap bitmap(rgba->w, rgba->h);
    bool locked = SDL_MUSTLOCK(rgba) ? SDL_LockSurface(rgba) == 0 : true;
    if (locked) {
        // Rows are copied one by one because SDL may pad them: at width 3 the bitmap's row 2
        // starts at byte 24, the surface's at 2 * pitch.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&bitmap.Bytes()[static_cast<std::size_t>(y) * rgba->w * 4],
                        static_cast<const std::uint8_t*>(rgba->pixels) +
                            static_cast<std::size_t>(y) * rgba->pitch,
                        static_cast<std::size_t>(rgba->w) * 4);
        if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    if (!locked) return false;
    // Assigned only once the copy has succeeded, so a failure leaves the empty bitmap set at the
    // top.
    out = std::move(bitmap);
    return true;
}

// The glyphs are rendered at full opacity whatever color.a says; WriteMark passes the alpha to
// Draw instead, so it is applied once.
bool RenderText(TTF_Font* font, const std::string& utf8, Color color, Bitmap& out) {
    out = Bitmap();
    if (!font || utf8.empty()) return false;
    // Clamping comes first so that out-of-range channels cannot wrap in the cast; 0.5 gives 127.5,
    // rounded to 128.
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    SDL_Color c{byte(color.r), byte(color.g), byte(color.b), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), c);
    if (!surface) return false;
    bool ok = SurfaceToBitmap(surface, out);
    SDL_FreeSurface(surface);
    return ok;
}

int MarkTextSize(const TextMark& mark, Fonts& fonts) {
    if (mark.text.empty() || mark.box.width <= 1 || mark.box.height <= 1) return 0;
    // Lato's line is as tall as its pixel size (its capitals about 0.72 of
    // it), so a mark's text starts at the height of its box.
    int size = std::max(4, static_cast<int>(mark.box.height / 1.0f));
    TTF_Font* font = fonts.Text(mark.bold, size);
    if (!font) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, mark.text.c_str(), &w, &h) != 0 || w <= 0) return 0;
    // Width is taken to grow in proportion to size: text 160 wide at size 40, in a box 100 wide,
    // gets 40 * 100 / 160 = 25. The floor of 4 wins over the fit, so text in a very narrow box can
    // still stick out.
    if (w > mark.box.width) size = std::max(4, static_cast<int>(size * mark.box.width / w));
    // Tested after the shrinking, on the final size; a mark that is not optional is written
    // however small it came out.
    if (mark.optional && size < MinLegibleMarkPixels()) return 0;
    return size;
}

void WriteMark(Bitmap& target, const TextMark& mark, Fonts& fonts) {
    const int size = MarkTextSize(mark, fonts);
    if (size <= 0) return;
    TTF_Font* font = fonts.Text(mark.bold, size);
    if (!font) return;
    Bitmap glyphs;
    if (!RenderText(font, mark.text, mark.color, glyphs)) return;
    // Half the spare space goes on either side: glyphs 60 wide in a box 100 wide at x 10 start at
    // 30. Glyphs larger than the box give a negative half and overhang both edges evenly.
    int x = static_cast<int>(std::lround(mark.box.x + (mark.box.width - glyphs.Width()) / 2));
    int y = static_cast<int>(std::lround(mark.box.y + (mark.box.height - glyphs.Height()) / 2));
    if (mark.shadow.a > 0) {
        Bitmap shadow;
        if (RenderText(font, mark.text, mark.shadow, shadow)) {
            // The offset grows with the text, 1 pixel below size 36 and 2 from there to 53. The
            // shadow is drawn before the glyphs so that they cover it.
            int d = std::max(1, size / 18);
            target.Draw(shadow, x + d, y + d, mark.shadow.a);
        }
    }
    target.Draw(glyphs, x, y, mark.color.a);
}

bool SaveBitmapPng(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.Empty()) return false;
    // The surface borrows the bitmap's pixels without copying them, so the bitmap must outlive it;
    // freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(bitmap.Bytes().data()), bitmap.Width(), bitmap.Height(), 32,
        bitmap.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    std::string temporary = path + ".tmp";
    bool ok = IMG_SavePNG(surface, temporary.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (ok) std::filesystem::rename(temporary, path, ec);
    if (!ok || ec) {
        // The message is built before the cleanup, because remove() reuses ec and would overwrite
        // the rename's error.
        Log::Error("Cannot write " + path + ": " + (ok ? ec.message() : IMG_GetError()));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

SDL_Texture* UploadBitmap(SDL_Renderer* renderer, const Bitmap& bitmap) {
    if (!renderer || bitmap.Empty()) return nullptr;
    // On a software renderer a streaming texture is the same pixels as a
    // static one, and can be read back where they lie (a rotated picture is
    // drawn from them straight onto the target); elsewhere it would cost a
    // second copy.
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                          software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                          bitmap.Width(), bitmap.Height());
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, bitmap.Bytes().data(), bitmap.Width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

namespace {

// On a software renderer, a texture of the surface's own format with alpha,
// made for streaming (the pixels SDL_CreateTextureFromSurface would give it,
// readable where they lie); null where that function must choose.
SDL_Texture* StreamingCopy(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_RendererInfo info{};
    // A colour key or a palette needs translating into alpha or colours, which a plain copy of the
    // bytes would not do.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        !surface->format->Amask || surface->format->palette || SDL_HasColorKey(surface))
        return nullptr;
    const Uint32 format = surface->format->format;
    // Only a format the renderer lists is accepted, so the surface's bytes can go into the texture
    // as they are.
    if (std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, format) ==
        info.texture_formats + info.num_texture_formats)
        return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!texture) return nullptr;
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked) SDL_LockSurface(surface);
    SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
    if (locked) SDL_UnlockSurface(surface);
    // Colour and alpha modulation are kept beside the surface's pixels, not in them, so they have
    // to be carried over separately.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetSurfaceColorMod(surface, &r, &g, &b);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_GetSurfaceAlphaMod(surface, &a);
    SDL_SetTextureAlphaMod(texture, a);
    return texture;
}

}  // namespace

SDL_Texture* UploadSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* texture = StreamingCopy(renderer, surface);
    if (!texture) texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    // Set after either route, so the texture blends and filters the same whichever one made it.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine
