/*
 * Flattens an image that is drawn as several tinted pieces of one texture into a single texture,
 * so that drawing it again is one copy. Draw goes through Find, which builds a key from the
 * pieces, looks up its entry and makes the composite once the same key has come up in neighbouring
 * frames. The entries, the running pixel total and the frame counter are shared by all of this:
 * the total limits what is held, the counter decides what is steady, evicted or dropped. EndFrame
 * has to follow each frame's draws, or nothing ages and the allowance for making composites is not
 * renewed.
 */
#include "engine/render/Composites.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// Draws after which an unused composite is dropped (a second at 60 Hz).
constexpr long kKeepFrames = 60;

void Append(std::string& key, const void* data, std::size_t size) {
    key.append(static_cast<const char*>(data), size);
}

}  // namespace

// False for a null renderer or when SDL cannot describe it. Render-to-texture support is needed
// because Make draws into a target texture.
bool Composites::WorthIt(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

Composites::Composites(SDL_Renderer* renderer) : renderer_(renderer) {}

// Must run while the renderer still exists, since destroying an SDL renderer frees its textures
// too.
Composites::~Composites() {
    for (auto& [key, entry] : entries_)
        if (entry.composite) SDL_DestroyTexture(entry.composite);
}

// Also returns the pieces' bounding box through the last four parameters. Callers rule out an
// empty list first: with no pieces the box would stay at its INT_MAX and INT_MIN starting values
// and the subtraction would overflow.
std::string Composites::KeyOf(std::uint64_t serial, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                              std::uint8_t a, const std::vector<Piece>& pieces, int& left, int& top,
                              int& width, int& height) {
    left = INT_MAX, top = INT_MAX;
    int right = INT_MIN, bottom = INT_MIN;
    for (const Piece& p : pieces) {
        left = std::min(left, p.dstX);
        top = std::min(top, p.dstY);
        right = std::max(right, p.dstX + p.dstW);
        bottom = std::max(bottom, p.dstY + p.dstH);
    }
    width = right - left;
    height = bottom - top;
    // The same texture, tint and pieces placed the same way within the image,
    // wherever the image is on the target.
    std::string key;
    key.reserve(16 + pieces.size() * 32);
    Append(key, &serial, sizeof serial);
    const std::uint8_t tint[4] = {r, g, b, a};
    Append(key, tint, sizeof tint);
    for (const Piece& p : pieces) {
        // Positions are relative to the box: pieces at x 100 and 110 give 0 and 10, and so does
        // the same image moved to 300 and 310.
        const int at[8] = {p.srcX,        p.srcY,       p.srcW, p.srcH,
                           p.dstX - left, p.dstY - top, p.dstW, p.dstH};
        Append(key, at, sizeof at);
    }
    return key;
}

// Refreshes an existing entry without drawing, so that it is neither evicted nor dropped. It adds
// no entry and does not count as a use.
void Composites::Keep(std::uint64_t serial, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a, const std::vector<Piece>& pieces) {
    if (pieces.empty()) return;
    int left, top, width, height;
    auto it = entries_.find(KeyOf(serial, r, g, b, a, pieces, left, top, width, height));
    if (it != entries_.end()) it->second.lastUsed = frame_;
}

bool Composites::Draw(SDL_Texture* texture, std::uint64_t serial, std::uint8_t r, std::uint8_t g,
                      std::uint8_t b, std::uint8_t a, const std::vector<Piece>& pieces) {
    SDL_Rect at;
    SDL_Texture* composite = Find(texture, serial, r, g, b, a, pieces, at);
    return composite && SDL_RenderCopy(renderer_, composite, nullptr, &at) == 0;
}

SDL_Texture* Composites::Find(SDL_Texture* texture, std::uint64_t serial, std::uint8_t r,
                              std::uint8_t g, std::uint8_t b, std::uint8_t a,
                              const std::vector<Piece>& pieces, SDL_Rect& at) {
    if (!texture || pieces.empty()) return nullptr;
    int left, top, width, height;
    std::string key = KeyOf(serial, r, g, b, a, pieces, left, top, width, height);
    if (width <= 0 || height <= 0) return nullptr;
    const long area = static_cast<long>(width) * height;
    // One composite may take at most half the budget. This comes before Use, so an oversized image
    // leaves no entry behind.
    if (area > maxPixels_ / 2) return nullptr;

    bool steady = false;
    Entry& entry = Use(key, steady);
    if (!entry.composite) {
        // The order matters: an image that is not steady must not reach MayMake, which charges its
        // area to this frame.
        if (!steady || !MayMake(area) || !MakeRoom(area)) return nullptr;
        entry.composite = Make(texture, r, g, b, a, pieces, left, top, width, height);
        if (!entry.composite) return nullptr;
        entry.width = width;
        entry.height = height;
        pixels_ += area;
    }
    at = {left, top, width, height};
    return entry.composite;
}

Composites::Entry& Composites::Use(const std::string& key, bool& steady) {
    Entry& entry = entries_[key];
    // Worked out before lastUsed is overwritten. An image first used in frame 10 is steady in
    // frame 11, but not if it next appears in frame 12.
    steady = entry.uses > 0 && (entry.lastUsed == frame_ - 1 || entry.lastUsed == frame_);
    entry.lastUsed = frame_;
    ++entry.uses;
    return entry;
}

SDL_Texture* Composites::Make(SDL_Texture* texture, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                              std::uint8_t a, const std::vector<Piece>& pieces, int left, int top,
                              int width, int height) {
    SDL_Texture* composite = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                               SDL_TEXTUREACCESS_TARGET, width, height);
    if (!composite) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipping = SDL_RenderIsClipEnabled(renderer_);
    if (SDL_SetRenderTarget(renderer_, composite) != 0) {
        SDL_DestroyTexture(composite);
        return nullptr;
    }
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Stored, not blended: the composite holds the tinted, stretched texels
    // themselves, and blending happens once, when it is drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    for (const Piece& p : pieces) {
        SDL_Rect src{p.srcX, p.srcY, p.srcW, p.srcH};
        SDL_Rect dst{p.dstX - left, p.dstY - top, p.dstW, p.dstH};
        SDL_RenderCopy(renderer_, texture, &src, &dst);
    }
    SDL_SetTextureBlendMode(texture, blend);
    // Its pixels, read into a streaming texture that can be read in turn.
    SDL_Texture* readable = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                              SDL_TEXTUREACCESS_STREAMING, width, height);
    void* pixels = nullptr;
    int pitch = 0;
    // The read must happen while the composite is still the render target. If any step fails, the
    // target texture itself is kept as the composite.
    if (readable && SDL_LockTexture(readable, nullptr, &pixels, &pitch) == 0) {
        const bool read =
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels, pitch) == 0;
        SDL_UnlockTexture(readable);
        if (read) {
            SDL_DestroyTexture(composite);
            composite = readable;
            readable = nullptr;
        }
    }
    if (readable) SDL_DestroyTexture(readable);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipping ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(composite, SDL_BLENDMODE_BLEND);
    return composite;
}

bool Composites::MayMake(long area) {
    // Making a composite costs a direct draw and more: a screen's worth made
    // at once would stall its frame, so each draw makes a quarter of the
    // budget at most (and always one), the rest on the draws after it.
    if (madeThisFrame_ > 0 && madeThisFrame_ + area > maxPixels_ / 4) return false;
    madeThisFrame_ += area;
    return true;
}

bool Composites::MakeRoom(long area) {
    while (pixels_ + area > maxPixels_) {
        // The composite used longest ago goes, unless this draw or the last
        // has used it (it is on the screen).
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.composite && it->second.lastUsed < frame_ - 1 &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == entries_.end()) return false;
        SDL_DestroyTexture(oldest->second.composite);
        pixels_ -= oldest->second.width * oldest->second.height;
        // The entry stays, so references to entries held by Find remain valid.
        oldest->second.composite = nullptr;
    }
    return true;
}

void Composites::SetBudget(std::size_t bytes) {
    // Four bytes a pixel: 8,000,000 bytes allow 2,000,000 pixels.
    maxPixels_ = static_cast<long>(bytes / 4);
    MakeRoom(0);
}

void Composites::EndFrame() {
    ++frame_;
    madeThisFrame_ = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 survives until the counter reads 71. Entries without a
        // composite expire too, so changing keys do not pile up.
        if (frame_ - it->second.lastUsed <= kKeepFrames) {
            ++it;
            continue;
        }
        if (it->second.composite) {
            SDL_DestroyTexture(it->second.composite);
            pixels_ -= it->second.width * it->second.height;
        }
        it = entries_.erase(it);
    }
}

}  // namespace engine
