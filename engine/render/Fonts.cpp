#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Labels animate through many sizes; past this many open sizes the cache
// starts over rather than growing without end.
constexpr std::size_t kMaxOpenSizes = 48;

}  // namespace

Fonts::Paths Fonts::DefaultPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};
}

Fonts& Fonts::Shared() {
    // Never destroyed: closing fonts during static destruction could come
    // after SDL_ttf has shut down.
    static Fonts* fonts = new Fonts;
    return *fonts;
}

Fonts::Fonts(Paths paths) : paths_(std::move(paths)) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Error(std::string("Fonts: cannot start SDL_ttf: ") + TTF_GetError());
}

Fonts::~Fonts() {
    for (auto& [key, font] : text_)
        TTF_CloseFont(font);
    if (emoji_) TTF_CloseFont(emoji_);
}

TTF_Font* Fonts::Open(const std::string& path, int size) {
    if (!TTF_WasInit()) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font && !warned_) {
        warned_ = true;
        Log::Warning("Fonts: cannot open " + path + ": " + TTF_GetError());
    }
    return font;
}

TTF_Font* Fonts::Text(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = text_.find(key); it != text_.end()) return it->second;
    if (text_.size() >= kMaxOpenSizes) {
        for (auto& [k, font] : text_)
            TTF_CloseFont(font);
        text_.clear();
    }
    TTF_Font* font = Open(bold ? paths_.bold : paths_.regular, pixelSize);
    if (font) text_[key] = font;
    return font;
}

TTF_Font* Fonts::Emoji() {
    if (!emojiTried_) {
        emojiTried_ = true;
        emoji_ = Open(paths_.emoji, kEmojiSize);
    }
    return emoji_;
}

}  // namespace engine
