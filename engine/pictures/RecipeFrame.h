#pragma once
// Points in fractions of a recipe's bitmap, for the recipe families that
// place their shapes by proportion.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/pictures/PictureRecipes.h"

namespace engine {

struct Frame {
    float w, h;
    explicit Frame(const RecipeContext& c) : w(c.W()), h(c.H()) {}
    Vec2 P(float u, float v) const { return {u * w, v * h}; }
    float X(float u) const { return u * w; }
    float Y(float v) const { return v * h; }
    // A fraction of the shorter side.
    float M(float f) const { return f * std::min(w, h); }
};

}  // namespace engine
