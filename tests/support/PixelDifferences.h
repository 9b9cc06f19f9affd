#pragma once
// How two drawings of the same scene differ, for tests of the renderer's
// shortcuts: SDL's plain copy rounds its blending a little differently from
// its tinting copy and its fills, so a shortcut may land a few levels of 255
// away from the direct drawing, never more.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/pictures/Bitmap.h"

namespace crossbar::support {

constexpr int kRounding = 3;

// How many pixels of two drawings differ by more than rounding, and by how
// much at most; "" when none does.
inline std::string Differences(const engine::Bitmap& a, const engine::Bitmap& b,
                               int rounding = kRounding) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
    int pixels = 0, most = 0;
    for (std::size_t i = 0; i < a.Bytes().size(); i += 4) {
        int delta = 0;
        for (std::size_t k = 0; k < 4; ++k)
            delta = std::max(delta, std::abs(a.Bytes()[i + k] - b.Bytes()[i + k]));
        if (delta <= rounding) continue;
        ++pixels;
        most = std::max(most, delta);
    }
    return pixels == 0 ? "" : std::to_string(pixels) + " pixels, by up to " + std::to_string(most);
}

}  // namespace crossbar::support
