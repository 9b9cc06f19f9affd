#pragma once
// The game's fonts: Lato (semibold and black; DejaVu Sans where Lato is not
// installed) at any pixel size, and the Noto colour emoji font, which only
// has bitmaps for size 109 and is scaled when drawn. Fonts open on first use; a font that cannot
// open is logged once and its text is left out.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
public:
    struct Paths {
        std::string regular;
        std::string bold;
        std::string emoji;
        // For the letters and symbols the text font lacks (arrows, shapes).
        std::string fallbackRegular;
        std::string fallbackBold;
    };
    static constexpr int kEmojiSize = 109;
    // The Debian font packages' places.
    static Paths DefaultPaths();
    // The fonts every renderer of the process shares.
    static Fonts& Shared();

    explicit Fonts(Paths paths = DefaultPaths());
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Null when the font cannot be opened.
    TTF_Font* Text(bool bold, int pixelSize);
    TTF_Font* Emoji();
    // The fallback face at the same size; null when it cannot be opened.
    TTF_Font* Fallback(bool bold, int pixelSize);
    // Whether the font draws that character itself; false for a null font.
    static bool Provides(TTF_Font* font, char32_t c);
    // Height of an emoji in a line of text, as a multiple of the text's pixel size.
    static constexpr float kEmojiHeight = 1.15f;

private:
    TTF_Font* Open(const std::string& path, int size);

    Paths paths_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    using Cache = std::map<std::pair<bool, int>, OpenFont>;
    TTF_Font* Cached(Cache& cache, const std::string& path, bool bold, int pixelSize);

    Cache text_;
    Cache fallback_;
    std::uint64_t uses_ = 0;
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    bool warned_ = false;
};

}  // namespace engine
