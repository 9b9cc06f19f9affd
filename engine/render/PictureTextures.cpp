#include "engine/render/PictureTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/pictures/Palette.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlBitmaps.h"

namespace engine {
namespace {

constexpr int kMinLevel = -4;
// Recipes are drawn afresh up to 8x their natural size: a small recipe
// drawn big on a large window (a 128-unit ball over most of the screen) stays
// sharp.
constexpr int kMaxRecipeLevel = 3;
// Recipes are drawn at sizes a quarter of an octave apart: drawing costs as
// the area, and a size at most 19 % too large costs at most 41 % more, where
// a power of two could cost four times as much. Files keep whole halvings.
constexpr int kStepsPerLevel = 4;

// A grey box with the picture's name on it: something is missing, and it
// shows what.
Bitmap DrawPlaceholder(const Picture& picture, float scale, Fonts& fonts) {
    int w = std::max(8, static_cast<int>(std::lround(std::max(picture.width, 64) * scale)));
    int h = std::max(8, static_cast<int>(std::lround(std::max(picture.height, 64) * scale)));
    Bitmap bitmap(w, h);
    Painter p(bitmap);
    float e = std::max(2.0f, std::min(w, h) * 0.04f);
    p.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h), Hex("#6C7480"));
    p.FillRect(e, e, w - 2 * e, h - 2 * e, Hex("#9AA1AB"));
    p.Line({e, e}, {w - e, h - e}, e / 2, WithAlpha(Hex("#6C7480"), 0.5f));
    p.Line({w - e, e}, {e, h - e}, e / 2, WithAlpha(Hex("#6C7480"), 0.5f));
    float pad = 2 * e;
    WriteMark(bitmap,
              {picture.name,
               {pad, h * 0.38f, w - 2 * pad, h * 0.24f},
               Color::White(),
               true,
               {0, 0, 0, 0.5f}},
              fonts);
    return bitmap;
}

bool LoadBase(const Picture& picture, Fonts& fonts, Bitmap& out) {
    if (picture.source == PictureSource::Png) {
        SDL_Surface* surface = IMG_Load(picture.data.c_str());
        bool ok = SurfaceToBitmap(surface, out);
        if (surface) SDL_FreeSurface(surface);
        if (!ok)
            Log::Warning("Picture \"" + picture.name + "\": cannot read " + picture.data + ": " +
                         IMG_GetError());
        return ok;
    }
    if (picture.source == PictureSource::Emoji) {
        bool ok = RenderText(fonts.Emoji(), picture.data, Color::White(), out);
        if (!ok) Log::Warning("Picture \"" + picture.name + "\": the emoji font cannot draw it");
        return ok;
    }
    return false;
}

// Whether every pixel of the bitmap is the same; that pixel in `pixel`.
bool Uniform(const Bitmap& bitmap, Rgba8& pixel) {
    const std::vector<std::uint8_t>& bytes = bitmap.Bytes();
    if (bytes.size() < 4) return false;
    for (std::size_t i = 4; i < bytes.size(); ++i)
        if (bytes[i] != bytes[i % 4]) return false;
    pixel = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

bool Opaque(const Bitmap& bitmap) {
    const std::vector<std::uint8_t>& bytes = bitmap.Bytes();
    if (bytes.size() < 4) return false;
    for (std::size_t i = 3; i < bytes.size(); i += 4)
        if (bytes[i] != 255) return false;
    return true;
}

}  // namespace

Bitmap DrawPictureBitmap(const Picture& picture, int level, Fonts& fonts) {
    if (picture.source == PictureSource::Png || picture.source == PictureSource::Emoji) {
        Bitmap base;
        if (LoadBase(picture, fonts, base)) {
            for (int l = 0; l > level; --l)
                base = base.Halved();
            base.BleedEdges();
            return base;
        }
    }
    return DrawPictureBitmapAt(picture, std::ldexp(1.0f, level), fonts);
}

Bitmap DrawPictureBitmapAt(const Picture& picture, float scale, Fonts& fonts) {
    if (picture.source == PictureSource::Recipe) {
        RecipeImage image;
        if (PictureRecipes::Draw(picture.data, scale, image)) {
            for (const TextMark& mark : image.texts)
                WriteMark(image.bitmap, mark, fonts);
            image.bitmap.BleedEdges();
            return std::move(image.bitmap);
        }
    }
    Bitmap placeholder = DrawPlaceholder(picture, scale, fonts);
    placeholder.BleedEdges();
    return placeholder;
}

PictureTextures::PictureTextures(SDL_Renderer* renderer, Fonts& fonts)
    : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
}

PictureTextures::~PictureTextures() {
    Clear();
}

void PictureTextures::Clear() {
    for (auto& [name, entry] : entries_)
        Drop(entry);
    entries_.clear();
    bytes_ = 0;
}

std::size_t PictureTextures::DefaultByteBudget(long targetPixels) {
    // Two and a half screens full of texels: a screen's pictures and the
    // next one's, and room for a list longer than the screen (the level
    // grid's 28 tiles over the ground), so that a list dragged down and back
    // does not make again the pictures it scrolled past. Never less than 12 MB.
    return std::max<std::size_t>(12u << 20, static_cast<std::size_t>(targetPixels) * 10);
}

void PictureTextures::Drop(Entry& entry) {
    for (auto& [level, made] : entry.levels) {
        if (made.texture) SDL_DestroyTexture(made.texture);
        bytes_ -= static_cast<std::size_t>(made.width) * made.height * 4;
    }
    entry.levels.clear();
    bytes_ -= entry.base.Bytes().size();
    entry.base = Bitmap();
}

void PictureTextures::Trim() {
    while (byteBudget_ > 0 && bytes_ > byteBudget_) {
        // The size or file pixels used longest ago, if neither in this draw
        // nor in the last: what the screen shows stays, or every draw of a
        // screen with more pictures than the budget would make some again.
        Entry* oldestEntry = nullptr;
        int oldestLevel = 0;
        bool oldestIsBase = false;
        std::uint64_t oldest = draw_ - 1;
        for (auto& [name, entry] : entries_) {
            if (!entry.base.Empty() && entry.baseUsed < oldest) {
                oldest = entry.baseUsed;
                oldestEntry = &entry;
                oldestIsBase = true;
            }
            for (auto& [level, made] : entry.levels)
                if (made.lastUsed < oldest) {
                    oldest = made.lastUsed;
                    oldestEntry = &entry;
                    oldestLevel = level;
                    oldestIsBase = false;
                }
        }
        if (!oldestEntry) return;
        if (oldestIsBase) {
            bytes_ -= oldestEntry->base.Bytes().size();
            oldestEntry->base = Bitmap();
            continue;
        }
        auto it = oldestEntry->levels.find(oldestLevel);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes_ -= static_cast<std::size_t>(it->second.width) * it->second.height * 4;
        oldestEntry->levels.erase(it);
    }
}

PictureTextures::Found PictureTextures::Get(const PictureRef& picture, float pixelWidth,
                                            float pixelHeight) {
    if (!picture) return {};
    Entry& entry = entries_[picture->name];
    // The library can replace a picture under the same name; start again then.
    if (entry.picture.lock() != picture) {
        Drop(entry);
        entry = Entry{};
        entry.picture = picture;
    }
    using Clock = std::chrono::steady_clock;
    auto overBudget = [this] { return budget_ > 0 && spent_ >= budget_; };
    auto spend = [this](Clock::time_point since) {
        spent_ += std::chrono::duration<double>(Clock::now() - since).count();
    };
    bool fixedPixels =
        picture->source == PictureSource::Png || picture->source == PictureSource::Emoji;
    float naturalW = std::max(1, picture->width), naturalH = std::max(1, picture->height);
    if (fixedPixels && !entry.baseMade) {
        if (overBudget()) {
            ++deferred_;
            return {};
        }
        Clock::time_point start = Clock::now();
        entry.baseMade = true;
        LoadBase(*picture, fonts_, entry.base);
        entry.baseWidth = entry.base.Width();
        entry.baseHeight = entry.base.Height();
        entry.baseUsed = draw_;
        bytes_ += entry.base.Bytes().size();
        spend(start);
    }
    if (fixedPixels && entry.baseWidth > 0 && entry.baseHeight > 0) {
        naturalW = static_cast<float>(entry.baseWidth);
        naturalH = static_cast<float>(entry.baseHeight);
    }
    float need = std::max(pixelWidth / naturalW, pixelHeight / naturalH);
    // The size, in quarter octaves from the natural size.
    const int per = fixedPixels ? kStepsPerLevel : 1;
    int level =
        need > 0 ? per * static_cast<int>(std::ceil(std::log2(need) * kStepsPerLevel / per - 0.01f))
                 : kMinLevel * kStepsPerLevel;
    int top = (fixedPixels ? 0 : kMaxRecipeLevel) * kStepsPerLevel;
    level = std::clamp(level, kMinLevel * kStepsPerLevel, top);
    // Keep within what the renderer can hold.
    while (maxTextureSize_ > 0 && level > kMinLevel * kStepsPerLevel &&
           std::max(naturalW, naturalH) * std::exp2(static_cast<float>(level) / kStepsPerLevel) >
               maxTextureSize_)
        level -= per;
    auto it = entry.levels.find(level);
    // What this size will likely cost, from the pictures made so far: once
    // something was made in this draw, a picture that would overrun the
    // budget waits for the next one.
    const double pixels =
        static_cast<double>(naturalW) * naturalH * std::exp2(2.0 * level / kStepsPerLevel);
    const bool overrun = budget_ > 0 && spent_ > 0 && spent_ + pixels * secondsPerPixel_ > budget_;
    if (it == entry.levels.end() && (overBudget() || overrun)) {
        ++deferred_;
        if (entry.levels.empty()) return {};
        // The nearest size made so far stands in until this one is made.
        it = entry.levels.lower_bound(level);
        if (it == entry.levels.end()) --it;
    } else if (it == entry.levels.end()) {
        Clock::time_point start = Clock::now();
        if (fixedPixels && entry.base.Empty() && entry.baseWidth > 0) {
            // Its file pixels were dropped for the budget: read them again.
            LoadBase(*picture, fonts_, entry.base);
            bytes_ += entry.base.Bytes().size();
        }
        if (fixedPixels) entry.baseUsed = draw_;
        it = entry.levels.emplace(level, Make(entry, *picture, level)).first;
        Level& fresh = it->second;
        bytes_ += static_cast<std::size_t>(fresh.width) * fresh.height * 4;
        if (fresh.solid && !entry.solid) {
            entry.solid = true;
            entry.solidColor = fresh.solidColor;
        }
        entry.opaque = entry.opaque && fresh.opaque && fresh.texture;
        entry.anyMade = true;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        spent_ += seconds;
        if (!fixedPixels && pixels > 0)
            secondsPerPixel_ = secondsPerPixel_ > 0
                                   ? 0.75 * secondsPerPixel_ + 0.25 * (seconds / pixels)
                                   : seconds / pixels;
    }
    it->second.lastUsed = draw_;
    const Level made = it->second;
    Trim();
    return {made.texture, made.width, made.height, made.solid, made.solidColor, made.serial};
}

bool PictureTextures::KnownSolid(const PictureRef& picture, Rgba8& color) const {
    if (!picture) return false;
    auto it = entries_.find(picture->name);
    if (it == entries_.end() || it->second.picture.lock() != picture || !it->second.solid)
        return false;
    color = it->second.solidColor;
    return true;
}

bool PictureTextures::KnownOpaque(const PictureRef& picture) const {
    if (!picture) return false;
    auto it = entries_.find(picture->name);
    return it != entries_.end() && it->second.picture.lock() == picture && it->second.anyMade &&
           it->second.opaque;
}

PictureTextures::Level PictureTextures::Make(Entry& entry, const Picture& picture, int level) {
    Bitmap bitmap;
    bool fixedPixels =
        picture.source == PictureSource::Png || picture.source == PictureSource::Emoji;
    const float scale = std::exp2(static_cast<float>(level) / kStepsPerLevel);
    if (!entry.base.Empty()) {
        bitmap = entry.base;
        for (int l = 0; l > level; l -= kStepsPerLevel)
            bitmap = bitmap.Halved();
        bitmap.BleedEdges();
    } else if (fixedPixels) {
        // Its file could not be read (already logged): show what is missing.
        Picture missing = picture;
        missing.source = PictureSource::Placeholder;
        bitmap = DrawPictureBitmapAt(missing, scale, fonts_);
    } else {
        bitmap = DrawPictureBitmapAt(picture, scale, fonts_);
    }
    Level made;
    made.texture = UploadBitmap(renderer_, bitmap);
    made.width = bitmap.Width();
    made.height = bitmap.Height();
    made.solid = Uniform(bitmap, made.solidColor);
    made.opaque = Opaque(bitmap);
    made.serial = ++made_;
    if (!made.texture)
        Log::Warning("Picture \"" + picture.name + "\": cannot make a texture: " + SDL_GetError());
    return made;
}

}  // namespace engine
