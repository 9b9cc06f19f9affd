#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Labels animate and shrink through many sizes. Each open size holds its
// glyph cache (hundreds of kilobytes at a phone's sizes), so past this many
// the size used longest ago is closed: enough for the sizes of a screen.
constexpr std::size_t kMaxOpenSizes = 12;

}  // namespace

Fonts::Paths Fonts::DefaultPaths() {
    // Lato (fonts-lato) is the game's face; DejaVu stands in where it is not
    // installed. Both cover the letters of the six languages.
    auto first = [](std::initializer_list<const char*> paths) {
        std::error_code ec;
        for (const char* path : paths)
            if (std::filesystem::is_regular_file(path, ec)) return std::string(path);
        return std::string(*paths.begin());
    };
    return {first({"/usr/share/fonts/truetype/lato/Lato-Semibold.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}),
            first({"/usr/share/fonts/truetype/lato/Lato-Black.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}),
            "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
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
    for (auto& [key, open] : text_)
        TTF_CloseFont(open.font);
    for (auto& [key, open] : fallback_)
        TTF_CloseFont(open.font);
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

TTF_Font* Fonts::Cached(Cache& cache, const std::string& path, bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastUsed = ++uses_;
        return it->second.font;
    }
    if (cache.size() >= kMaxOpenSizes) {
        auto oldest = std::min_element(
            cache.begin(), cache.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        TTF_CloseFont(oldest->second.font);
        cache.erase(oldest);
    }
    TTF_Font* font = Open(path, pixelSize);
    if (font) cache[key] = {font, ++uses_};
    return font;
}

TTF_Font* Fonts::Text(bool bold, int pixelSize) {
    return Cached(text_, bold ? paths_.bold : paths_.regular, bold, pixelSize);
}

TTF_Font* Fonts::Fallback(bool bold, int pixelSize) {
    const std::string& path = bold ? paths_.fallbackBold : paths_.fallbackRegular;
    if (path.empty()) return nullptr;
    return Cached(fallback_, path, bold, pixelSize);
}

bool Fonts::Provides(TTF_Font* font, char32_t c) {
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c));
}

TTF_Font* Fonts::Emoji() {
    if (!emojiTried_) {
        emojiTried_ = true;
        emoji_ = Open(paths_.emoji, kEmojiSize);
    }
    return emoji_;
}

}  // namespace engine
