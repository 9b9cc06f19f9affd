#pragma once
// Textures of named pictures for one SDL renderer, made on first use and
// kept by picture name. A draw gets the smallest size of the picture at least
// as large as it is drawn: recipes are drawn afresh at sizes a quarter octave
// apart (up to 8x their natural size), PNGs and emoji are halved from their
// file's pixels, never enlarged.
//
// What is kept is bounded by a byte budget: once the textures (and the file
// pixels kept to halve from) pass it, the sizes used longest ago go, never
// one used in the current draw or the last (those are on the screen), and
// are made again when next asked for.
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

    // The most bytes the kept textures and pixels may hold (0: no bound). A
    // screen that needs more than that keeps what it draws all the same.
    void SetByteBudget(std::size_t bytes) {
        byteBudget_ = bytes;
        Trim();
    }
    // The bytes held now: 4 a texel of every texture, and the kept file pixels.
    std::size_t Bytes() const { return bytes_; }
    // The default budget for a target of that many pixels: the pictures of a
    // few screens full.
    static std::size_t DefaultByteBudget(long targetPixels);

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
        ++draw_;
    }
    // Pictures that waited during this draw.
    int Deferred() const { return deferred_; }
    // Counts as waiting only the pictures that had waited when Deferred()
    // was `count` (those asked for after it were made ahead of need).
    void KeepDeferred(int count) { deferred_ = count; }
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
        // The draw that last used it.
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        std::weak_ptr<const Picture> picture;
        // Pixels of a PNG or an emoji at level 0, kept to halve from.
        // Dropped when the budget needs its bytes, read again when a new size
        // is made; its size is kept.
        Bitmap base;
        bool baseMade = false;
        int baseWidth = 0, baseHeight = 0;
        std::uint64_t baseUsed = 0;
        std::map<int, Level> levels;
        // What the sizes made so far showed, kept when they are dropped: a
        // size made of one colour, and whether every size was opaque.
        bool anyMade = false;
        bool solid = false;
        Rgba8 solidColor;
        bool opaque = true;
    };
    Level Make(Entry& entry, const Picture& picture, int level);
    // Drops the sizes and pixels used longest ago until the bytes are within
    // the budget, keeping what this draw has used.
    void Trim();
    void Drop(Entry& entry);

    std::size_t byteBudget_ = 0;
    std::size_t bytes_ = 0;
    std::uint64_t draw_ = 2;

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
