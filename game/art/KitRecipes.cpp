// Shirts ("shirt-<kit>") and shorts ("shorts-<kit>"). A kit is a key of the
// crest table (the club's colours), or colour words and hex colours with an
// optional pattern word: "shirt-red-white-stripes"; any other name gets two
// colours and a pattern derived from a stable hash of the name.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/pictures/Palette.h"
#include "engine/pictures/PictureRecipes.h"
#include "game/art/ArtRecipes.h"
#include "game/art/RecipeShapes.h"

namespace crossbar::art {

using namespace engine;

namespace {

// Keeps the ASCII letters and digits and lowercases them, so "Stripes!" and "STRIPES" both compare
// equal to "stripes" in ParseKit.
std::string Normalised(std::string_view text) {
    std::string out;
    // Read as unsigned char because std::isalnum and std::tolower are undefined for negative
    // values, which UTF-8 bytes above 127 would give where char is signed.
    for (unsigned char ch : text)
        if (std::isalnum(ch)) out.push_back(static_cast<char>(std::tolower(ch)));
    return out;
}

// What Hashed derives from a name; ParseKit uses the secondary colour for both the trim and the
// pattern's detail.
struct Colours {
    Color primary, secondary;
    KitPattern pattern;
};

// Two colours that go together, and a pattern, from the name alone.
Colours Hashed(std::string_view name) {
    std::uint32_t h = StableHash(name);
    auto [primary, secondary] = HashedColours(h);
    // The order is part of each hashed kit's look: moving an entry changes the pattern of existing
    // names, and a new one also needs the 6 below raised.
    static constexpr KitPattern kPatterns[] = {KitPattern::Plain, KitPattern::Stripes,
                                               KitPattern::Hoops, KitPattern::Halves,
                                               KitPattern::Sash,  KitPattern::Band};
    // The top 11 bits of the same hash pick the pattern: if they hold 10, 10 % 6 = 4 gives Sash.
    return {primary, secondary, kPatterns[(h >> 21) % 6]};
}

// Crests have more patterns than kits, so Quarters falls back to Halves, Chevron to Band, and
// whatever has no counterpart to Plain.
KitPattern KitPatternOf(CrestPattern pattern) {
    switch (pattern) {
        case CrestPattern::Stripes:
            return KitPattern::Stripes;
        case CrestPattern::Hoops:
            return KitPattern::Hoops;
        case CrestPattern::Halves:
        case CrestPattern::Quarters:
            return KitPattern::Halves;
        case CrestPattern::Sash:
            return KitPattern::Sash;
        case CrestPattern::Band:
        case CrestPattern::Chevron:
            return KitPattern::Band;
        default:
            return KitPattern::Plain;
    }
}

// Tries three sources in order: the crest table, then the words of the name, then a hash of the
// whole name. For "red-white-stripes" the body is red, with white stripes and white trim.
KitStyle ParseKit(std::string_view kit) {
    // A club of the crest table wears its crest's colours.
    if (const CrestDesign* club = CrestTable::Shared().Find(kit))
        return {club->primary, club->secondary, KitPatternOf(club->pattern), club->secondary};
    std::vector<Color> colours;
    KitPattern pattern = KitPattern::Plain;
    // Tells a written "plain" from the default Plain, so that the word can still overrule a hashed
    // pattern.
    bool patterned = false;
    for (const std::string& word : NameWords(kit)) {
        static constexpr std::pair<const char*, KitPattern> kWords[] = {
            {"plain", KitPattern::Plain}, {"stripes", KitPattern::Stripes},
            {"hoops", KitPattern::Hoops}, {"halves", KitPattern::Halves},
            {"sash", KitPattern::Sash},   {"band", KitPattern::Band}};
        bool isPattern = false;
        for (auto& [name, kind] : kWords)
            if (Normalised(word) == name) {
                // If several pattern words are given, the last one wins.
                pattern = kind;
                patterned = isPattern = true;
            }
        Color colour;
        // A word that is neither a pattern nor a colour is skipped, so one known colour is enough
        // to avoid the hash.
        if (!isPattern && ParseColorWord(word, colour)) colours.push_back(colour);
    }
    if (colours.empty()) {
        Colours hashed = Hashed(kit);
        return {hashed.primary, hashed.secondary, patterned ? pattern : hashed.pattern,
                hashed.secondary};
    }
    Color body = colours[0];
    // The first two colours count and further ones are ignored; a lone colour gets a contrasting
    // trim.
    Color trim = colours.size() > 1 ? colours[1] : ContrastingInk(body);
    // A lone near-white body takes a light grey trim instead of the contrasting ink; a second
    // colour, if given, is kept.
    if (colours.size() == 1 && Luminance(body) > 0.9f) trim = Hex("#D5DAE1");
    return {body, trim, pattern, trim};
}

// DrawShirt works from the top left corner of its area, so the largest square that fits is centred
// here.
void Shirt(RecipeContext& c) {
    float s = std::min(c.W(), c.H());
    DrawShirt(c, {(c.W() - s) / 2, (c.H() - s) / 2, s, s}, ParseKit(c.argument));
}

void Shorts(RecipeContext& c) {
    DrawShorts(c, {0, 0, c.W(), c.H()}, ParseKit(c.argument));
}

void WhiteShirt(RecipeContext& c) {
    float s = std::min(c.W(), c.H());
    DrawShirt(c, {(c.W() - s) / 2, (c.H() - s) / 2, s, s}, {Color::White(), Hex("#D5DAE1")});
}

void WhiteShorts(RecipeContext& c) {
    DrawShorts(c, {0, 0, c.W(), c.H()}, {Color::White(), Hex("#D5DAE1")});
}

}  // namespace

// Lays the base over the whole outline, then paints the detail as simple shapes measured on `a`
// and clipped to the outline.
void FillPattern(RecipeContext& c, const Painter::Contour& outline, Rect a, KitPattern pattern,
                 Color base, Color detail) {
    c.paint.Fill(outline, base);
    // Returns before the clip is pushed, so push and pop stay paired; the cases below must break,
    // not return, for the same reason.
    if (pattern == KitPattern::Plain) return;
    Painter& p = c.paint;
    p.PushClip(outline);
    switch (pattern) {
        case KitPattern::Stripes:
            // Seven equal bands with the odd ones in the detail colour, so both edges keep the
            // base: at width 210 the stripes cover 30-60, 90-120 and 150-180.
            for (int i = 1; i < 7; i += 2)
                p.FillRect(a.x + a.width * i / 7, a.y, a.width / 7, a.height, detail);
            break;
        case KitPattern::Hoops:
            for (int i = 1; i < 7; i += 2)
                p.FillRect(a.x, a.y + a.height * i / 7, a.width, a.height / 7, detail);
            break;
        case KitPattern::Halves:
            p.FillRect(a.x + a.width / 2, a.y, a.width / 2, a.height, detail);
            break;
        case KitPattern::Sash:
            p.Fill({{a.x, a.y + a.height * 0.05f},
                    {a.x + a.width * 0.28f, a.y},
                    {a.x + a.width, a.y + a.height * 0.8f},
                    {a.x + a.width * 0.72f, a.y + a.height}},
                   detail);
            break;
        case KitPattern::Band:
            p.FillRect(a.x, a.y + a.height * 0.3f, a.width, a.height * 0.22f, detail);
            break;
        case KitPattern::Plain:
            break;
    }
    p.PopClip();
}

// Points are fractions of a square with side s, the shorter side of the area, so the shirt keeps
// its proportions. The layers go edge, pattern, shading, trim, each over the last.
void DrawShirt(RecipeContext& c, Rect a, const KitStyle& style) {
    float s = std::min(a.width, a.height);
    auto p = [&](float u, float v) { return Vec2{a.x + u * s, a.y + v * s}; };
    Painter::Contour shirt = {p(0.64f, 0.08f), p(0.82f, 0.14f), p(0.98f, 0.34f), p(0.86f, 0.46f),
                              p(0.76f, 0.38f), p(0.76f, 0.94f), p(0.24f, 0.94f), p(0.24f, 0.38f),
                              p(0.14f, 0.46f), p(0.02f, 0.34f), p(0.18f, 0.14f), p(0.36f, 0.08f)};
    // Closes the neckline from the left shoulder at 0.36 to the right one at 0.64, which is 0.5 ±
    // 0.14.
    Painter::AddArc(shirt, p(0.5f, 0.08f), 0.14f * s, 0.1f * s, 180, 0);
    if (Painter::SignedArea(shirt) < 0) shirt = Painter::Reversed(shirt);
    Color edge = WithAlpha(Darker(style.body, 0.5f), 0.5f);
    Painter::Contour closed = shirt;
    // The first point is repeated so that the stroke also covers the closing side.
    closed.push_back(shirt.front());
    // Stroked before the fill, which then covers the inner part of the line and leaves a thin
    // outer rim.
    c.paint.Polyline(closed, 0.025f * s, edge);
    // The pattern gets the s by s square, not the full area, so stripes and halves stay centred on
    // the shirt.
    FillPattern(c, shirt, {a.x, a.y, s, s}, style.pattern, style.body, style.detail);
    c.paint.Fill(shirt, Paint::Vertical({1, 1, 1, 0.12f}, {0, 0, 0, 0.1f}, a.y, a.y + s));
    c.paint.Line(p(0.03f, 0.35f), p(0.14f, 0.45f), 0.05f * s, style.trim);
    c.paint.Line(p(0.86f, 0.45f), p(0.97f, 0.35f), 0.05f * s, style.trim);
    Painter::Contour collar;
    // The same centre and radii as the neckline above; change both together or the collar leaves
    // the edge.
    Painter::AddArc(collar, p(0.5f, 0.08f), 0.14f * s, 0.1f * s, 0, 180);
    c.paint.Polyline(collar, 0.045f * s, style.trim);
}

// Width and height scale separately here, unlike in DrawShirt, so the shorts stretch to fill their
// area.
void DrawShorts(RecipeContext& c, Rect a, const KitStyle& style) {
    auto p = [&](float u, float v) { return Vec2{a.x + u * a.width, a.y + v * a.height}; };
    Painter::Contour shorts = {p(0.12f, 0.06f), p(0.88f, 0.06f), p(0.96f, 0.9f), p(0.56f, 0.94f),
                               p(0.5f, 0.46f),  p(0.44f, 0.94f), p(0.04f, 0.9f)};
    if (Painter::SignedArea(shorts) < 0) shorts = Painter::Reversed(shorts);
    Color edge = WithAlpha(Darker(style.body, 0.5f), 0.5f);
    Painter::Contour closed = shorts;
    closed.push_back(shorts.front());
    c.paint.Polyline(closed, 0.02f * a.width, edge);
    // Only Halves carries over from the shirt; with other patterns the shorts are plain and the
    // second colour shows through the trim alone.
    FillPattern(c, shorts, a,
                style.pattern == KitPattern::Halves ? KitPattern::Halves : KitPattern::Plain,
                style.body, style.detail);
    c.paint.Fill(shorts, Paint::Vertical({1, 1, 1, 0.1f}, {0, 0, 0, 0.1f}, a.y, a.y + a.height));
    // The waistband spans 0.12 to 0.88 of the width, matching the outline's top corners.
    c.paint.FillRect(p(0.12f, 0).x, p(0, 0.06f).y, a.width * 0.76f, a.height * 0.1f, style.trim);
    c.paint.Line(p(0.1f, 0.2f), p(0.05f, 0.86f), 0.04f * a.width, style.trim);
    c.paint.Line(p(0.9f, 0.2f), p(0.95f, 0.86f), 0.04f * a.width, style.trim);
}

void AddKitRecipes() {
    // The text after the dash reaches ParseKit as the argument; the bare keys below draw fixed
    // white kits and read none.
    PictureRecipes::Add({"shirt-", true, 256, 256, 0, Shirt});
    PictureRecipes::Add({"shorts-", true, 256, 200, 0, Shorts});
    PictureRecipes::Add({"shirt", false, 256, 256, 0, WhiteShirt});
    PictureRecipes::Add({"shorts", false, 256, 200, 0, WhiteShorts});
}

}  // namespace crossbar::art
