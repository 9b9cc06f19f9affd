#pragma once
// Pictures drawn in code, chosen by name: an exact name ("ui-star",
// "4fotos") or a prefix whose rest is the recipe's argument ("crest-" +
// "arsenal", "flag-" + "es"). A recipe draws into a bitmap with the painter,
// and may ask for texts written on it (the renderer owns the fonts, so the
// words are laid over the bitmap when the picture is first drawn). Adding a
// recipe is one drawing function and one Add call.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/pictures/Bitmap.h"
#include "engine/pictures/Painter.h"

namespace engine {

// A text to write on a drawn picture, centred in its box and shrunk to fit.
struct TextMark {
    std::string text;
    Rect box;  // bitmap pixels, y down
    Color color = Color::White();
    bool bold = true;
    // A soft dark copy under the text for legibility; none when clear.
    Color shadow = Color::Clear();
    // A mark the picture reads without (a crest's initials and year): left
    // out where it would be drawn shorter than MinLegibleMarkPixels().
    bool optional = false;
};

// The smallest text a phone shows legibly: 32 canvas units, 12 pixels on a
// phone that shows the 1080-unit canvas 400 pixels wide. Judged in canvas
// units, so that a screen of many pixels to the unit (a phone's browser draws
// 2 or 3 to each of its CSS pixels) leaves out the same marks as any other.
inline constexpr float kMinLegibleMarkUnits = 32;
// The target's pixels per canvas unit as the canvas is drawn now: the
// renderer sets it for each drawing (400 / 1080 until then).
void SetMarkPixelsPerUnit(float pixelsPerUnit);
// The height in pixels below which an optional mark is left out.
int MinLegibleMarkPixels();

// What a recipe is given and fills.
struct RecipeContext {
    std::string_view name;      // the whole picture name
    std::string_view argument;  // the name after the recipe's prefix
    // The picture is drawn only through `paint`, in pixels of its bitmap.
    Painter& paint;
    std::vector<TextMark>& texts;
    // Bitmap pixels per layout unit of the natural size.
    float scale = 1;

    float W() const { return static_cast<float>(paint.Width()); }
    float H() const { return static_cast<float>(paint.Height()); }
};

struct Recipe {
    std::string key;
    bool prefix = false;
    // Natural size in layout units.
    int width = 256;
    int height = 256;
    // Width kept unstretched at each edge when the picture is drawn larger
    // (rounded panels and buttons), in layout units; 0 stretches it all.
    int border = 0;
    std::function<void(RecipeContext&)> draw;
};

// The drawn picture: pixels, plus the texts still to be written on them.
struct RecipeImage {
    Bitmap bitmap;
    std::vector<TextMark> texts;
};

class PictureRecipes {
public:
    // Adds a recipe, replacing one with the same key and kind.
    static void Add(Recipe recipe);
    // The recipe for that name (an exact key first, else the longest prefix
    // that leaves a non-empty argument), or null; `argument` gets the rest.
    static const Recipe* Find(std::string_view name, std::string_view* argument = nullptr);
    // Draws the named picture at `scale` bitmap pixels per layout unit.
    // False when no recipe has that name.
    static bool Draw(std::string_view name, float scale, RecipeImage& out);
    // Every key, prefixes ending in '-' as written ("crest-"), sorted.
    static std::vector<std::string> Keys();
    // For a prefix whose pictures' widths follow their argument (a name card
    // as long as its name): the rule that gives the natural width.
    static void SetWidthRule(const std::string& prefix,
                             std::function<int(std::string_view argument)> rule);
    // The natural width of the recipe's picture for that argument.
    static int NaturalWidth(const Recipe& recipe, std::string_view argument);
};

// The words of a picture name's argument, split at "-", "_", " " and "."
// ("manchester-united" gives manchester, united).
std::vector<std::string> NameWords(std::string_view argument);

// The interface pieces, the engine's own recipes; a game adds its own
// families with Add.
void AddInterfaceRecipes();

// A football, white with black patches, centred at `centre` (bitmap pixels).
void DrawBall(RecipeContext& c, Vec2 centre, float radius);

}  // namespace engine
