#pragma once
// Ready-made pixels of images that look the same frame after frame, for
// software rendering. Stretching a texture, tinting it and blending it in one
// copy is the slowest thing SDL's software renderer does; copying a texture
// of exactly the drawn size with no tint is several times faster. So an image
// drawn unrotated with the same texture, tint and slices on two draws running
// gets its pieces drawn once into a texture of its own, tinted and stretched,
// and later draws copy that texture as it is.
//
// The composite holds the tinted, stretched texels the direct draw would
// blend, so the picture on the target stays the same (SDL's plain copy rounds
// its blending a few levels of 255 differently, no more). Composites unused
// for a while are dropped, and their total bytes are bounded by a budget:
// past it, those used longest ago go first. Only worth it
// (and only made) on a software renderer; on a GPU the direct draw is cheap.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class Composites {
public:
    // Whether the renderer draws in software (composites pay off only there).
    static bool WorthIt(SDL_Renderer* renderer);

    explicit Composites(SDL_Renderer* renderer);
    ~Composites();
    Composites(const Composites&) = delete;
    Composites& operator=(const Composites&) = delete;

    // One piece of an image: a rectangle of the texture drawn stretched onto
    // a rectangle of the target (whole pixels).
    struct Piece {
        int srcX, srcY, srcW, srcH;
        int dstX, dstY, dstW, dstH;
    };

    // Draws the pieces of the texture tinted by (r, g, b, a), blended onto the
    // current target. `serial` names the texture's pixels for good (a texture
    // made later at the same address has another serial). Returns false when
    // the caller should draw the pieces itself (not seen often enough yet, too
    // large, or the composite failed).
    bool Draw(SDL_Texture* texture, std::uint64_t serial, std::uint8_t r, std::uint8_t g,
              std::uint8_t b, std::uint8_t a, const std::vector<Piece>& pieces);
    // The composite Draw would copy, made if it is due, and where it goes
    // (blended, unscaled); null when the caller should draw the pieces
    // itself. Composites are streaming textures, whose pixels can be read.
    SDL_Texture* Find(SDL_Texture* texture, std::uint64_t serial, std::uint8_t r, std::uint8_t g,
                      std::uint8_t b, std::uint8_t a, const std::vector<Piece>& pieces,
                      SDL_Rect& at);
    // Keeps the composite of those pieces, if there is one, as though it had
    // been drawn: it is still on the target, outside the part drawn again.
    void Keep(std::uint64_t serial, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
              const std::vector<Piece>& pieces);
    // Called once per drawn frame: drops what has not been used lately.
    void EndFrame();
    std::size_t Count() const { return entries_.size(); }
    // The most bytes all composites together may hold; an image larger than
    // half of it is drawn directly.
    void SetBudget(std::size_t bytes);
    std::size_t Bytes() const { return static_cast<std::size_t>(pixels_) * 4; }

private:
    struct Entry {
        SDL_Texture* composite = nullptr;
        long width = 0, height = 0;
        long lastUsed = 0;
        int uses = 0;
    };
    // The entry of that key, and whether it has been asked for on this draw
    // or the one before (so it holds still and is worth making).
    Entry& Use(const std::string& key, bool& steady);
    // The key of an image's pieces, and the rectangle they cover.
    static std::string KeyOf(std::uint64_t serial, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                             std::uint8_t a, const std::vector<Piece>& pieces, int& left, int& top,
                             int& width, int& height);
    // Drops composites used longest ago (never one of this draw or the last) until that
    // many more pixels fit; false when they cannot.
    bool MakeRoom(long area);
    // Whether a composite of that many pixels may be made in this draw.
    bool MayMake(long area);
    SDL_Texture* Make(SDL_Texture* texture, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a, const std::vector<Piece>& pieces, int left, int top,
                      int width, int height);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 0;
    long pixels_ = 0;
    long maxPixels_ = 4 << 20;
    long madeThisFrame_ = 0;
};

}  // namespace engine
