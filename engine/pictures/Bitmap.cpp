/*
 * Keeps RGBA pixels in one byte vector and composites them on the CPU. Alpha is straight, so Blend
 * and Halved weight each colour by its alpha and divide the total weight out again. Draw sends a
 * layer's pixels through Blend one at a time, and coordinates outside the picture read as clear or
 * are skipped, so layers and masks need not fit exactly.
 */
#include "engine/pictures/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Negative sizes become 0. The byte count uses the clamped members, which works because they are
// declared before bytes_ and so are initialised first.
Bitmap::Bitmap(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      bytes_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

Bitmap::Bitmap(int width, int height, std::vector<std::uint8_t> bytes)
    : width_(std::max(0, width)), height_(std::max(0, height)), bytes_(std::move(bytes)) {
    const std::size_t size = static_cast<std::size_t>(width_) * height_ * 4;
    // At, Set and Blend check only coordinates against width and height, so the vector must hold
    // exactly four bytes for each pixel.
    if (bytes_.size() != size) bytes_.assign(size, 0);
}

Rgba8 Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, Rgba8 pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

void Bitmap::Blend(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    float da = p[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    float keep = da * (1 - sa);
    // Source-over for straight alpha; oa is above 0 because sa is. Half-opaque white over opaque
    // black has sa 0.5, keep 0.5 and oa 1, giving 0.5, stored as 128. Over a clear pixel keep is
    // 0, so its hidden colour has no effect.
    auto mix = [&](float src, std::uint8_t dst) { return (src * sa + dst / 255.0f * keep) / oa; };
    p[0] = ToByte(mix(color.r, p[0]));
    p[1] = ToByte(mix(color.g, p[1]));
    p[2] = ToByte(mix(color.b, p[2]));
    p[3] = ToByte(oa);
}

void Bitmap::Draw(const Bitmap& layer, int x, int y, float opacity) {
    for (int ly = 0; ly < layer.height_; ++ly) {
        int ty = y + ly;
        if (ty < 0 || ty >= height_) continue;
        for (int lx = 0; lx < layer.width_; ++lx) {
            Rgba8 s = layer.At(lx, ly);
            if (s.a == 0) continue;
            // Columns outside the picture are left for Blend to reject.
            Blend(x + lx, ty, {s.r / 255.0f, s.g / 255.0f, s.b / 255.0f, s.a / 255.0f}, opacity);
        }
    }
}

void Bitmap::MaskWith(const Bitmap& mask) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            std::uint8_t& a = bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3];
            // Adding 127 rounds to nearest: 50 by 50 gives 2627 / 255 = 10, not 9. Beyond a
            // smaller mask At returns alpha 0, which clears the pixel.
            a = static_cast<std::uint8_t>((a * mask.At(x, y).a + 127) / 255);
        }
}

Bitmap Bitmap::Halved() const {
    Bitmap out((width_ + 1) / 2, (height_ + 1) / 2);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = 2 * x + dx, sy = 2 * y + dy;
                    // With an odd size the last block is cut short; n counts only real pixels, so
                    // the edge does not fade.
                    if (sx >= width_ || sy >= height_) continue;
                    Rgba8 p = At(sx, sy);
                    ++n;
                    a += p.a;
                    // One opaque red pixel among three clear ones sums to r 65025 and a 255,
                    // giving red 255 and alpha 64.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                }
            // A wholly clear block stays clear black, and the division by a is avoided.
            if (a <= 0) continue;
            out.Set(x, y,
                    {static_cast<std::uint8_t>(std::lround(r / a)),
                     static_cast<std::uint8_t>(std::lround(g / a)),
                     static_cast<std::uint8_t>(std::lround(b / a)),
                     static_cast<std::uint8_t>(std::lround(a / n))});
        }
    return out;
}

void Bitmap::BleedEdges() {
    // An opaque picture (the ground, the size of the screen) has nothing to
    // bleed into: no copy, no walk over its neighbours.
    bool anyClear = false;
    for (std::size_t i = 3; i < bytes_.size() && !anyClear; i += 4)
        anyClear = bytes_[i] == 0;
    if (!anyClear) return;
    std::vector<std::uint8_t> source = bytes_;
    auto src = [&](int x, int y) {
        return &source[(static_cast<std::size_t>(y) * width_ + x) * 4];
    };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (src(x, y)[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    const std::uint8_t* q = src(nx, ny);
                    if (q[3] == 0) continue;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            if (n == 0) continue;
            // Alpha stays 0 and clear pixels never count as neighbours, so colour spreads one
            // pixel only.
            std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            p[0] = static_cast<std::uint8_t>(r / n);
            p[1] = static_cast<std::uint8_t>(g / n);
            p[2] = static_cast<std::uint8_t>(b / n);
        }
}

}  // namespace engine
