/*
 * Turns label requests into positioned textures and caches them under a key built from the
 * request. On a miss, Get has Build lay the text out at the requested size, reopen the fonts at
 * the shrunk size, and render each line as runs of one font each. Layout and drawing both split
 * text with FontRuns, so they choose fonts by the same rule. Get stamps a block with the current
 * frame, and EndFrame uses those stamps to decide what to drop before it advances the counter.
 */
#include "engine/render/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/render/EmojiRuns.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlBitmaps.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// Gives 0 for a missing font or a failed measurement, so such a run takes no room in the line.
int Advance(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Emoji are drawn from the 109-pixel bitmaps, scaled to the line.
float EmojiFactor(TTF_Font* emoji, int pixelSize) {
    if (!emoji) return 0;
    // The emoji font is not opened per size, so the size enters as a factor here: doubling
    // pixelSize doubles it. The max guards against dividing by a zero height.
    return Fonts::kEmojiHeight * pixelSize / std::max(1, TTF_FontHeight(emoji));
}

// A run of text and the font that draws it.
struct FontRun {
    std::string text;
    // Null when the font for this run is not available; the run then has no width and Build draws
    // nothing for it.
    TTF_Font* font = nullptr;
    bool emoji = false;
};

// Emoji go to the emoji font; letters and symbols the text font lacks go to
// the fallback font when it has them.
std::vector<FontRun> FontRuns(std::string_view utf8, TTF_Font* font, TTF_Font* fallback,
                              TTF_Font* emoji) {
    std::vector<FontRun> out;
    for (const TextRun& run : SplitEmojiRuns(utf8)) {
        if (run.emoji) {
            // An emoji run is passed on whole, not by code point, so that sequences reach the font
            // together.
            out.push_back({run.text, emoji, true});
            continue;
        }
        for (char32_t cp : DecodeUtf8(run.text)) {
            TTF_Font* use = font;
            if (fallback && font && cp > 0x7F && !TTF_GlyphIsProvided32(font, cp) &&
                TTF_GlyphIsProvided32(fallback, cp))
                use = fallback;
            // A new run starts only where the font changes: two letters of the text font, one of
            // the fallback and one more of the text font make three runs. A code point that
            // neither font has stays with the text font.
            if (out.empty() || out.back().emoji || out.back().font != use)
                out.push_back({"", use, false});
            AppendUtf8(out.back().text, cp);
        }
    }
    return out;
}

// Measures mixed text for LayOutText by adding up its runs, each in its own font, with emoji
// widths scaled as Build will scale them. It does not own the fonts.
class FontMeasure : public TextMeasure {
public:
    FontMeasure(TTF_Font* font, TTF_Font* fallback, TTF_Font* emoji, int pixelSize)
        : font_(font),
          fallback_(fallback),
          emoji_(emoji),
          emojiFactor_(EmojiFactor(emoji, pixelSize)) {}
    float Width(std::string_view utf8) const override {
        float w = 0;
        for (const FontRun& run : FontRuns(utf8, font_, fallback_, emoji_))
            w += run.emoji ? Advance(emoji_, run.text) * emojiFactor_ : Advance(run.font, run.text);
        return w;
    }
    float LineHeight() const override { return static_cast<float>(TTF_FontLineSkip(font_)); }

private:
    TTF_Font* font_;
    TTF_Font* fallback_;
    TTF_Font* emoji_;
    float emojiFactor_;
};

// Emoji bitmaps are large; halved down towards the drawn width first, they
// filter cleanly and draw quickly.
SDL_Texture* UploadReduced(SDL_Renderer* renderer, SDL_Surface* surface, float width) {
    Bitmap bitmap;
    if (!SurfaceToBitmap(surface, bitmap)) return nullptr;
    // Stops before going below the drawn width, leaving the renderer less than a twofold
    // reduction: 136 pixels for a width of 30 go to 68, then 34. The second condition ends the
    // loop when the width is 0.
    while (bitmap.Width() / 2 >= width && bitmap.Width() > 1)
        bitmap = bitmap.Halved();
    bitmap.BleedEdges();
    return UploadBitmap(renderer, bitmap);
}

// Holds every field of the request, so any field added to TextRequest that affects the drawing
// must be added here too, or two different labels would share a block. Colour is absent because
// the text is drawn white.
std::string Key(const TextRequest& r) {
    std::string key = r.text;
    key += '\x1f';
    key += std::to_string(r.pixelSize) + ',' + std::to_string(r.boxWidth) + ',' +
           std::to_string(r.boxHeight) + ',' + std::to_string(static_cast<int>(r.align)) +
           (r.bold ? "b" : "r") + (r.wrap ? "w" : "n");
    return key;
}

}  // namespace

TextLines LayOutLabelText(Fonts& fonts, const TextRequest& r) {
    TTF_Font* reference = fonts.Text(r.bold, r.pixelSize);
    // An empty result has no lines but still says that it fits, at scale 1.
    if (!reference || r.text.empty() || r.boxWidth <= 0 || r.boxHeight <= 0) return {};
    // Smaller text than the smallest shrink would not be read anyway.
    FontMeasure measure(reference, fonts.Fallback(r.bold, r.pixelSize), fonts.Emoji(), r.pixelSize);
    return LayOutText(r.text, measure, static_cast<float>(r.boxWidth),
                      static_cast<float>(r.boxHeight), r.wrap, kMinTextShrink);
}

TextTextures::TextTextures(SDL_Renderer* renderer, Fonts& fonts)
    : renderer_(renderer), fonts_(fonts) {}

// Must run while the renderer still exists, because SDL destroys a renderer's textures along with
// it.
TextTextures::~TextTextures() {
    Clear();
}

// Leaves bytes_ alone; the callers adjust the total themselves.
void TextTextures::Release(TextBlock& block) {
    for (TextPiece& piece : block.pieces)
        if (piece.texture) SDL_DestroyTexture(piece.texture);
    block.pieces.clear();
}

void TextTextures::Clear() {
    for (auto& [key, entry] : blocks_)
        Release(entry.block);
    blocks_.clear();
    bytes_ = 0;
}

// The reference stays valid while other blocks are added, since unordered_map does not move its
// elements, but ends when EndFrame or Clear drops the block. A request that builds no pieces is
// cached too, so it is not retried on every call.
const TextBlock& TextTextures::Get(const TextRequest& request) {
    std::string key = Key(request);
    auto it = blocks_.find(key);
    if (it == blocks_.end()) {
        Entry entry{Build(request), frame_};
        for (const TextPiece& piece : entry.block.pieces) {
            int w = 0, h = 0;
            // Asks the texture for its size because a reduced emoji's texture differs from the
            // size it is drawn at. At 4 bytes a pixel, 100 x 40 counts as 16000.
            SDL_QueryTexture(piece.texture, nullptr, nullptr, &w, &h);
            entry.bytes += static_cast<std::size_t>(w) * h * 4;
        }
        bytes_ += entry.bytes;
        it = blocks_.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.block;
}

bool TextTextures::Has(const TextRequest& request) const {
    return blocks_.count(Key(request)) != 0;
}

void TextTextures::EndFrame() {
    // Up to the soft limit, idle blocks are kept however old they are. Beyond it, a block last
    // used in frame 10 survives the end of frame 130 and goes at the end of frame 131.
    if (blocks_.size() > kSoftLimit)
        for (auto it = blocks_.begin(); it != blocks_.end();) {
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                bytes_ -= it->second.bytes;
                Release(it->second.block);
                it = blocks_.erase(it);
            } else {
                ++it;
            }
        }
    // A budget of 0 means no limit. Each pass drops one block and subtracts its bytes.
    while (byteBudget_ > 0 && bytes_ > byteBudget_) {
        // The block drawn longest ago, if not in this frame nor the last.
        auto oldest = blocks_.end();
        for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
            if (it->second.lastUsed < frame_ - 1 &&
                (oldest == blocks_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        // What remains was used in this frame or the last, so the total may stay above the budget;
        // dropping those blocks would only have them rebuilt at once.
        if (oldest == blocks_.end()) break;
        bytes_ -= oldest->second.bytes;
        Release(oldest->second.block);
        blocks_.erase(oldest);
    }
    // Advanced last, so that the ages above are counted from the frame just drawn.
    ++frame_;
}

TextBlock TextTextures::Build(const TextRequest& r) {
    TextBlock block;
    if (r.text.empty() || r.pixelSize <= 0 || r.boxWidth <= 0 || r.boxHeight <= 0) return block;
    // Checked before the layout so that it returns at least one line; the block height below
    // subtracts 1 from an unsigned count.
    if (!fonts_.Text(r.bold, r.pixelSize)) return block;
    TTF_Font* emoji = fonts_.Emoji();
    TextLines laid = LayOutLabelText(fonts_, r);
    // Rounded down so that the text does not come out larger than the scale that was found: 40 at
    // 0.63 is 25.2, so 25.
    int size = std::max(1, static_cast<int>(std::floor(r.pixelSize * laid.scale)));
    block.pixelSize = size;
    TTF_Font* font = fonts_.Text(r.bold, size);
    if (!font) return block;
    TTF_Font* fallback = fonts_.Fallback(r.bold, size);
    float emojiFactor = EmojiFactor(emoji, size);
    float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    float textHeight = static_cast<float>(TTF_FontHeight(font));
    // The last line counts by its height, without the gap to a next one: three lines with a skip
    // of 30 and a height of 28 make 88.
    float blockHeight = lineHeight * (laid.lines.size() - 1) + textHeight;

    // Relies on TextAlign's values running row by row in threes: 5 is column 2, row 1, so right
    // and middle.
    int column = static_cast<int>(r.align) % 3;  // left, centre, right
    int row = static_cast<int>(r.align) / 3;     // top, middle, bottom
    float top = row == 0   ? 0
                : row == 1 ? (r.boxHeight - blockHeight) / 2
                           : r.boxHeight - blockHeight;
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        std::vector<FontRun> runs = FontRuns(laid.lines[i], font, fallback, emoji);
        // The advances are gathered before anything is placed, because centring and right
        // alignment need the whole line's width.
        std::vector<float> advances;
        float lineWidth = 0;
        for (const FontRun& run : runs) {
            advances.push_back(run.emoji ? Advance(emoji, run.text) * emojiFactor
                                         : Advance(run.font, run.text));
            lineWidth += advances.back();
        }
        float x = column == 0   ? 0
                  : column == 1 ? (r.boxWidth - lineWidth) / 2
                                : r.boxWidth - lineWidth;
        float y = top + lineHeight * i;
        for (std::size_t k = 0; k < runs.size(); ++k) {
            TTF_Font* runFont = runs[k].font;
            SDL_Surface* surface = runFont ? TTF_RenderUTF8_Blended(runFont, runs[k].text.c_str(),
                                                                    SDL_Color{255, 255, 255, 255})
                                           : nullptr;
            if (surface) {
                TextPiece piece;
                // Counting starts at 1, so 0 is left to pieces that were never built.
                piece.serial = ++made_;
                piece.emoji = runs[k].emoji;
                float factor = runs[k].emoji ? emojiFactor : 1.0f;
                // Taken from the full surface, not from the texture, which UploadReduced may have
                // made smaller.
                piece.w = surface->w * factor;
                piece.h = surface->h * factor;
                piece.texture = piece.emoji ? UploadReduced(renderer_, surface, piece.w)
                                            : UploadSurface(renderer_, surface);
                piece.x = x;
                // Runs of the fallback font share the text font's baseline.
                piece.y = runs[k].emoji ? y + (textHeight - piece.h) / 2
                                        : y + TTF_FontAscent(font) - TTF_FontAscent(runFont);
                SDL_FreeSurface(surface);
                if (piece.texture) block.pieces.push_back(piece);
            }
            // Moves on even when the run was not drawn, so later runs keep the places they were
            // measured for.
            x += advances[k];
        }
    }
    return block;
}

}  // namespace engine
