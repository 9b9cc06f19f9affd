#pragma once
// An RGBA picture in memory, 8 bits per channel, straight (not premultiplied)
// alpha, top row first. Recipes draw into it; the renderer uploads it.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);
    // Takes the bytes as they are (4 a pixel); where there are not as many,
    // the picture is clear.
    Bitmap(int width, int height, std::vector<std::uint8_t> bytes);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    // Row-major RGBA bytes, 4 per pixel.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 pixel);
    // Composites the colour over the pixel, its alpha scaled by coverage (0..1).
    void Blend(int x, int y, Color color, float coverage);
    // Composites another bitmap over this one with its top-left corner at (x, y).
    void Draw(const Bitmap& layer, int x, int y, float opacity = 1);
    // Multiplies every pixel's alpha by the mask's alpha at the same place.
    void MaskWith(const Bitmap& mask);

    // Half the size (rounded up), each pixel the alpha-weighted mean of a 2 x 2
    // block, so that edges keep their colour when pictures are drawn small.
    Bitmap Halved() const;
    // Gives fully transparent pixels the colour of their visible neighbours:
    // filtering between a visible and an invisible pixel then never pulls the
    // edge towards black.
    void BleedEdges();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
