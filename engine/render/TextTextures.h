#pragma once
// Laid-out label texts as textures, for one SDL renderer. A block is the
// text of one label laid out in its box at one pixel size: pieces of text
// drawn white (the label's colour is applied when drawing, so a colour change
// costs nothing) and pieces of colour emoji. Blocks are kept by what shapes
// them, and dropped when they have not been drawn for a while, or, past a
// byte budget, those drawn longest ago first.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/Label.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Fonts;

struct TextPiece {
    SDL_Texture* texture = nullptr;
    // Pixels, from the box's top-left corner, y down.
    float x = 0, y = 0, w = 0, h = 0;
    bool emoji = false;
    // Tells this texture's pixels from any other's, even one made later at
    // the same address.
    std::uint64_t serial = 0;
};

struct TextBlock {
    std::vector<TextPiece> pieces;
    int pixelSize = 0;  // the size it was drawn at, after shrinking
};

struct TextRequest {
    std::string text;
    bool bold = false;
    bool wrap = true;
    TextAlign align = TextAlign::Center;
    int pixelSize = 0;  // before shrinking to fit
    int boxWidth = 0;   // pixels
    int boxHeight = 0;
};

// Labels shrink to fit down to this fraction of their size and no further.
constexpr float kMinTextShrink = 0.2f;

// How a label's text is broken and shrunk in its box (pixels) with these
// fonts: the rules its drawing follows, for checks that every text fits.
TextLines LayOutLabelText(Fonts& fonts, const TextRequest& request);

class TextTextures {
public:
    // Blocks not drawn for this many frames may be dropped.
    static constexpr long kKeepFrames = 120;
    static constexpr std::size_t kSoftLimit = 256;

    TextTextures(SDL_Renderer* renderer, Fonts& fonts);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    const TextBlock& Get(const TextRequest& request);
    // Whether that block is made already.
    bool Has(const TextRequest& request) const;
    // Call once per drawn frame.
    void EndFrame();
    std::size_t Count() const { return blocks_.size(); }
    void Clear();
    // The most bytes the blocks not drawn in this frame or the last may hold on to.
    void SetByteBudget(std::size_t bytes) { byteBudget_ = bytes; }
    std::size_t Bytes() const { return bytes_; }

private:
    struct Entry {
        TextBlock block;
        long lastUsed = 0;
        std::size_t bytes = 0;
    };
    TextBlock Build(const TextRequest& request);
    static void Release(TextBlock& block);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    long frame_ = 0;
    std::uint64_t made_ = 0;
    std::size_t bytes_ = 0;
    std::size_t byteBudget_ = 0;
    std::unordered_map<std::string, Entry> blocks_;
};

}  // namespace engine
