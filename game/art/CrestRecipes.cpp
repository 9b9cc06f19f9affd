// Club and national-team crests ("crest-<key>"), drawn from the crest table:
// a shaped field with a rim, a pattern in the second colour, an emblem, the
// initials on a ribbon, the year written small and stars above. A key the
// table does not know gets a design derived from a stable hash of the key,
// and a warning once. National teams ("nt-<country>") wear a federation
// badge: a gold double rim, a laurel and a straight gold band.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/pictures/Palette.h"
#include "engine/pictures/PictureRecipes.h"
#include "game/art/ArtRecipes.h"
#include "game/art/RecipeShapes.h"

namespace crossbar::art {

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Contour = Painter::Contour;
using Contours = std::vector<Contour>;

// The three golds are shared by the laurel, a national badge's rim and band, and the stars, so
// changing one recolours several of these together.
const Color kGold = Hex("#E2B33C");
const Color kGoldDark = Hex("#9A7414");
const Color kGoldLight = Hex("#FFE9A3");

// ---- names -----------------------------------------------------------------

// The first code points of a UTF-8 word, upper-cased when they are ASCII or
// Latin-1 letters.
std::string FirstLetters(const std::string& word, std::size_t count) {
    std::string out;
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < word.size(); ++n) {
        std::size_t len = 1;
        unsigned char lead = static_cast<unsigned char>(word[i]);
        // The lead byte tells how many bytes the character takes: 0x41 gives 1, 0xC3 gives 2, 0xE2
        // gives 3. A stray continuation byte (0x80 to 0xBF) falls through as one byte, so
        // malformed text still moves the loop forward.
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        // substr stops at the end of the word, so a sequence cut short gives fewer bytes than its
        // lead byte promised. The sizes tested below are therefore those of the bytes really
        // present, not of len.
        std::string cp = word.substr(i, len);
        if (cp.size() == 1) {
            cp[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cp[0])));
        } else if (cp.size() == 2 && static_cast<unsigned char>(cp[0]) == 0xC3) {
            // Latin-1 small letters (à to þ, but not ÷) are their capitals plus 0x20.
            unsigned char low = static_cast<unsigned char>(cp[1]);
            // For example "ü" is 0xC3 0xBC and becomes 0xC3 0x9C, "Ü". The range ends at 0xBE
            // because 0xBF is "ÿ", whose capital lies outside Latin-1 and cannot be reached by
            // taking away 0x20.
            if (low >= 0xA0 && low <= 0xBE && low != 0xB7) cp[1] = static_cast<char>(low - 0x20);
        }
        out += cp;
        // Stepping by len may pass the end of a word with a cut sequence; the loop's own test on i
        // then ends it.
        i += len;
    }
    return out;
}

// Makes initials from the key's words when the table has none to offer. One word gives its first
// three characters; two or more give one character from each of the first three words, and later
// words are dropped. A key with no words left gives "?", so an unknown crest has something on its
// ribbon.
std::string DerivedInitials(std::string_view key) {
    std::vector<std::string> words = NameWords(key);
    // The national prefix goes before the words are counted. The words "nt" and "spain" thus count
    // as one word and give "SPA"; left in place they would give "NS".
    if (!words.empty() && words[0] == "nt") words.erase(words.begin());
    if (words.empty()) return "?";
    if (words.size() == 1) return FirstLetters(words[0], 3);
    std::string out;
    for (std::size_t i = 0; i < words.size() && i < 3; ++i)
        out += FirstLetters(words[i], 1);
    return out;
}

// A warning the first time each unknown key is drawn, and only once a table
// has been loaded (tests and tools that draw without one stay quiet).
void WarnUnknown(std::string_view key) {
    // The mutex guards the set below, which lives as long as the process and is not emptied, so a
    // key warns once per run even when crests are drawn from several threads.
    static std::mutex mutex;
    // The transparent comparison lets count() look up a string_view without building a
    // std::string; one is built when a new key is stored.
    static std::set<std::string, std::less<>> warned;
    // Leaving before the key is recorded matters: a key drawn while no table was loaded can still
    // warn when it is drawn again after loading.
    if (!CrestTable::Shared().Loaded()) return;
    std::lock_guard lock(mutex);
    if (warned.count(key)) return;
    warned.emplace(key);
    Log::Warning("Crest \"" + std::string(key) +
                 "\" is not in the crest table: drawn from its name");
}

// ---- shapes ----------------------------------------------------------------

Contour ShapeContour(CrestShape shape, Rect r) {
    // Maps fractions of the box to picture coordinates, with y running down. Values outside 0 to 1
    // are allowed and are used for control points, which pull a curve without lying on it.
    auto p = [&](float u, float v) { return Vec2{r.x + u * r.width, r.y + v * r.height}; };
    Contour c;
    switch (shape) {
        case CrestShape::Shield:
            c = {p(0, 0.07f)};
            // The control point sits above the box, but the curve does not: halfway along, its
            // height is 0.25 * 0.07 + 0.5 * -0.05 + 0.25 * 0.07 = 0.01, just inside the top edge.
            Painter::AddQuad(c, {}, p(0.5f, -0.05f), p(1, 0.07f));
            c.push_back(p(1, 0.5f));
            Painter::AddQuad(c, {}, p(1, 0.84f), p(0.5f, 1));
            Painter::AddQuad(c, {}, p(0, 0.84f), p(0, 0.5f));
            break;
        case CrestShape::Heater:
            c = {p(0, 0), p(1, 0), p(1, 0.38f)};
            Painter::AddQuad(c, {}, p(0.98f, 0.78f), p(0.5f, 1));
            Painter::AddQuad(c, {}, p(0.02f, 0.78f), p(0, 0.38f));
            break;
        case CrestShape::Round: {
            // The radius comes from the shorter side, so the shape stays a true circle in an
            // oblong box and leaves the rest of the longer side empty.
            float s = std::min(r.width, r.height) / 2;
            return Painter::Ellipse(r.Center(), s, s);
        }
        case CrestShape::Oval:
            return Painter::Ellipse(r.Center(), r.width * 0.41f, r.height / 2);
        case CrestShape::Diamond:
            c = {p(0.5f, 0), p(1, 0.5f), p(0.5f, 1), p(0, 0.5f)};
            break;
        case CrestShape::Hexagon: {
            // Dividing the height by 1.08 here undoes the factor in the radius below, so the
            // radius is at most half the height. In a box of 1 by 1, s is 0.463 and the radius
            // 0.5.
            float s = std::min(r.width, r.height / 1.08f) / 2;
            Contour hex = Painter::Polygon(r.Center(), s * 1.08f, 6);
            return hex;
        }
        case CrestShape::Square:
            return Painter::RoundedRect(r.x + r.width * 0.04f, r.y + r.height * 0.04f,
                                        r.width * 0.92f, r.height * 0.92f,
                                        std::min(r.width, r.height) * 0.14f);
        case CrestShape::Pennant:
            c = {p(0, 0), p(1, 0), p(1, 0.22f)};
            Painter::AddQuad(c, {}, p(0.9f, 0.7f), p(0.5f, 1));
            Painter::AddQuad(c, {}, p(0.1f, 0.7f), p(0, 0.22f));
            break;
    }
    // Point lists built by hand above may run either way round; here they are all given a positive
    // area. The round, oval, hexagon and square cases have already returned with the contour as
    // Painter made it.
    if (Painter::SignedArea(c) < 0) c = Painter::Reversed(c);
    return c;
}

// Shrinks a box by the same amount on all four sides. A negative amount grows it, which DrawCrest
// uses for the dark line around a national field. Nothing stops the width or height from going
// below zero, so keep the amount under half the shorter side.
Rect Inset(Rect r, float by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

// ---- patterns --------------------------------------------------------------

void FillCrestPattern(Painter& p, Rect a, CrestPattern pattern, Color base, Color detail) {
    // The base and most of the pattern pieces run past the box on purpose, so that no gap shows
    // along a curved edge. The caller must have pushed the field's outline as the clip first;
    // without it the colours would spill over the rim.
    p.FillRect(a.x - 1, a.y - 1, a.width + 2, a.height + 2, base);
    auto rect = [&](float u, float v, float du, float dv) {
        p.FillRect(a.x + u * a.width, a.y + v * a.height, du * a.width, dv * a.height, detail);
    };
    auto pt = [&](float u, float v) { return Vec2{a.x + u * a.width, a.y + v * a.height}; };
    switch (pattern) {
        case CrestPattern::Plain:
            break;
        case CrestPattern::Stripes:
            // Seven equal bands, of which numbers 1, 3 and 5 take the second colour. The first and
            // last keep the base, so the pattern is symmetrical: four bands of the first colour
            // and three of the second. Hoops do the same downwards.
            for (int i = 1; i < 7; i += 2)
                rect(i / 7.0f, -0.1f, 1 / 7.0f, 1.2f);
            break;
        case CrestPattern::Hoops:
            for (int i = 1; i < 7; i += 2)
                rect(-0.1f, i / 7.0f, 1.2f, 1 / 7.0f);
            break;
        case CrestPattern::Halves:
            rect(0.5f, -0.1f, 0.6f, 1.2f);
            break;
        case CrestPattern::Quarters:
            // The top right and bottom left quarters take the second colour. Each piece starts or
            // ends exactly on the middle lines and overshoots at the outer edges, where the clip
            // trims it.
            rect(0.5f, -0.1f, 0.6f, 0.6f);
            rect(-0.1f, 0.5f, 0.6f, 0.6f);
            break;
        case CrestPattern::Sash:
            p.Fill({pt(-0.1f, 0.12f), pt(0.18f, -0.1f), pt(1.1f, 0.86f), pt(0.82f, 1.1f)}, detail);
            break;
        case CrestPattern::Chevron:
            p.Fill({pt(-0.1f, 0.3f), pt(0.5f, 0.72f), pt(1.1f, 0.3f), pt(1.1f, 0.52f),
                    pt(0.5f, 0.94f), pt(-0.1f, 0.52f)},
                   detail);
            break;
        case CrestPattern::Band:
            rect(-0.1f, 0.3f, 1.2f, 0.2f);
            break;
        case CrestPattern::Cross:
            rect(0.41f, -0.1f, 0.18f, 1.2f);
            rect(-0.1f, 0.33f, 1.2f, 0.16f);
            break;
        case CrestPattern::Border:
            // Drawn by the caller along the field's own outline.
            break;
        case CrestPattern::Checks:
            // An odd sum of row and column takes the second colour, which leaves the top left
            // square in the base colour and paints 18 of the 36. The extra 0.002 of width makes a
            // square lap slightly over the one to its right.
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 6; ++col)
                    if ((row + col) % 2) rect(col / 6.0f, row / 6.0f, 1 / 6.0f + 0.002f, 1 / 6.0f);
            break;
    }
}

// ---- emblems ---------------------------------------------------------------
// Each emblem is drawn in a unit box (y down) as a body, filled in the ink
// colour over a halo of the outline colour, and details filled in the
// outline colour on top.

struct EmblemShape {
    // An emblem needs something here to be drawn at all: DrawEmblem returns at once when the body
    // is empty, whatever the other layers hold. The contours of one layer are filled in a single
    // call, so their order within the layer does not matter.
    Contours body;
    Contours detail;
    // Ink again over the details, and details over that (a face on a mane).
    Contours top;
    Contours topDetail;
};

// A straight stroke from a to b as a rectangle, with square ends exactly at the two points. From
// (0.5, 0.2) to (0.5, 0.8) with width 0.1, the offset n is (-0.05, 0) and the corners lie at x
// 0.45 and 0.55.
Contour Bar(Vec2 a, Vec2 b, float width) {
    Vec2 d = b - a;
    float len = std::sqrt(d.SqrMagnitude());
    // Two equal points have no direction and would divide by zero below, so they give an empty
    // contour instead.
    if (len <= 0) return {};
    Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    Contour c = {a + n, b + n, b - n, a - n};
    if (Painter::SignedArea(c) < 0) c = Painter::Reversed(c);
    return c;
}

Contour Circle(Vec2 o, float r) {
    return Painter::Ellipse(o, r, r);
}

// A ring as one contour and its hole wound the other way.
void AddRing(Contours& out, Vec2 o, float outer, float inner) {
    // Both contours must end up in the same Fill call, where the opposite windings leave the
    // middle open. Filled one after the other, the inner circle would be painted as a disc of its
    // own.
    out.push_back(Circle(o, outer));
    out.push_back(Painter::Reversed(Circle(o, inner)));
}

// A thick arc as one closed band.
Contour ArcBand(Vec2 o, float r, float width, float a0, float a1) {
    // The outer edge runs from a0 to a1 and the inner edge is appended backwards, so the outline
    // goes out and comes back without crossing itself. The angles are in degrees, as in the
    // anchor's 20 to 160, while the angles handed to cos, sin and Turned in this file are in
    // radians.
    Contour c;
    Painter::AddArc(c, o, r + width / 2, r + width / 2, a0, a1);
    Contour inner;
    Painter::AddArc(inner, o, r - width / 2, r - width / 2, a0, a1);
    c.insert(c.end(), inner.rbegin(), inner.rend());
    if (Painter::SignedArea(c) < 0) c = Painter::Reversed(c);
    return c;
}

// Gives a contour the positive winding. The parts of an emblem overlap and are filled together, so
// two parts wound opposite ways could cut a hole where they cross; AddRing does that deliberately,
// and other hand-built parts should pass through here.
Contour Ordered(Contour c) {
    if (Painter::SignedArea(c) < 0) c = Painter::Reversed(c);
    return c;
}

// Builds an emblem's contours in fractions of a box and paints nothing; DrawEmblem scales and
// colours them. New parts should keep roughly within 0 to 1, because no clip holds them in the
// emblem's box. One case calls this function again to reuse another emblem's shape.
EmblemShape Emblem(CrestEmblem emblem) {
    EmblemShape e;
    auto& b = e.body;
    auto& d = e.detail;
    switch (emblem) {
        case CrestEmblem::None:
            break;
        case CrestEmblem::Ball: {
            b.push_back(Circle({0.5f, 0.5f}, 0.44f));
            d.push_back(Painter::Polygon({0.5f, 0.5f}, 0.15f, 5));
            for (int i = 0; i < 5; ++i) {
                // The angle starts at -90 degrees, which is straight up because y runs down, and
                // advances by 72 degrees. The same start is used for the flower's petals and for
                // the small ball under the cockerel.
                float a = -kPi / 2 + 2 * kPi * i / 5;
                Vec2 from{0.5f + 0.15f * std::cos(a), 0.5f + 0.15f * std::sin(a)};
                Vec2 to{0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)};
                d.push_back(Bar(from, to, 0.04f));
                // The outer patches sit halfway between two seams, 36 degrees on, and are turned
                // by their own angle so that all five face the centre alike.
                float m = a + kPi / 5;
                Contour patch = Painter::Polygon(
                    {0.5f + 0.4f * std::cos(m), 0.5f + 0.4f * std::sin(m)}, 0.1f, 5, m + kPi / 2);
                d.push_back(patch);
            }
            break;
        }
        case CrestEmblem::Star:
            // The centre is a little below the middle because a star with its point up reaches
            // less far down than up. It spans from 0.54 - 0.48 = 0.06 to about 0.54 + 0.48 *
            // cos(36°) = 0.93, which looks centred in the box.
            b.push_back(Painter::Star({0.5f, 0.54f}, 0.48f, 0.2f, 5));
            break;
        case CrestEmblem::Crown:
            b.push_back(Ordered({{0.1f, 0.74f},
                                 {0.08f, 0.3f},
                                 {0.3f, 0.5f},
                                 {0.5f, 0.2f},
                                 {0.7f, 0.5f},
                                 {0.92f, 0.3f},
                                 {0.9f, 0.74f}}));
            b.push_back(Painter::RoundedRect(0.1f, 0.72f, 0.8f, 0.14f, 0.03f));
            b.push_back(Circle({0.08f, 0.27f}, 0.06f));
            b.push_back(Circle({0.5f, 0.17f}, 0.06f));
            b.push_back(Circle({0.92f, 0.27f}, 0.06f));
            for (float x : {0.3f, 0.5f, 0.7f})
                d.push_back(Circle({x, 0.79f}, 0.035f));
            break;
        case CrestEmblem::Castle:
            b.push_back(Painter::Rect(0.12f, 0.45f, 0.76f, 0.45f));
            // The battlements reach down to 0.36 + 0.12 = 0.48, past the top of the wall at 0.45.
            // The overlap joins them into one silhouette when the body is filled.
            for (float x : {0.12f, 0.3f, 0.58f, 0.76f})
                b.push_back(Painter::Rect(x, 0.36f, 0.12f, 0.12f));
            b.push_back(Painter::Rect(0.37f, 0.22f, 0.26f, 0.3f));
            for (float x : {0.37f, 0.46f, 0.55f})
                b.push_back(Painter::Rect(x, 0.13f, 0.08f, 0.1f));
            {
                Contour door = Painter::Rect(0.42f, 0.7f, 0.16f, 0.2f);
                d.push_back(door);
                // The circle's radius is half the door's width of 0.16 and its centre lies on the
                // door's top edge, so together they make a round-arched doorway. Changing the
                // width means changing the radius too.
                d.push_back(Circle({0.5f, 0.7f}, 0.08f));
                d.push_back(Painter::Rect(0.47f, 0.3f, 0.06f, 0.1f));
            }
            break;
        case CrestEmblem::Anchor:
            AddRing(b, {0.5f, 0.15f}, 0.09f, 0.045f);
            b.push_back(Bar({0.5f, 0.22f}, {0.5f, 0.86f}, 0.09f));
            b.push_back(Bar({0.3f, 0.33f}, {0.7f, 0.33f}, 0.08f));
            b.push_back(ArcBand({0.5f, 0.52f}, 0.34f, 0.08f, 20, 160));
            b.push_back(Ordered({{0.86f, 0.5f}, {0.92f, 0.72f}, {0.74f, 0.66f}}));
            b.push_back(Ordered({{0.14f, 0.5f}, {0.08f, 0.72f}, {0.26f, 0.66f}}));
            break;
        case CrestEmblem::Tower:
            b.push_back(Ordered({{0.34f, 0.28f}, {0.66f, 0.28f}, {0.7f, 0.92f}, {0.3f, 0.92f}}));
            b.push_back(Painter::Rect(0.28f, 0.2f, 0.44f, 0.1f));
            for (float x : {0.28f, 0.45f, 0.62f})
                b.push_back(Painter::Rect(x, 0.08f, 0.1f, 0.13f));
            d.push_back(Painter::RoundedRect(0.45f, 0.38f, 0.1f, 0.16f, 0.05f));
            d.push_back(Painter::RoundedRect(0.43f, 0.7f, 0.14f, 0.22f, 0.07f));
            break;
        case CrestEmblem::Wheel:
            AddRing(b, {0.5f, 0.5f}, 0.45f, 0.34f);
            b.push_back(Circle({0.5f, 0.5f}, 0.11f));
            for (int i = 0; i < 8; ++i) {
                // The eight spokes stand 45 degrees apart. They start at the centre under the hub
                // and end at 0.38, inside the rim that runs from 0.34 to 0.45, so no gap is left
                // at either end.
                float a = 2 * kPi * i / 8;
                b.push_back(Bar({0.5f, 0.5f},
                                {0.5f + 0.38f * std::cos(a), 0.5f + 0.38f * std::sin(a)}, 0.06f));
            }
            d.push_back(Circle({0.5f, 0.5f}, 0.04f));
            break;
        case CrestEmblem::Sun:
            b.push_back(Painter::Star({0.5f, 0.5f}, 0.48f, 0.3f, 12));
            // Together with the circle of 0.25 on the next line this leaves a thin ring in the
            // outline colour, 0.03 wide, which parts the sun's disc from its rays. It is the same
            // opposite winding that AddRing uses.
            d.push_back(Painter::Reversed(Circle({0.5f, 0.5f}, 0.22f)));
            d.push_back(Circle({0.5f, 0.5f}, 0.25f));
            b.push_back(Circle({0.5f, 0.5f}, 0.2f));
            break;
        case CrestEmblem::Cross:
            b.push_back(Ordered({{0.38f, 0.06f},
                                 {0.62f, 0.06f},
                                 {0.56f, 0.4f},
                                 {0.9f, 0.34f},
                                 {0.9f, 0.58f},
                                 {0.56f, 0.52f},
                                 {0.62f, 0.94f},
                                 {0.38f, 0.94f},
                                 {0.44f, 0.52f},
                                 {0.1f, 0.58f},
                                 {0.1f, 0.34f},
                                 {0.44f, 0.4f}}));
            break;
        case CrestEmblem::Trefoil:
            b.push_back(Circle({0.5f, 0.28f}, 0.19f));
            b.push_back(Circle({0.29f, 0.56f}, 0.19f));
            b.push_back(Circle({0.71f, 0.56f}, 0.19f));
            b.push_back(Circle({0.5f, 0.5f}, 0.14f));
            b.push_back(Bar({0.5f, 0.6f}, {0.58f, 0.94f}, 0.08f));
            break;
        case CrestEmblem::Bolt:
            b.push_back(Ordered({{0.6f, 0.04f},
                                 {0.2f, 0.56f},
                                 {0.46f, 0.56f},
                                 {0.36f, 0.96f},
                                 {0.8f, 0.4f},
                                 {0.54f, 0.4f},
                                 {0.68f, 0.04f}}));
            break;
        case CrestEmblem::Waves:
            for (int row = 0; row < 3; ++row) {
                // The rows lie at 0.28, 0.50 and 0.72 and share one wave, so they run parallel. A
                // band is 0.1 thick and the rows are 0.22 apart, which leaves 0.12 between them at
                // any x.
                float y = 0.28f + row * 0.22f;
                Contour top, bottom;
                for (int i = 0; i <= 24; ++i) {
                    float x = 0.06f + 0.88f * i / 24;
                    float wave = 0.06f * std::sin((x - 0.06f) * 2 * kPi * 1.5f);
                    top.push_back({x, y + wave - 0.05f});
                    bottom.push_back({x, y + wave + 0.05f});
                }
                // The lower edge is added from right to left to close the band without a crossing,
                // as in ArcBand.
                top.insert(top.end(), bottom.rbegin(), bottom.rend());
                b.push_back(Ordered(top));
            }
            break;
        case CrestEmblem::Mountain:
            b.push_back(Ordered(
                {{0.04f, 0.86f}, {0.38f, 0.22f}, {0.54f, 0.5f}, {0.68f, 0.34f}, {0.96f, 0.86f}}));
            // The snow cap shares the peak at (0.38, 0.22), and its lower corners lie on the two
            // slopes: at x 0.3 the left slope has y 0.37. Moving the peak or the foot of the
            // mountain means moving these points too.
            d.push_back(Ordered({{0.3f, 0.37f},
                                 {0.38f, 0.22f},
                                 {0.46f, 0.37f},
                                 {0.41f, 0.34f},
                                 {0.38f, 0.4f},
                                 {0.34f, 0.34f}}));
            break;
        case CrestEmblem::Leaf: {
            Contour leaf = {{0.18f, 0.84f}};
            Painter::AddQuad(leaf, {}, {0.08f, 0.2f}, {0.86f, 0.12f});
            Painter::AddQuad(leaf, {}, {0.92f, 0.84f}, {0.18f, 0.84f});
            b.push_back(Ordered(leaf));
            b.push_back(Bar({0.2f, 0.82f}, {0.08f, 0.94f}, 0.06f));
            d.push_back(Bar({0.22f, 0.8f}, {0.72f, 0.28f}, 0.035f));
            d.push_back(Bar({0.4f, 0.6f}, {0.36f, 0.38f}, 0.03f));
            d.push_back(Bar({0.55f, 0.45f}, {0.74f, 0.5f}, 0.03f));
            break;
        }
        case CrestEmblem::Bird: {
            Contour bird = {{0.5f, 0.48f}};
            Painter::AddQuad(bird, {}, {0.3f, 0.12f}, {0.04f, 0.22f});
            Painter::AddQuad(bird, {}, {0.24f, 0.42f}, {0.42f, 0.64f});
            bird.push_back({0.36f, 0.9f});
            bird.push_back({0.5f, 0.78f});
            bird.push_back({0.64f, 0.9f});
            bird.push_back({0.58f, 0.64f});
            Painter::AddQuad(bird, {}, {0.76f, 0.42f}, {0.96f, 0.22f});
            Painter::AddQuad(bird, {}, {0.7f, 0.12f}, {0.5f, 0.48f});
            b.push_back(Ordered(bird));
            b.push_back(Circle({0.5f, 0.4f}, 0.09f));
            b.push_back(Ordered({{0.56f, 0.36f}, {0.68f, 0.42f}, {0.56f, 0.45f}}));
            d.push_back(Circle({0.53f, 0.38f}, 0.022f));
            break;
        }
        case CrestEmblem::Lion: {
            // A mane of flames around a face with ears, eyes, nose and mouth.
            for (int i = 0; i < 11; ++i) {
                // The eleven tips run from 117 to 423 degrees once the quarter turn is added,
                // about 31 degrees apart. The 54 degrees left over are centred straight down, so
                // the mane has no tip under the chin.
                float a = kPi * (0.15f + 1.7f * i / 10);
                Vec2 tip{0.5f + 0.48f * std::cos(a + kPi / 2),
                         0.5f + 0.48f * std::sin(a + kPi / 2)};
                b.push_back(Ordered({{0.5f, 0.5f},
                                     tip,
                                     {0.5f + 0.4f * std::cos(a + kPi / 2 + 0.35f),
                                      0.5f + 0.4f * std::sin(a + kPi / 2 + 0.35f)}}));
            }
            b.push_back(Circle({0.5f, 0.5f}, 0.38f));
            d.push_back(Circle({0.5f, 0.54f}, 0.27f));
            // This ink disc covers most of the outline disc of radius 0.27 beneath it and leaves a
            // thin rim around the face. As its centre is 0.01 lower, the rim is 0.05 wide at the
            // top and 0.03 at the bottom.
            e.top.push_back(Circle({0.5f, 0.55f}, 0.23f));
            e.top.push_back(Circle({0.32f, 0.36f}, 0.08f));
            e.top.push_back(Circle({0.68f, 0.36f}, 0.08f));
            auto& t = e.topDetail;
            t.push_back(Painter::Ellipse({0.41f, 0.5f}, 0.03f, 0.045f));
            t.push_back(Painter::Ellipse({0.59f, 0.5f}, 0.03f, 0.045f));
            t.push_back(Ordered({{0.43f, 0.6f}, {0.57f, 0.6f}, {0.5f, 0.68f}}));
            t.push_back(Bar({0.5f, 0.67f}, {0.43f, 0.74f}, 0.03f));
            t.push_back(Bar({0.5f, 0.67f}, {0.57f, 0.74f}, 0.03f));
            break;
        }
        case CrestEmblem::Cannon: {
            Contour barrel = Ordered({{0.12f, 0.44f},
                                      {0.8f, 0.38f},
                                      {0.86f, 0.35f},
                                      {0.9f, 0.36f},
                                      {0.9f, 0.6f},
                                      {0.86f, 0.61f},
                                      {0.8f, 0.58f},
                                      {0.12f, 0.62f}});
            // The barrel is laid out nearly level and then tilted by 0.35 radians, about 20
            // degrees, around the middle of the box. The knob at its rear end gets the same turn
            // and shift below; the two must change together or the knob comes off.
            barrel = Painter::Turned(barrel, {0.5f, 0.5f}, -0.35f, {0, -0.04f});
            b.push_back(barrel);
            b.push_back(
                Painter::Turned(Circle({0.12f, 0.53f}, 0.09f), {0.5f, 0.5f}, -0.35f, {0, -0.04f}));
            AddRing(b, {0.4f, 0.7f}, 0.19f, 0.12f);
            b.push_back(Circle({0.4f, 0.7f}, 0.05f));
            for (Vec2 ball : {Vec2{0.74f, 0.86f}, Vec2{0.88f, 0.86f}, Vec2{0.81f, 0.74f}})
                b.push_back(Circle(ball, 0.065f));
            break;
        }
        case CrestEmblem::Ship:
            b.push_back(Ordered({{0.06f, 0.66f}, {0.94f, 0.66f}, {0.78f, 0.88f}, {0.22f, 0.88f}}));
            b.push_back(Bar({0.5f, 0.1f}, {0.5f, 0.68f}, 0.05f));
            b.push_back(Ordered({{0.55f, 0.14f}, {0.55f, 0.6f}, {0.88f, 0.6f}}));
            b.push_back(Ordered({{0.45f, 0.22f}, {0.45f, 0.6f}, {0.16f, 0.6f}}));
            b.push_back(Ordered({{0.53f, 0.08f}, {0.7f, 0.12f}, {0.53f, 0.16f}}));
            d.push_back(Painter::Rect(0.18f, 0.72f, 0.64f, 0.03f));
            break;
        case CrestEmblem::Key: {
            // The key is built lying flat, where its teeth are plain upright rectangles, and then
            // turned by 45 degrees as a whole. Turning does not change a contour's winding, so the
            // hole in the bow stays a hole.
            Contours key;
            AddRing(key, {0.26f, 0.5f}, 0.2f, 0.09f);
            key.push_back(Painter::Rect(0.42f, 0.45f, 0.5f, 0.1f));
            key.push_back(Painter::Rect(0.7f, 0.53f, 0.07f, 0.16f));
            key.push_back(Painter::Rect(0.83f, 0.53f, 0.07f, 0.22f));
            for (Contour& c : key)
                b.push_back(Painter::Turned(c, {0.5f, 0.5f}, -kPi / 4));
            break;
        }
        case CrestEmblem::Flower:
            for (int i = 0; i < 5; ++i) {
                float a = -kPi / 2 + 2 * kPi * i / 5;
                Vec2 at{0.5f + 0.24f * std::cos(a), 0.5f + 0.24f * std::sin(a)};
                // The ellipse's long side is first level and is then turned around its own centre
                // to point away from the flower's middle. A petal thus reaches from 0.24 - 0.22 =
                // 0.02 to 0.46 from the centre, and the petals meet under the middle disc.
                b.push_back(Painter::Turned(Painter::Ellipse(at, 0.22f, 0.14f), at, a));
            }
            d.push_back(Circle({0.5f, 0.5f}, 0.14f));
            break;
        case CrestEmblem::Eagle: {
            // Spread wings of three feathers each, a body, a head turned to
            // the right with its hooked beak, and a fanned tail.
            for (int side = -1; side <= 1; side += 2) {
                // Minus one draws the left wing and plus one the right: multiplying the distance
                // from the middle line by it mirrors the shape. Mirroring also reverses the
                // winding, which is why the points go through Ordered. The bat and the herons are
                // mirrored in the same way.
                float x = static_cast<float>(side);
                for (int f = 0; f < 3; ++f) {
                    float tipY = 0.1f + 0.14f * f;
                    // Each feather's tip is 0.14 lower and 0.04 nearer the body than the one
                    // before. On the right wing the tips lie at (0.96, 0.10), (0.92, 0.24) and
                    // (0.88, 0.38).
                    float tipX = 0.5f + x * (0.46f - 0.04f * f);
                    b.push_back(Ordered({{0.5f + x * 0.06f, 0.36f + 0.06f * f},
                                         {tipX, tipY},
                                         {tipX - x * 0.04f, tipY + 0.1f},
                                         {0.5f + x * 0.08f, 0.5f + 0.06f * f}}));
                }
            }
            b.push_back(Painter::Ellipse({0.5f, 0.52f}, 0.11f, 0.2f));
            b.push_back(Circle({0.5f, 0.26f}, 0.09f));
            b.push_back(Ordered({{0.56f, 0.22f}, {0.68f, 0.26f}, {0.62f, 0.32f}, {0.57f, 0.3f}}));
            b.push_back(Ordered(
                {{0.42f, 0.68f}, {0.58f, 0.68f}, {0.66f, 0.92f}, {0.5f, 0.84f}, {0.34f, 0.92f}}));
            d.push_back(Circle({0.53f, 0.24f}, 0.022f));
            d.push_back(Bar({0.5f, 0.44f}, {0.5f, 0.62f}, 0.03f));
            break;
        }
        case CrestEmblem::Cockerel: {
            // Standing to the left: a round body on one leg, a sickle tail
            // of three feathers, a neck, a head with a comb, wattle and beak.
            b.push_back(Painter::Ellipse({0.5f, 0.56f}, 0.24f, 0.17f));
            for (int f = 0; f < 3; ++f) {
                // As y runs down, a larger lift puts the feather lower: the three tips lie at y
                // 0.58, 0.70 and 0.82. They end at the same point on the body, so the tail fans
                // out from there.
                float lift = 0.12f * f;
                Contour feather = {{0.62f, 0.5f - lift * 0.3f}};
                Painter::AddQuad(feather, {}, {0.9f, 0.22f + lift}, {0.86f, 0.58f + lift});
                feather.push_back({0.7f, 0.58f});
                b.push_back(Ordered(feather));
            }
            b.push_back(Bar({0.34f, 0.5f}, {0.3f, 0.26f}, 0.12f));
            b.push_back(Circle({0.3f, 0.22f}, 0.08f));
            b.push_back(Ordered(
                {{0.24f, 0.17f}, {0.26f, 0.06f}, {0.31f, 0.12f}, {0.34f, 0.05f}, {0.37f, 0.16f}}));
            b.push_back(Ordered({{0.23f, 0.2f}, {0.12f, 0.24f}, {0.23f, 0.27f}}));
            b.push_back(Painter::Ellipse({0.26f, 0.32f}, 0.03f, 0.05f));
            b.push_back(Bar({0.5f, 0.7f}, {0.5f, 0.9f}, 0.05f));
            b.push_back(Bar({0.5f, 0.9f}, {0.38f, 0.93f}, 0.04f));
            b.push_back(Bar({0.5f, 0.9f}, {0.6f, 0.93f}, 0.04f));
            d.push_back(Circle({0.29f, 0.2f}, 0.02f));
            d.push_back(Bar({0.42f, 0.52f}, {0.58f, 0.62f}, 0.03f));
            break;
        }
        case CrestEmblem::CockerelOnBall: {
            // The cockerel drawn smaller, standing on a ball.
            EmblemShape bird = Emblem(CrestEmblem::Cockerel);
            // Scales to 0.72 and keeps the bird centred, as x 0.5 maps to 0.14 + 0.36 = 0.5. The
            // toes at y 0.93 come to 0.67 and so rest on the ball, whose top is at 0.83 - 0.15 =
            // 0.68. Just the body and detail layers are carried over; the cockerel fills no
            // others, and a top layer added to it would have to be copied here too.
            auto shrink = [](Contours cs) {
                for (Contour& c : cs)
                    for (Vec2& v : c)
                        v = {0.14f + v.x * 0.72f, v.y * 0.72f};
                return cs;
            };
            b = shrink(bird.body);
            d = shrink(bird.detail);
            b.push_back(Circle({0.5f, 0.83f}, 0.15f));
            d.push_back(Painter::Polygon({0.5f, 0.83f}, 0.055f, 5));
            for (int i = 0; i < 5; ++i) {
                float a = -kPi / 2 + 2 * kPi * i / 5;
                d.push_back(Bar({0.5f + 0.05f * std::cos(a), 0.83f + 0.05f * std::sin(a)},
                                {0.5f + 0.14f * std::cos(a), 0.83f + 0.14f * std::sin(a)}, 0.02f));
            }
            break;
        }
        case CrestEmblem::Head: {
            // A hero's head in profile, facing left: forehead, nose, lips,
            // chin and neck, with lines of hair and beard and an eye.
            Contour head = {{0.5f, 0.06f}};
            Painter::AddQuad(head, {}, {0.86f, 0.08f}, {0.84f, 0.44f});
            Painter::AddQuad(head, {}, {0.82f, 0.66f}, {0.7f, 0.78f});
            head.push_back({0.74f, 0.96f});
            head.push_back({0.4f, 0.96f});
            head.push_back({0.38f, 0.8f});
            Painter::AddQuad(head, {}, {0.3f, 0.78f}, {0.3f, 0.7f});
            head.push_back({0.26f, 0.64f});
            head.push_back({0.29f, 0.6f});
            head.push_back({0.25f, 0.56f});
            head.push_back({0.16f, 0.5f});
            head.push_back({0.26f, 0.36f});
            Painter::AddQuad(head, {}, {0.24f, 0.08f}, {0.5f, 0.06f});
            b.push_back(Ordered(head));
            d.push_back(Painter::Ellipse({0.34f, 0.36f}, 0.035f, 0.02f));
            for (int i = 0; i < 4; ++i) {
                float y = 0.14f + 0.1f * i;
                d.push_back(Bar({0.44f + 0.03f * i, y}, {0.76f, y + 0.06f}, 0.025f));
            }
            for (int i = 0; i < 3; ++i)
                d.push_back(
                    Bar({0.4f + 0.08f * i, 0.62f + 0.04f * i}, {0.5f + 0.08f * i, 0.8f}, 0.025f));
            break;
        }
        case CrestEmblem::Eiffel: {
            // A tower on four legs that curve out to the ground, an arch
            // between them, two platforms and a spire.
            Contour tower = {{0.47f, 0.1f}, {0.53f, 0.1f}};
            Painter::AddQuad(tower, {}, {0.58f, 0.62f}, {0.86f, 0.96f});
            tower.push_back({0.66f, 0.96f});
            Painter::AddQuad(tower, {}, {0.5f, 0.7f}, {0.34f, 0.96f});
            tower.push_back({0.14f, 0.96f});
            Painter::AddQuad(tower, {}, {0.42f, 0.62f}, {0.47f, 0.1f});
            b.push_back(Ordered(tower));
            b.push_back(Bar({0.5f, 0.02f}, {0.5f, 0.12f}, 0.03f));
            b.push_back(Painter::Rect(0.36f, 0.62f, 0.28f, 0.05f));
            b.push_back(Painter::Rect(0.42f, 0.38f, 0.16f, 0.04f));
            // These cross pieces widen with the tower: half their length is 0.05 plus 0.12 for
            // each unit below y 0.1, so about 0.064 at 0.22 and 0.104 at 0.55. They lean because
            // the right end is 0.05 lower than the left.
            for (float y : {0.22f, 0.3f, 0.48f, 0.55f})
                d.push_back(Bar({0.5f - 0.05f - (y - 0.1f) * 0.12f, y},
                                {0.5f + 0.05f + (y - 0.1f) * 0.12f, y + 0.05f}, 0.015f));
            break;
        }
        case CrestEmblem::Wolf: {
            // The she-wolf standing to the left, tail raised, the twins
            // beneath her.
            b.push_back(Painter::Ellipse({0.54f, 0.42f}, 0.3f, 0.13f));
            b.push_back(Circle({0.22f, 0.3f}, 0.1f));
            b.push_back(Ordered({{0.16f, 0.26f}, {0.02f, 0.34f}, {0.16f, 0.38f}}));
            b.push_back(Ordered({{0.2f, 0.22f}, {0.22f, 0.1f}, {0.28f, 0.22f}}));
            b.push_back(Bar({0.3f, 0.34f}, {0.36f, 0.4f}, 0.12f));
            for (float x : {0.3f, 0.4f, 0.68f, 0.78f})
                b.push_back(Bar({x, 0.46f}, {x - 0.02f, 0.76f}, 0.06f));
            Contour tail = {{0.8f, 0.36f}};
            Painter::AddQuad(tail, {}, {0.98f, 0.34f}, {0.92f, 0.14f});
            tail.push_back({0.86f, 0.2f});
            Painter::AddQuad(tail, {}, {0.9f, 0.3f}, {0.8f, 0.44f});
            b.push_back(Ordered(tail));
            for (float x : {0.46f, 0.62f}) {
                b.push_back(Painter::Ellipse({x, 0.82f}, 0.07f, 0.05f));
                b.push_back(Circle({x - 0.02f, 0.72f}, 0.045f));
            }
            d.push_back(Circle({0.2f, 0.28f}, 0.02f));
            break;
        }
        case CrestEmblem::Bat: {
            // Spread wings with a scalloped edge, a body and a head with ears.
            for (int side = -1; side <= 1; side += 2) {
                float x = static_cast<float>(side);
                auto at = [&](float dx, float y) { return Vec2{0.5f + x * dx, y}; };
                b.push_back(Ordered({at(0.04f, 0.34f), at(0.22f, 0.2f), at(0.48f, 0.26f),
                                     at(0.4f, 0.42f), at(0.38f, 0.58f), at(0.3f, 0.5f),
                                     at(0.24f, 0.66f), at(0.16f, 0.56f), at(0.04f, 0.7f)}));
            }
            b.push_back(Painter::Ellipse({0.5f, 0.5f}, 0.08f, 0.2f));
            b.push_back(Circle({0.5f, 0.28f}, 0.07f));
            b.push_back(Ordered({{0.44f, 0.26f}, {0.45f, 0.14f}, {0.49f, 0.24f}}));
            b.push_back(Ordered({{0.51f, 0.24f}, {0.55f, 0.14f}, {0.56f, 0.26f}}));
            d.push_back(Circle({0.48f, 0.28f}, 0.012f));
            d.push_back(Circle({0.52f, 0.28f}, 0.012f));
            break;
        }
        case CrestEmblem::Herons: {
            // Two herons facing each other, long necks and legs, beaks
            // meeting above.
            for (int side = -1; side <= 1; side += 2) {
                float x = static_cast<float>(side);
                auto at = [&](float dx, float y) { return Vec2{0.5f + x * dx, y}; };
                // The turn is multiplied by the side as well as the position; with one fixed angle
                // both bodies would lean the same way instead of facing each other.
                b.push_back(Painter::Turned(Painter::Ellipse(at(0.26f, 0.5f), 0.1f, 0.17f),
                                            at(0.26f, 0.5f), x * -0.35f));
                b.push_back(Bar(at(0.22f, 0.38f), at(0.16f, 0.2f), 0.05f));
                b.push_back(Circle(at(0.15f, 0.17f), 0.05f));
                // The beaks stop 0.02 short of the middle line on either side, so the two birds
                // stay apart by 0.04 and do not run into one shape.
                b.push_back(Bar(at(0.12f, 0.17f), at(0.02f, 0.2f), 0.025f));
                b.push_back(Bar(at(0.26f, 0.64f), at(0.22f, 0.94f), 0.025f));
                b.push_back(Bar(at(0.3f, 0.64f), at(0.32f, 0.94f), 0.025f));
                d.push_back(Circle(at(0.15f, 0.16f), 0.012f));
                d.push_back(Bar(at(0.22f, 0.46f), at(0.32f, 0.6f), 0.02f));
            }
            break;
        }
        case CrestEmblem::Fish: {
            // A fish swimming to the left: body, forked tail, fins, eye, gill.
            b.push_back(Painter::Ellipse({0.44f, 0.5f}, 0.34f, 0.16f));
            b.push_back(Ordered({{0.72f, 0.5f}, {0.96f, 0.3f}, {0.9f, 0.5f}, {0.96f, 0.7f}}));
            b.push_back(Ordered({{0.36f, 0.36f}, {0.5f, 0.24f}, {0.58f, 0.38f}}));
            b.push_back(Ordered({{0.42f, 0.64f}, {0.52f, 0.76f}, {0.56f, 0.62f}}));
            d.push_back(Circle({0.22f, 0.46f}, 0.03f));
            d.push_back(ArcBand({0.2f, 0.5f}, 0.12f, 0.02f, -50, 50));
            break;
        }
    }
    // For None the shape comes back empty, which DrawEmblem takes as nothing to draw.
    return e;
}

void DrawEmblem(Painter& p, CrestEmblem emblem, Rect box, Color ink, Color outline) {
    EmblemShape e = Emblem(emblem);
    if (e.body.empty()) return;
    // Works on a copy of the contours and stretches the unit box over the given one. A box that is
    // not square would distort the emblem, so DrawCrest passes a square.
    auto place = [&](Contours cs) {
        for (Contour& c : cs)
            for (Vec2& v : c)
                v = {box.x + v.x * box.width, box.y + v.y * box.height};
        return cs;
    };
    Contours body = place(e.body), detail = place(e.detail);
    float halo = std::min(box.width, box.height) * 0.07f;
    // All halos are stroked before any ink is laid down. If each part were stroked and filled in
    // turn, the halo of a later part would draw a line across the parts already painted, such as a
    // beak's over the head.
    for (const Contour& c : body)
        p.Stroke(c, halo, outline);
    p.Fill(body, ink);
    if (!detail.empty()) p.Fill(detail, outline);
    // The order from here is part of the design: this ink has to cover some of the details just
    // painted, and the last layer has to stand on it. Emblems without these two layers skip both
    // steps.
    if (!e.top.empty()) p.Fill(place(e.top), ink);
    if (!e.topDetail.empty()) p.Fill(place(e.topDetail), outline);
}

// ---- the crest -------------------------------------------------------------

struct Derived {
    Color primary, secondary;
    CrestPattern pattern;
    CrestShape shape;
    CrestEmblem emblem;
};

// Picks a design from the key alone, so an unknown crest looks the same each time it is drawn. The
// border, cross and checks patterns are not among the choices.
Derived Hashed(std::string_view name) {
    std::uint32_t h = StableHash(name);
    auto [primary, secondary] = HashedColours(h);
    // The order of these lists decides which crest a key gets: moving, adding or removing an entry
    // changes the look of unknown crests. The lengths must also match the remainders taken below.
    static constexpr CrestPattern kPatterns[] = {
        CrestPattern::Plain, CrestPattern::Stripes, CrestPattern::Hoops,    CrestPattern::Halves,
        CrestPattern::Sash,  CrestPattern::Band,    CrestPattern::Quarters, CrestPattern::Chevron};
    // The shield is listed twice, so two of the four hash values choose it. In the emblem list
    // below, None is doubled in the same way and leaves about half of the unknown crests without
    // an emblem.
    static constexpr CrestShape kShapes[] = {CrestShape::Shield, CrestShape::Heater,
                                             CrestShape::Round, CrestShape::Shield};
    static constexpr CrestEmblem kEmblems[] = {CrestEmblem::None, CrestEmblem::Star,
                                               CrestEmblem::Ball, CrestEmblem::None};
    // Each choice reads its own bits, 21 to 23, 24 to 25 and 26 to 27, so that they vary
    // independently. A hash of 0x0B600000 gives 91 % 8 = 3, 11 % 4 = 3 and 2 % 4 = 2: halves, a
    // shield and a ball.
    return {primary, secondary, kPatterns[(h >> 21) % 8], kShapes[(h >> 24) % 4],
            kEmblems[(h >> 26) % 4]};
}

// An ink that reads on the colour, preferring one of the crest's own.
Color InkOn(Color background, const CrestDesign& d) {
    // The accent is tried first, then the second colour; without an accent the second colour is
    // simply tried twice. On a background of luminance 0.2 an accent of 0.5 is too close (0.3
    // apart), while a second colour of 0.9 passes. When neither passes, a contrasting ink is used
    // in place of the crest's own.
    for (Color candidate : {d.accent.value_or(d.secondary), d.secondary})
        if (std::fabs(Luminance(candidate) - Luminance(background)) > 0.35f) return candidate;
    return ContrastingInk(background);
}

// Laurel branches either side of a national badge.
void DrawLaurel(Painter& p, Rect r) {
    Vec2 o = r.Center();
    float radius = std::min(r.width, r.height) * 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        Contour stem;
        for (int i = 0; i <= 16; ++i) {
            // The right branch runs from -60 to 60 degrees and the left from 120 to 240, which
            // leaves openings of 60 degrees at the top and the bottom. The degrees become radians
            // at the end of the expression.
            float a = (side < 0 ? 180 - 60 + 120.0f * i / 16 : -60 + 120.0f * i / 16) * kPi / 180;
            stem.push_back({o.x + radius * std::cos(a), o.y + radius * std::sin(a)});
        }
        p.Polyline(stem, radius * 0.025f, kGoldDark);
        // Seven leaves a side, at 110 / 8 = 13.75 degrees from one to the next. They run from
        // -41.25 to 41.25 degrees on the right, so the stem shows beyond the first and last leaf.
        for (int i = 1; i < 8; ++i) {
            float deg = side < 0 ? 180 - 55 + 110.0f * i / 8 : -55 + 110.0f * i / 8;
            float a = deg * kPi / 180;
            Vec2 at{o.x + radius * std::cos(a), o.y + radius * std::sin(a)};
            // The quarter turn added below lays the leaf along the branch, and this half radian
            // tilts it off the line. The tilt has the opposite sign on the left so that the two
            // branches mirror each other.
            float turn = a + (side < 0 ? -0.5f : 0.5f);
            Contour leaf = Painter::Turned(Painter::Ellipse(at, radius * 0.09f, radius * 0.038f),
                                           at, turn + kPi / 2);
            p.Fill(leaf, Paint::Vertical(kGoldLight, kGold, at.y - radius * 0.08f,
                                         at.y + radius * 0.08f));
        }
    }
}

}  // namespace

// Gives the table's design when it has one, copied so the caller may change it freely, and
// otherwise builds one from the hash and the key's words. A built design sets no accent, year or
// stars; those keep the defaults of CrestDesign.
CrestDesign CrestDesignFor(std::string_view key) {
    if (const CrestDesign* known = CrestTable::Shared().Find(key)) return *known;
    Derived h = Hashed(key);
    CrestDesign d;
    d.name = std::string(key);
    d.primary = h.primary;
    d.secondary = h.secondary;
    d.pattern = h.pattern;
    // National teams get a shield whatever the hash chose, while their colours, pattern and emblem
    // still come from it.
    d.shape = CrestTable::IsNational(key) ? CrestShape::Shield : h.shape;
    d.emblem = h.emblem;
    d.initials = DerivedInitials(key);
    return d;
}

// Paints from the back to the front: laurel, shadow, outline, rim, field, emblem, ribbon, year
// plate and stars. A later step covers part of an earlier one, so their order matters. Sizes are
// fractions of s, which lets the crest scale with its area. The initials and the year are not
// painted here but added to c.texts with their boxes and inks.
void DrawCrest(RecipeContext& c, Rect area, const CrestDesign& d, bool national) {
    Painter& p = c.paint;
    float s = std::min(area.width, area.height);
    // The largest square that fits, centred in the area, so a crest in an oblong area is not
    // stretched.
    Rect box{area.x + (area.width - s) / 2, area.y + (area.height - s) / 2, s, s};
    // Counts below zero become none and counts above five become five. The clamped value is used
    // both for the room kept at the top and for the drawing, so the two agree.
    int stars = std::clamp(d.stars, 0, 5);
    // The stars take a strip at the top; the shape fills the rest.
    float top = stars > 0 ? 0.15f : 0.03f;
    // The foot stays at 0.97 of the square whether or not there are stars: the height is 0.94
    // without them and 0.82 with them. A national badge is narrower and ends at 0.94, which leaves
    // room for the laurel.
    Rect shapeBox{box.x + s * 0.1f, box.y + s * top, s * 0.8f, s * (0.97f - top)};
    if (national)
        shapeBox = {box.x + s * 0.17f, box.y + s * (top + 0.02f), s * 0.66f, s * (0.92f - top)};

    // A first colour lighter than 0.8 would leave a white rim and a pale outline hard to see
    // against the field, so both then start from the second colour. An accent from the table is
    // taken as it is.
    Color accent = d.accent.value_or(Luminance(d.primary) > 0.8f ? d.secondary : Color::White());
    Color outline = Darker(Luminance(d.primary) > 0.8f ? d.secondary : d.primary, 0.6f);
    // When the darkened colour is still light, as with two pale colours, a fixed dark blue keeps
    // the edge visible.
    if (Luminance(outline) > 0.3f) outline = Hex("#14213D");

    // Drawn before the badge so that the badge covers the inner side of the leaves. The branches
    // curve at 0.44 of s from the centre while the badge is 0.33 to either side, so they show
    // beyond it.
    if (national) DrawLaurel(p, Rect{box.x + s * 0.06f, box.y + s * 0.1f, s * 0.88f, s * 0.88f});

    Contour outer = ShapeContour(d.shape, shapeBox);
    p.Shadow(ShapeContour(d.shape, Rect{shapeBox.x, shapeBox.y + s * 0.02f, shapeBox.width,
                                        shapeBox.height}),
             s * 0.025f, {0, 0, 0, 0.35f});
    p.Fill(outer, outline);
    Rect rimBox = Inset(shapeBox, s * 0.022f);
    // The rim and the field are the same shape drawn again in a smaller box and painted over the
    // layer below. What stays visible of the lower layer is the border. The shape is scaled rather
    // than offset, so a border is not equally wide all round a pointed crest.
    Contour rim = ShapeContour(d.shape, rimBox);
    if (national)
        p.Fill(rim, Paint::Linear(kGoldLight, kGoldDark, {rimBox.x, rimBox.y},
                                  {rimBox.x + rimBox.width, rimBox.y + rimBox.height}));
    else
        p.Fill(rim, Paint::Vertical(Lighter(accent, 0.25f), Darker(accent, 0.15f), rimBox.y,
                                    rimBox.y + rimBox.height));
    Rect fieldBox = Inset(rimBox, s * (national ? 0.045f : 0.04f));
    Contour field = ShapeContour(d.shape, fieldBox);
    // The field's shape grown by 0.012 of s, painted under the field, leaves a dark line between
    // the gold rim and the field. It has to come before the pattern, which covers its middle.
    if (national) p.Fill(ShapeContour(d.shape, Inset(fieldBox, -s * 0.012f)), outline);

    // From here to PopClip painting is held inside the field. FillCrestPattern relies on this, and
    // the two calls must stay paired or the clip would also cut the ribbon and the stars.
    p.PushClip(field);
    FillCrestPattern(p, fieldBox, d.pattern, d.primary, d.secondary);
    // The stroke straddles the field's outline and the clip removes its outer half, so the border
    // seen is about 0.08 of s wide.
    if (d.pattern == CrestPattern::Border) p.Stroke(field, s * 0.16f, d.secondary);
    // A soft light from the top left, a shade towards the point.
    p.Fill(field,
           Paint::Radial({1, 1, 1, 0.28f}, {1, 1, 1, 0},
                         {fieldBox.x + fieldBox.width * 0.3f, fieldBox.y}, fieldBox.height * 0.8f));
    p.Fill(field,
           Paint::Vertical({0, 0, 0, 0}, {0, 0, 0, 0.22f}, fieldBox.y + fieldBox.height * 0.5f,
                           fieldBox.y + fieldBox.height));
    p.PopClip();
    // Stroked after the clip is gone; inside it, the outer half of this thin line would be cut
    // away.
    p.Stroke(field, s * 0.008f, WithAlpha(outline, 0.8f));

    bool hasInitials = !d.initials.empty();
    bool hasYear = !d.year.empty();
    bool hasEmblem = d.emblem != CrestEmblem::None;
    // What the emblem and the year stand on: a bordered field is its first
    // colour inside the border.
    Color fieldMain = d.pattern == CrestPattern::Plain || d.pattern == CrestPattern::Border
                          ? d.primary
                          : Mix(d.primary, d.secondary, 0.5f);

    // Where things go inside the field, in fractions of its box.
    float cx = fieldBox.x + fieldBox.width / 2;
    // The ribbon sits below an emblem, or with its middle at 0.4 + 0.1 = 0.5 of the field when it
    // is alone.
    float ribbonY = hasEmblem ? 0.56f : 0.4f;
    float ribbonH = 0.2f;
    if (hasEmblem) {
        float size = hasInitials ? 0.42f : 0.56f;
        // With initials the emblem is smaller and higher. In a field as wide as it is high it ends
        // at 0.1 + 0.42 = 0.52, just above the ribbon at 0.56. With a year and no initials it ends
        // at 0.70, above the year at 0.74.
        float ey = hasInitials ? 0.1f : (hasYear ? 0.14f : 0.2f);
        // Both sides are taken from the field's width, which keeps the emblem square in a field
        // that is higher than wide.
        Rect eb{cx - fieldBox.width * size / 2, fieldBox.y + fieldBox.height * ey,
                fieldBox.width * size, fieldBox.width * size};
        if (d.shape == CrestShape::Pennant || d.shape == CrestShape::Diamond)
            eb.y += fieldBox.height * 0.04f;
        Color ink = InkOn(fieldMain, d);
        // The halo takes the opposite tone to the ink, dark around a light emblem and white around
        // a dark one, so that the emblem stands out where a pattern runs behind it.
        Color halo = Luminance(ink) > 0.5f ? outline : Color::White();
        DrawEmblem(p, d.emblem, eb, ink, halo);
    }
    if (hasInitials) {
        Rect band{area.x + s * 0.04f, fieldBox.y + fieldBox.height * ribbonY, s * 0.92f,
                  fieldBox.height * ribbonH};
        Color ribbon =
            national ? kGold : (Luminance(d.primary) < 0.5f ? Color::White() : Hex("#14213D"));
        // An accent replaces the white or dark blue ribbon if it differs enough from the first
        // colour: 0.7 on 0.3 is used, 0.5 on 0.3 is not. National badges keep their gold band.
        if (!national && d.accent && std::fabs(Luminance(*d.accent) - Luminance(d.primary)) > 0.3f)
            ribbon = *d.accent;
        Color fold = Darker(ribbon, 0.3f);
        if (national) {
            // A straight band across the badge.
            Rect straight{fieldBox.x - s * 0.06f, band.y, fieldBox.width + s * 0.12f, band.height};
            p.Shadow(
                Painter::Rect(straight.x, straight.y + s * 0.01f, straight.width, straight.height),
                s * 0.012f, {0, 0, 0, 0.3f});
            p.FillRect(
                straight.x, straight.y, straight.width, straight.height,
                Paint::Vertical(kGoldLight, kGold, straight.y, straight.y + straight.height));
            p.FillRect(straight.x, straight.y + straight.height * 0.08f, straight.width,
                       straight.height * 0.05f, WithAlpha(kGoldDark, 0.7f));
            p.FillRect(straight.x, straight.y + straight.height * 0.87f, straight.width,
                       straight.height * 0.05f, WithAlpha(kGoldDark, 0.7f));
            // The text box covers 0.14 to 0.86 of the band's height and so stays between the two
            // dark lines, which end at 0.13 and begin at 0.87.
            c.texts.push_back({d.initials,
                               {straight.x + s * 0.04f, straight.y + straight.height * 0.14f,
                                straight.width - s * 0.08f, straight.height * 0.72f},
                               Hex("#3B2A05"),
                               true,
                               Color::Clear(),
                               true});
        } else {
            // The ribbon's tails hang a fifth of its height below the face. Each is 0.13 of s long
            // with a notch cut 0.08 deep; the face starts at 0.08 and covers the inner 0.05, so
            // the tails have to be painted first.
            float fy = band.y + band.height * 0.2f, fh = band.height;
            p.Fill({{band.x, fy},
                    {band.x + s * 0.08f, fy + fh * 0.5f},
                    {band.x, fy + fh},
                    {band.x + s * 0.13f, fy + fh},
                    {band.x + s * 0.13f, fy}},
                   fold);
            float rx = band.x + band.width;
            p.Fill({{rx, fy},
                    {rx - s * 0.08f, fy + fh * 0.5f},
                    {rx, fy + fh},
                    {rx - s * 0.13f, fy + fh},
                    {rx - s * 0.13f, fy}},
                   fold);
            Rect face{band.x + s * 0.08f, band.y, band.width - s * 0.16f, band.height};
            p.Shadow(Painter::RoundedRect(face.x, face.y + s * 0.01f, face.width, face.height,
                                          s * 0.02f),
                     s * 0.012f, {0, 0, 0, 0.3f});
            p.FillRoundedRect(face.x, face.y, face.width, face.height, s * 0.02f,
                              Paint::Vertical(Lighter(ribbon, 0.12f), Darker(ribbon, 0.08f), face.y,
                                              face.y + face.height));
            p.Stroke(Painter::RoundedRect(face.x, face.y, face.width, face.height, s * 0.02f),
                     s * 0.01f, outline);
            c.texts.push_back({d.initials,
                               {face.x + s * 0.03f, face.y + face.height * 0.1f,
                                face.width - s * 0.06f, face.height * 0.8f},
                               ContrastingInk(ribbon),
                               true,
                               Color::Clear(),
                               true});
        }
    }
    if (hasYear) {
        // With initials the year follows the ribbon: 0.56 + 0.2 + 0.03 = 0.79 under an emblem, or
        // 0.63 without one. With no initials it stands at 0.74 below an emblem, or near the middle
        // at 0.44.
        float yy = hasInitials ? ribbonY + ribbonH + 0.03f : (hasEmblem ? 0.74f : 0.44f);
        // A pennant and a diamond narrow towards the foot, so the year gets less width there to
        // stay on the field.
        float yw = d.shape == CrestShape::Pennant || d.shape == CrestShape::Diamond ? 0.34f : 0.5f;
        // The year stands on a plate of its own, so it reads on any field:
        // stripes, a rim of its colour, a crest's own ink.
        Color ink = ContrastingInk(fieldMain);
        Color plate = Luminance(ink) > 0.5f ? WithAlpha(outline, 0.85f) : Color{1, 1, 1, 0.85f};
        // The plate starts 0.01 of the field's height above the year's box and is 0.12 high
        // against 0.1, which leaves the same margin above and below.
        Rect at{cx - fieldBox.width * yw / 2, fieldBox.y + fieldBox.height * (yy - 0.01f),
                fieldBox.width * yw, fieldBox.height * 0.12f};
        // No plate where the year is too small to be written.
        if (fieldBox.height * 0.1f >= static_cast<float>(MinLegibleMarkPixels()))
            p.FillRoundedRect(at.x, at.y, at.width, at.height, at.height * 0.4f, plate);
        // The year is queued even when the plate was left out, so the choice not to write a very
        // small one is not made here.
        c.texts.push_back({d.year,
                           {cx - fieldBox.width * yw / 2, fieldBox.y + fieldBox.height * yy,
                            fieldBox.width * yw, fieldBox.height * 0.1f},
                           ink,
                           true,
                           Luminance(ink) > 0.5f ? Color{0, 0, 0, 0.45f} : Color::Clear(),
                           true});
    }
    if (stars > 0) {
        float r = s * 0.055f, gap = s * 0.13f;
        // With the strip at 0.15 the middle star's centre is at 0.08 of s and its points reach
        // from 0.025 to 0.135, which clears the top of the shape.
        float y = box.y + s * (top / 2 + 0.005f);
        for (int i = 0; i < stars; ++i) {
            // The row is centred whatever the count: two stars sit at -0.5 and 0.5 gaps from the
            // middle, three at -1, 0 and 1. Five span four gaps and two radii, 0.52 + 0.11 = 0.63
            // of s.
            float x = box.x + s / 2 + (i - (stars - 1) / 2.0f) * gap;
            // An arc: the outer stars sit a little lower.
            float dy = std::fabs(i - (stars - 1) / 2.0f) * s * 0.012f;
            Contour star = Painter::Star({x, y + dy}, r, r * 0.45f, 5);
            p.Stroke(star, s * 0.012f, Darker(kGold, 0.5f));
            p.Fill(star, Paint::Vertical(kGoldLight, kGold, y + dy - r, y + dy + r));
        }
    }
}

namespace {

// Finds the design for the recipe's argument and fills the whole picture with it. The warning is
// given here and not in CrestDesignFor, so other callers can ask for a design without logging. The
// badge style depends on the key alone, whether or not the table knows it.
void Crest(RecipeContext& c) {
    const CrestDesign* known = CrestTable::Shared().Find(c.argument);
    if (!known) WarnUnknown(c.argument);
    CrestDesign design = known ? *known : CrestDesignFor(c.argument);
    DrawCrest(c, {0, 0, c.W(), c.H()}, design, CrestTable::IsNational(c.argument));
}

}  // namespace

void AddCrestRecipes() {
    // One entry serves clubs and national teams, because Crest tells them apart by the rest of the
    // name: "crest-nt-spain" is a national badge.
    PictureRecipes::Add({"crest-", true, 256, 256, 0, Crest});
}

}  // namespace crossbar::art
