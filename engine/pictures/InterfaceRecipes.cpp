// The interface pieces the screens are built from ("ui-button", "ui-star",
// ...). Pieces meant to be tinted by an image colour are drawn in white
// and light greys; symbols that carry their own meaning (star, coin, lock,
// check) have their own colours.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/pictures/Palette.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/pictures/RecipeFrame.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kWhite = Color::White();
const Color kFaceBottom = Hex("#E3E7EE");
const Color kLip = Hex("#AEB6C2");
const Color kLipDark = Hex("#959EAB");

// A raised face: a soft shadow, a darker lip under a gradient face with a
// sheen on its upper half and a faint clean edge, for buttons and keys. The
// face is white and pale grey so that an image colour tints it.
void RaisedFace(RecipeContext& c, float radius, float lip) {
    Frame f(c);
    float m = 3 * c.scale;  // room for the shadow
    float w = f.w - 2 * m, h = f.h - 2 * m - lip;
    c.paint.Shadow(Painter::RoundedRect(m, m + lip, w, h, radius), 2.5f * c.scale,
                   {0, 0, 0, 0.28f});
    c.paint.FillRoundedRect(m, m + lip, w, h, radius, Paint::Vertical(kLip, kLipDark, m, m + h));
    c.paint.FillRoundedRect(m, m, w, h, radius, Paint::Vertical(kWhite, kFaceBottom, m, m + h));
    c.paint.PushClip(Painter::RoundedRect(m, m, w, h, radius));
    c.paint.FillRoundedRect(
        m, m, w, h * 0.5f, radius,
        Paint::Vertical(WithAlpha(kWhite, 0.7f), WithAlpha(kWhite, 0), m, m + h * 0.5f));
    c.paint.PopClip();
    c.paint.Stroke(Painter::RoundedRect(m + 0.5f * c.scale, m + 0.5f * c.scale, w - c.scale,
                                        h - c.scale, radius - 0.5f * c.scale),
                   c.scale, Color{0, 0, 0, 0.10f});
}

void Button(RecipeContext& c) {
    RaisedFace(c, 34 * c.scale, 7 * c.scale);
}

// An answer slot: a hollow pressed into the board, shaded at its top and lit
// along its bottom edge.
void Slot(RecipeContext& c) {
    Frame f(c);
    float r = 18 * c.scale, m = 2 * c.scale;
    float w = f.w - 2 * m, h = f.h - 2 * m;
    c.paint.FillRoundedRect(m, m + 2 * c.scale, w, h - 2 * c.scale, r, WithAlpha(kWhite, 0.55f));
    c.paint.FillRoundedRect(m, m, w, h - 2 * c.scale, r,
                            Paint::Vertical(Hex("#C9CFD8"), kWhite, m, m + h));
    c.paint.PushClip(Painter::RoundedRect(m, m, w, h - 2 * c.scale, r));
    c.paint.FillRect(m, m, w, 9 * c.scale,
                     Paint::Vertical({0, 0, 0, 0.22f}, {0, 0, 0, 0}, m, m + 9 * c.scale));
    c.paint.PopClip();
}

// A card: a soft shadow, a faint rim and a face a shade darker at its foot.
void Panel(RecipeContext& c) {
    Frame f(c);
    float r = 40 * c.scale, m = 6 * c.scale, edge = 2.5f * c.scale;
    float w = f.w - 2 * m, h = f.h - 2 * m;
    c.paint.Shadow(Painter::RoundedRect(m, m + 3 * c.scale, w, h, r), 5 * c.scale,
                   {0, 0, 0, 0.30f});
    c.paint.FillRoundedRect(m, m, w, h, r, Hex("#D3D9E1"));
    c.paint.FillRoundedRect(m + edge, m + edge, w - 2 * edge, h - 2 * edge, r - edge,
                            Paint::Vertical(kWhite, Hex("#EDF0F4"), m, m + h));
    c.paint.PushClip(
        Painter::RoundedRect(m + edge, m + edge, w - 2 * edge, h - 2 * edge, r - edge));
    c.paint.FillRect(
        m, m, w, 24 * c.scale,
        Paint::Vertical(WithAlpha(kWhite, 0.8f), WithAlpha(kWhite, 0), m, m + 24 * c.scale));
    c.paint.PopClip();
}

// A bar: a rounded track with a light upper half, so that a tinted fill
// looks glossy.
void Bar(RecipeContext& c) {
    Frame f(c);
    c.paint.FillRoundedRect(0, 0, f.w, f.h, f.h / 2, Paint::Vertical(kWhite, kFaceBottom, 0, f.h));
    c.paint.PushClip(Painter::RoundedRect(0, 0, f.w, f.h, f.h / 2));
    c.paint.FillRect(0, f.h * 0.62f, f.w, f.h * 0.38f, WithAlpha(Hex("#C3CAD4"), 0.5f));
    c.paint.PopClip();
}

// The screens' ground: deep green, lit from the top, with faint diagonal
// stripes that repeat every 15 layout units across and down, so that it can
// drift by one repeat and jump back unseen.
void Background(RecipeContext& c) {
    Frame f(c);
    c.paint.FillRect(0, 0, f.w, f.h, Paint::Vertical(Hex("#0F5A33"), Hex("#08391F"), 0, f.h));
    // The light is clear past its radius: only the rows it reaches are
    // painted (the ground is the start-up screen's costliest picture).
    Vec2 light = f.P(0.5f, 0.12f);
    float reach = f.M(0.9f);
    c.paint.FillRect(0, 0, f.w, std::min(f.h, std::ceil(light.y + reach)),
                     Paint::Radial(WithAlpha(Hex("#3FBF6A"), 0.22f), WithAlpha(Hex("#3FBF6A"), 0),
                                   light, reach));
    float period = 15 * c.scale, band = 4 * c.scale;
    std::vector<Painter::Contour> stripes;
    for (float x = -f.h; x < f.w + period; x += period)
        stripes.push_back({{x, 0}, {x + band, 0}, {x + band + f.h, f.h}, {x + f.h, f.h}});
    // The stripes run at 45 degrees: moved down by a period they lie on the
    // next stripe. At the pictures' sizes (a power of two per unit) some
    // whole number of periods is a whole number of rows, and the stripes'
    // corners sit exactly on their steps, so they repeat every so many rows
    // and only the first band is rasterised.
    int rows = 0;
    int exponent = 0;
    if (std::frexp(c.scale, &exponent) == 0.5f)
        for (int k = 1; k <= 16 && rows == 0; ++k)
            if (float r = k * period; r == std::floor(r)) rows = static_cast<int>(r);
    if (rows > 0)
        c.paint.FillRepeatingRows(stripes, WithAlpha(kWhite, 0.025f), rows);
    else
        c.paint.Fill(stripes, WithAlpha(kWhite, 0.025f));
}

void White(RecipeContext& c) {
    c.paint.Clear(kWhite);
}

void Circle(RecipeContext& c) {
    Frame f(c);
    c.paint.FillCircle(f.P(0.5f, 0.5f), f.M(0.5f), kWhite);
}

void Ring(RecipeContext& c) {
    Frame f(c);
    c.paint.FillRing(f.P(0.5f, 0.5f), f.M(0.5f), f.M(0.38f), kWhite);
}

// A soft round shadow, darkest in the middle, for things standing on the
// ground (squash it to an ellipse).
void SoftShadow(RecipeContext& c) {
    Frame f(c);
    Vec2 o = f.P(0.5f, 0.5f);
    c.paint.FillCircle(o, f.M(0.5f), Paint::Radial(kWhite, WithAlpha(kWhite, 0), o, f.M(0.5f)));
}

void Dot(RecipeContext& c) {
    Frame f(c);
    c.paint.FillCircle(f.P(0.5f, 0.5f), f.M(0.32f), WithAlpha(kWhite, 0.55f));
}

void DotSelected(RecipeContext& c) {
    Frame f(c);
    c.paint.FillRing(f.P(0.5f, 0.5f), f.M(0.5f), f.M(0.4f), WithAlpha(kWhite, 0.6f));
    c.paint.FillCircle(f.P(0.5f, 0.5f), f.M(0.32f), kWhite);
}

void Fade(RecipeContext& c) {
    Frame f(c);
    c.paint.FillRect(0, 0, f.w, f.h, Paint::Vertical(kWhite, WithAlpha(kWhite, 0), 0, f.h));
}

void DrawStar(RecipeContext& c, Vec2 centre, float r) {
    c.paint.FillStar(centre + Vec2{0, r * 0.06f}, r, r * 0.48f, 5, Hex("#D98E04"));
    c.paint.FillStar(centre, r * 0.9f, r * 0.43f, 5,
                     Paint::Vertical(Hex("#FFE27A"), Hex("#FFB703"), centre.y - r, centre.y + r));
}

void Star(RecipeContext& c) {
    Frame f(c);
    DrawStar(c, f.P(0.5f, 0.53f), f.M(0.5f));
}

// A star's points, the first at the top.
Painter::Contour StarPoints(Vec2 centre, float outer, float inner) {
    Painter::Contour points;
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + kPi * i / 5;
        float r = i % 2 ? inner : outer;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return points;
}

// The star not earned yet: an empty outline, white to be tinted.
void StarOutline(RecipeContext& c) {
    Frame f(c);
    Vec2 o = f.P(0.5f, 0.53f);
    float r = f.M(0.47f), line = f.M(0.09f);
    c.paint.Fill({StarPoints(o, r, r * 0.46f), StarPoints(o, r - 1.9f * line, r * 0.46f - line)},
                 kWhite, Painter::FillRule::EvenOdd);
}

void Coin(RecipeContext& c) {
    Frame f(c);
    Vec2 o = f.P(0.5f, 0.5f);
    c.paint.FillCircle(o, f.M(0.48f), Hex("#C98A00"));
    c.paint.FillCircle(o - Vec2{0, f.M(0.02f)}, f.M(0.45f),
                       Paint::Vertical(Hex("#FFE27A"), Hex("#F4A100"), 0, f.h));
    c.paint.FillRing(o, f.M(0.36f), f.M(0.32f), Hex("#D99A06"));
    c.paint.FillStar(o, f.M(0.22f), f.M(0.1f), 5, Hex("#FFF3C4"));
}

// A padlock, its shackle shut or swung open.
void DrawLock(RecipeContext& c, bool open) {
    Frame f(c);
    // The shackle: a thick arch above the body; open, it rises and its left
    // leg leaves the body.
    const float lift = open ? 0.12f : 0;
    Painter::Contour arch;
    Painter::AddArc(arch, f.P(0.5f, 0.42f - lift), f.M(0.2f), f.M(0.22f), 180, 360);
    if (!open) c.paint.Polyline({f.P(0.3f, 0.56f), f.P(0.3f, 0.42f)}, f.M(0.1f), Hex("#A7B0BC"));
    c.paint.Polyline({f.P(0.7f, 0.56f), f.P(0.7f, 0.42f - lift)}, f.M(0.1f), Hex("#A7B0BC"));
    c.paint.Polyline(arch, f.M(0.1f), Hex("#A7B0BC"));
    c.paint.FillRoundedRect(f.X(0.16f), f.Y(0.48f), f.X(0.68f), f.Y(0.46f), f.M(0.09f),
                            Hex("#8C96A3"));
    c.paint.FillRoundedRect(f.X(0.16f), f.Y(0.46f), f.X(0.68f), f.Y(0.44f), f.M(0.09f),
                            Paint::Vertical(Hex("#FFD75E"), Hex("#F2A900"), f.Y(0.46f), f.Y(0.9f)));
    c.paint.FillCircle(f.P(0.5f, 0.63f), f.M(0.065f), Hex("#6B4A00"));
    c.paint.FillRoundedRect(f.X(0.475f), f.Y(0.64f), f.X(0.05f), f.Y(0.13f), f.M(0.02f),
                            Hex("#6B4A00"));
}

void Lock(RecipeContext& c) {
    DrawLock(c, false);
}

void Check(RecipeContext& c) {
    Frame f(c);
    c.paint.FillCircle(f.P(0.5f, 0.52f), f.M(0.48f), Hex("#1E8F57"));
    c.paint.FillCircle(f.P(0.5f, 0.5f), f.M(0.48f),
                       Paint::Vertical(Hex("#3DDC84"), Hex("#22B468"), 0, f.h));
    c.paint.Polyline({f.P(0.27f, 0.52f), f.P(0.43f, 0.68f), f.P(0.74f, 0.35f)}, f.M(0.11f), kWhite);
}

void Arrow(RecipeContext& c, bool left) {
    Frame f(c);
    float s = left ? 1 : -1;
    auto p = [&](float u, float v) { return f.P(0.5f + s * (u - 0.5f), v); };
    c.paint.Polyline({p(0.62f, 0.2f), p(0.32f, 0.5f), p(0.62f, 0.8f)}, f.M(0.14f), kWhite);
}

void Plus(RecipeContext& c) {
    Frame f(c);
    c.paint.Line(f.P(0.5f, 0.2f), f.P(0.5f, 0.8f), f.M(0.16f), kWhite);
    c.paint.Line(f.P(0.2f, 0.5f), f.P(0.8f, 0.5f), f.M(0.16f), kWhite);
}

void Close(RecipeContext& c) {
    Frame f(c);
    c.paint.Line(f.P(0.25f, 0.25f), f.P(0.75f, 0.75f), f.M(0.14f), kWhite);
    c.paint.Line(f.P(0.75f, 0.25f), f.P(0.25f, 0.75f), f.M(0.14f), kWhite);
}

// A cog of eight teeth with a round hole.
void Gear(RecipeContext& c) {
    Frame f(c);
    Vec2 o = f.P(0.5f, 0.5f);
    Painter::Contour teeth;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        float a = 2 * kPi * (static_cast<float>(i) - 0.5f) / (kTeeth * 4);
        float r = f.M(i % 4 < 2 ? 0.46f : 0.34f);
        teeth.push_back(o + Vec2{r * std::cos(a), r * std::sin(a)});
    }
    if (Painter::SignedArea(teeth) < 0) teeth = Painter::Reversed(teeth);
    c.paint.Fill({teeth, Painter::Reversed(Painter::Ellipse(o, f.M(0.15f), f.M(0.15f)))}, kWhite);
}

void Play(RecipeContext& c) {
    Frame f(c);
    c.paint.Fill({f.P(0.34f, 0.22f), f.P(0.8f, 0.5f), f.P(0.34f, 0.78f)}, kWhite);
}

void Home(RecipeContext& c) {
    Frame f(c);
    // The door is a contour wound the other way, so it stays a hole.
    Painter::Contour roof = {f.P(0.5f, 0.12f), f.P(0.92f, 0.5f), f.P(0.08f, 0.5f)};
    if (Painter::SignedArea(roof) < 0) roof = Painter::Reversed(roof);
    c.paint.Fill({roof, Painter::Rect(f.X(0.2f), f.Y(0.46f), f.X(0.6f), f.Y(0.4f)),
                  Painter::Reversed(Painter::Rect(f.X(0.42f), f.Y(0.6f), f.X(0.16f), f.Y(0.26f)))},
                 kWhite);
}

void Bulb(RecipeContext& c) {
    Frame f(c);
    c.paint.FillCircle(f.P(0.5f, 0.4f), f.M(0.28f),
                       Paint::Vertical(Hex("#FFF3A0"), Hex("#FFC94A"), 0, f.Y(0.7f)));
    c.paint.FillRoundedRect(f.X(0.36f), f.Y(0.62f), f.X(0.28f), f.Y(0.2f), f.M(0.04f),
                            Hex("#9AA3AE"));
    c.paint.Line(f.P(0.38f, 0.7f), f.P(0.62f, 0.7f), f.M(0.03f), Hex("#6E7783"));
    c.paint.Line(f.P(0.38f, 0.77f), f.P(0.62f, 0.77f), f.M(0.03f), Hex("#6E7783"));
    c.paint.FillRoundedRect(f.X(0.42f), f.Y(0.82f), f.X(0.16f), f.Y(0.07f), f.M(0.03f),
                            Hex("#6E7783"));
}

void Globe(RecipeContext& c) {
    Frame f(c);
    Vec2 o = f.P(0.5f, 0.5f);
    float r = f.M(0.42f), line = f.M(0.06f);
    c.paint.FillRing(o, r + line / 2, r - line / 2, kWhite);
    c.paint.Line(o - Vec2{r, 0}, o + Vec2{r, 0}, line, kWhite);
    c.paint.Line(o - Vec2{0, r}, o + Vec2{0, r}, line, kWhite);
    c.paint.Fill({Painter::Ellipse(o, r * 0.5f + line / 2, r + line / 2),
                  Painter::Ellipse(o, r * 0.5f - line / 2, r - line / 2)},
                 kWhite, Painter::FillRule::EvenOdd);
}

void Ball(RecipeContext& c) {
    Frame f(c);
    DrawBall(c, f.P(0.5f, 0.5f), f.M(0.48f));
}

void Pitch(RecipeContext& c) {
    Frame f(c);
    // Mown bands on a rounded board with a darker rim.
    float r = f.M(0.04f);
    c.paint.FillRoundedRect(0, 0, f.w, f.h, r, Hex("#22803A"));
    c.paint.PushClip(Painter::RoundedRect(f.M(0.008f), f.M(0.008f), f.w - f.M(0.016f),
                                          f.h - f.M(0.016f), r - f.M(0.008f)));
    int bands = 10;
    for (int i = 0; i < bands; ++i)
        c.paint.FillRect(0, f.h * i / bands, f.w, f.h / bands + 1,
                         i % 2 ? Hex("#2F9E48") : Hex("#38AD52"));
    c.paint.FillRect(
        0, 0, f.w, f.h,
        Paint::Radial(WithAlpha(kWhite, 0.10f), WithAlpha(kWhite, 0), f.P(0.5f, 0.4f), f.M(0.9f)));
    c.paint.PopClip();
    Color line = WithAlpha(kWhite, 0.9f);
    float lw = std::max(2.0f, f.M(0.008f));
    float mx = f.X(0.05f), my = f.Y(0.035f);
    auto box = [&](float x, float y, float w, float h) {
        c.paint.Polyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}, lw, line);
    };
    box(mx, my, f.w - 2 * mx, f.h - 2 * my);
    c.paint.Line({mx, f.h / 2}, {f.w - mx, f.h / 2}, lw, line);
    c.paint.FillRing(f.P(0.5f, 0.5f), f.M(0.15f) + lw / 2, f.M(0.15f) - lw / 2, line);
    c.paint.FillCircle(f.P(0.5f, 0.5f), lw * 1.5f, line);
    for (int end = 0; end < 2; ++end) {
        float bw = f.X(0.6f), bh = f.Y(0.16f), gw = f.X(0.3f), gh = f.Y(0.06f);
        float top = end == 0 ? my : f.h - my - bh;
        float goal = end == 0 ? my : f.h - my - gh;
        box((f.w - bw) / 2, top, bw, bh);
        box((f.w - gw) / 2, goal, gw, gh);
        float spot = end == 0 ? my + f.Y(0.11f) : f.h - my - f.Y(0.11f);
        c.paint.FillCircle({f.w / 2, spot}, lw * 1.5f, line);
    }
}

}  // namespace

// A football: white ball, a black pentagon in the middle and parts of the
// ones around it, cut to the ball's outline.
void DrawBall(RecipeContext& c, Vec2 o, float r) {
    c.paint.FillCircle(o, r, Hex("#2A2F36"));
    c.paint.FillCircle(o, r * 0.97f, Paint::Vertical(kWhite, Hex("#D9DEE5"), o.y - r, o.y + r));
    Painter& p = c.paint;
    p.PushClip(Painter::Ellipse(o, r * 0.97f, r * 0.97f));
    auto pentagon = [&](Vec2 centre, float size, float turn) {
        Painter::Contour pts;
        for (int i = 0; i < 5; ++i) {
            float a = turn + 2 * kPi * i / 5 - kPi / 2;
            pts.push_back({centre.x + size * std::cos(a), centre.y + size * std::sin(a)});
        }
        p.Fill(pts, Hex("#1B1F24"));
    };
    pentagon(o, r * 0.3f, 0);
    for (int i = 0; i < 5; ++i) {
        // Seams from each corner of the middle patch out to the edge, and a
        // patch at the edge between each two seams.
        float a = 2 * kPi * i / 5 - kPi / 2;
        Vec2 from = o + Vec2{r * 0.3f * std::cos(a), r * 0.3f * std::sin(a)};
        Vec2 to = o + Vec2{r * std::cos(a), r * std::sin(a)};
        p.Line(from, to, r * 0.045f, Hex("#1B1F24"));
        float b = a + kPi / 5;
        pentagon(o + Vec2{r * 0.9f * std::cos(b), r * 0.9f * std::sin(b)}, r * 0.3f, b + kPi / 2);
    }
    p.PopClip();
}

void AddInterfaceRecipes() {
    struct Entry {
        const char* key;
        int w, h, border;
        void (*draw)(RecipeContext&);
    };
    static const Entry kEntries[] = {
        {"ui-white", 4, 4, 0, White},
        {"ui-button", 320, 120, 44, Button},
        {"ui-panel", 400, 400, 52, Panel},
        {"ui-slot", 100, 100, 24, Slot},
        {"ui-bar", 400, 48, 24, Bar},
        {"ui-background", 1080, 1950, 0, Background},
        {"ui-circle", 128, 128, 0, Circle},
        {"ui-ring", 128, 128, 0, Ring},
        {"ui-shadow", 128, 128, 0, SoftShadow},
        {"ui-dot", 48, 48, 0, Dot},
        {"ui-dot-selected", 48, 48, 0, DotSelected},
        {"ui-fade", 4, 64, 0, Fade},
        {"ui-star", 128, 128, 0, Star},
        {"ui-star-outline", 128, 128, 0, StarOutline},
        {"ui-coin", 128, 128, 0, Coin},
        {"ui-lock", 128, 128, 0, Lock},
        {"ui-lock-open", 128, 128, 0, [](RecipeContext& c) { DrawLock(c, true); }},
        {"ui-check", 128, 128, 0, Check},
        {"ui-arrow-left", 128, 128, 0, [](RecipeContext& c) { Arrow(c, true); }},
        {"ui-arrow-right", 128, 128, 0, [](RecipeContext& c) { Arrow(c, false); }},
        {"ui-plus", 128, 128, 0, Plus},
        {"ui-close", 128, 128, 0, Close},
        {"ui-gear", 128, 128, 0, Gear},
        {"ui-play", 128, 128, 0, Play},
        {"ui-home", 128, 128, 0, Home},
        {"ui-bulb", 128, 128, 0, Bulb},
        {"ui-globe", 128, 128, 0, Globe},
        {"ui-ball", 128, 128, 0, Ball},
        {"ui-pitch", 600, 900, 0, Pitch},
        {"ui-pitch-wide", 1000, 800, 0, Pitch},
    };
    for (const Entry& e : kEntries)
        PictureRecipes::Add({e.key, false, e.w, e.h, e.border, e.draw});
}

}  // namespace engine
