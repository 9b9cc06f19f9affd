#pragma once
// Textures of named pictures for one SDL renderer, made on first use and
// kept by picture name. A draw gets the smallest size of the picture at least
// as large as it is drawn: recipes are drawn afresh at sizes a quarter octave
// apart (up to 8x their natural size), PNGs and emoji are halved from their
// file's pixels, never enlarged.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/pictures/Bitmap.h"
#include "engine/pictures/Picture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Fonts;

// A picture's pixels at a given level: 0 is the natural size (or the file's
// pixels), each level up doubles it, each level down halves it.
Bitmap DrawPictureBitmap(const Picture& picture, int level, Fonts& fonts);
// A recipe's or placeholder's pixels at any scale of its natural size.
Bitmap DrawPictureBitmapAt(const Picture& picture, float scale, Fonts& fonts);

class PictureTextures {
public:
    PictureTextures(SDL_Renderer* renderer, Fonts& fonts);
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    struct Found {
        SDL_Texture* texture = nullptr;
        int width = 0;  // the texture's pixels
        int height = 0;
        // Every pixel is this one colour (a plain panel), so a draw may fill
        // a rectangle instead of stretching the texture.
        bool solid = false;
        Rgba8 solidColor;
        // Tells this texture's pixels from those of any other made by this
        // cache, even one made later at the same address.
        std::uint64_t serial = 0;
    };
    // The texture for drawing the picture about that many pixels wide and high.
    Found Get(const PictureRef& picture, float pixelWidth, float pixelHeight);
    std::size_t Count() const { return entries_.size(); }
    void Clear();

    // The time pictures made during one draw may take, in seconds (0, the
    // default, for no limit). Past it, a picture not made yet waits for a
    // later draw, an already made size of it standing in, so that a screen
    // full of new pictures spreads their making over a few frames rather
    // than stalling one.
    void SetBudget(double seconds) { budget_ = seconds; }
    double Budget() const { return budget_; }
    // Starts a draw's budget.
    void BeginDraw() {
        spent_ = 0;
        deferred_ = 0;
    }
    // Pictures that waited during this draw.
    int Deferred() const { return deferred_; }
    // Runs other making (a text) on this draw's budget: false, without
    // running it, when the budget is spent already.
    template <class Work>
    bool Spend(Work&& work) {
        if (budget_ > 0 && spent_ >= budget_) return false;
        auto start = std::chrono::steady_clock::now();
        work();
        spent_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return true;
    }
    // Whether a size of the picture has been made and is all one colour
    // (that colour in `color`); false while none has been made.
    bool KnownSolid(const PictureRef& picture, Rgba8& color) const;
    // Whether sizes of the picture have been made and all are wholly opaque
    // (a full-screen ground), so that it hides whatever it is drawn over.
    bool KnownOpaque(const PictureRef& picture) const;

private:
    struct Level {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool solid = false;
        bool opaque = false;
        Rgba8 solidColor;
        std::uint64_t serial = 0;
    };
    struct Entry {
        std::weak_ptr<const Picture> picture;
        // Pixels of a PNG or an emoji at level 0, kept to halve from.
        Bitmap base;
        bool baseMade = false;
        std::map<int, Level> levels;
    };
    Level Make(Entry& entry, const Picture& picture, int level);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    int maxTextureSize_ = 0;
    std::uint64_t made_ = 0;
    double budget_ = 0;
    double spent_ = 0;
    // A running estimate of what drawing a recipe costs per pixel.
    double secondsPerPixel_ = 0;
    int deferred_ = 0;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
