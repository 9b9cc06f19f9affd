#pragma once
// Drawing pieces shared by several recipe families (kits appear on their own
// and inside the national-kit picture; crests inside the kinds' pictures).
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/pictures/PictureRecipes.h"
#include "game/art/CrestTable.h"

namespace crossbar::art {

enum class KitPattern { Plain, Stripes, Hoops, Halves, Sash, Band };

struct KitStyle {
    engine::Color body;
    engine::Color trim;
    KitPattern pattern = KitPattern::Plain;
    // The second colour of a pattern (stripes, hoops, ...).
    engine::Color detail = engine::Color::White();
};

// A shirt or a pair of shorts drawn inside `area` (bitmap pixels, y down).
void DrawShirt(engine::RecipeContext& c, engine::Rect area, const KitStyle& style);
void DrawShorts(engine::RecipeContext& c, engine::Rect area, const KitStyle& style);

// Fills the contour with a pattern of two colours, cut to the contour.
void FillPattern(engine::RecipeContext& c, const engine::Painter::Contour& outline,
                 engine::Rect area, KitPattern pattern, engine::Color base, engine::Color detail);

// The design of a crest key: the table's entry, or one derived from a stable
// hash of the key (the same on every run), with initials from its words.
CrestDesign CrestDesignFor(std::string_view key);
// Draws a crest inside `area` (texts included, added to c.texts).
void DrawCrest(engine::RecipeContext& c, engine::Rect area, const CrestDesign& design,
               bool national);

}  // namespace crossbar::art
