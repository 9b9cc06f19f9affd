// The interface pieces the screens are built from ("ui-button", "ui-star",
// ...), the pictures that name the quiz kinds ("4fotos", "Emojis", ...) and
// name cards. Pieces meant to be tinted by an image colour are drawn in white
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
#include "engine/pictures/RecipeShapes.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kWhite = Color::White();
const Color kFaceBottom = Hex("#E3E7EE");
const Color kLip = Hex("#AEB6C2");
const Color kLipDark = Hex("#959EAB");
const Color kShade = {0, 0, 0, 0.18f};

// Points in fractions of the bitmap.
struct Frame {
    float w, h;
    explicit Frame(const RecipeContext& c) : w(c.W()), h(c.H()) {}
    Vec2 P(float u, float v) const { return {u * w, v * h}; }
    float X(float u) const { return u * w; }
    float Y(float v) const { return v * h; }
    float M(float f) const { return f * std::min(w, h); }
};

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
    c.paint.FillRect(0, 0, f.w, f.h,
                     Paint::Radial(WithAlpha(Hex("#3FBF6A"), 0.22f), WithAlpha(Hex("#3FBF6A"), 0),
                                   f.P(0.5f, 0.12f), f.M(0.9f)));
    float period = 15 * c.scale, band = 4 * c.scale;
    std::vector<Painter::Contour> stripes;
    for (float x = -f.h; x < f.w + period; x += period)
        stripes.push_back({{x, 0}, {x + band, 0}, {x + band + f.h, f.h}, {x + f.h, f.h}});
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

void Coin(RecipeContext& c) {
    Frame f(c);
    Vec2 o = f.P(0.5f, 0.5f);
    c.paint.FillCircle(o, f.M(0.48f), Hex("#C98A00"));
    c.paint.FillCircle(o - Vec2{0, f.M(0.02f)}, f.M(0.45f),
                       Paint::Vertical(Hex("#FFE27A"), Hex("#F4A100"), 0, f.h));
    c.paint.FillRing(o, f.M(0.36f), f.M(0.32f), Hex("#D99A06"));
    c.paint.FillStar(o, f.M(0.22f), f.M(0.1f), 5, Hex("#FFF3C4"));
}

void Lock(RecipeContext& c) {
    Frame f(c);
    // The shackle: a thick arch above the body.
    Painter::Contour arch;
    Painter::AddArc(arch, f.P(0.5f, 0.42f), f.M(0.2f), f.M(0.22f), 180, 360);
    c.paint.Polyline({f.P(0.3f, 0.56f), f.P(0.3f, 0.42f)}, f.M(0.1f), Hex("#A7B0BC"));
    c.paint.Polyline({f.P(0.7f, 0.56f), f.P(0.7f, 0.42f)}, f.M(0.1f), Hex("#A7B0BC"));
    c.paint.Polyline(arch, f.M(0.1f), Hex("#A7B0BC"));
    c.paint.FillRoundedRect(f.X(0.16f), f.Y(0.48f), f.X(0.68f), f.Y(0.46f), f.M(0.09f),
                            Hex("#8C96A3"));
    c.paint.FillRoundedRect(f.X(0.16f), f.Y(0.46f), f.X(0.68f), f.Y(0.44f), f.M(0.09f),
                            Paint::Vertical(Hex("#FFD75E"), Hex("#F2A900"), f.Y(0.46f), f.Y(0.9f)));
    c.paint.FillCircle(f.P(0.5f, 0.63f), f.M(0.065f), Hex("#6B4A00"));
    c.paint.FillRoundedRect(f.X(0.475f), f.Y(0.64f), f.X(0.05f), f.Y(0.13f), f.M(0.02f),
                            Hex("#6B4A00"));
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

// The quiz kinds' own pictures.

void Backdrop(RecipeContext& c, Color top, Color bottom) {
    Frame f(c);
    c.paint.FillRoundedRect(0, 0, f.w, f.h, f.M(0.12f), Paint::Vertical(top, bottom, 0, f.h));
}

void FourPhotos(RecipeContext& c) {
    Frame f(c);
    Backdrop(c, Hex("#2B3A55"), Hex("#1B2538"));
    const Color tiles[4] = {Hex("#4EA8DE"), Hex("#52B788"), Hex("#F4A261"), Hex("#B5838D")};
    float gap = f.M(0.06f), size = (f.M(1) - 3 * gap) / 2;
    for (int i = 0; i < 4; ++i) {
        float x = gap + (i % 2) * (size + gap), y = gap + (i / 2) * (size + gap);
        c.paint.FillRoundedRect(x, y, size, size, size * 0.14f, tiles[i]);
        // A small landscape: a sun and two hills.
        c.paint.FillCircle({x + size * 0.7f, y + size * 0.3f}, size * 0.11f,
                           WithAlpha(kWhite, 0.9f));
        c.paint.Fill({{x + size * 0.12f, y + size * 0.82f},
                      {x + size * 0.42f, y + size * 0.42f},
                      {x + size * 0.62f, y + size * 0.66f},
                      {x + size * 0.72f, y + size * 0.56f},
                      {x + size * 0.88f, y + size * 0.82f}},
                     WithAlpha(kWhite, 0.9f));
    }
}

void ClubDisc(RecipeContext& c, Vec2 o, float r, Color a, Color b) {
    c.paint.FillCircle(o, r, kWhite);
    c.paint.FillCircle(o, r * 0.86f, a);
    c.paint.PushClip(Painter::Ellipse(o, r * 0.86f, r * 0.86f));
    c.paint.FillRect(o.x, o.y - r, r, 2 * r, b);
    c.paint.PopClip();
}

void Transfer(RecipeContext& c) {
    Frame f(c);
    Backdrop(c, Hex("#1F4E79"), Hex("#14324F"));
    ClubDisc(c, f.P(0.25f, 0.38f), f.M(0.17f), Hex("#D62828"), Hex("#F77F00"));
    ClubDisc(c, f.P(0.75f, 0.62f), f.M(0.17f), Hex("#1D4ED8"), Hex("#6CABDD"));
    c.paint.Polyline({f.P(0.36f, 0.55f), f.P(0.5f, 0.55f), f.P(0.5f, 0.45f), f.P(0.62f, 0.45f)},
                     f.M(0.05f), Hex("#FFD23F"));
    c.paint.Fill({f.P(0.6f, 0.37f), f.P(0.7f, 0.45f), f.P(0.6f, 0.53f)}, Hex("#FFD23F"));
    c.texts.push_back({"$", {f.X(0.1f), f.Y(0.7f), f.X(0.3f), f.Y(0.22f)}, Hex("#FFD23F"), true});
}

void Career(RecipeContext& c) {
    Frame f(c);
    Backdrop(c, Hex("#3A2E5C"), Hex("#251C3D"));
    const Vec2 stops[4] = {f.P(0.18f, 0.74f), f.P(0.4f, 0.38f), f.P(0.62f, 0.64f),
                           f.P(0.82f, 0.26f)};
    const Color colours[4] = {Hex("#D62828"), Hex("#1D4ED8"), Hex("#FFD23F"), Hex("#2A9D8F")};
    c.paint.Polyline({stops[0], stops[1], stops[2], stops[3]}, f.M(0.035f),
                     WithAlpha(kWhite, 0.7f));
    for (int i = 0; i < 4; ++i)
        ClubDisc(c, stops[i], f.M(0.11f), colours[i], Darker(colours[i], 0.3f));
}

void TeamSheet(RecipeContext& c) {
    Frame f(c);
    Backdrop(c, Hex("#38AD52"), Hex("#2F9E48"));
    Color line = WithAlpha(kWhite, 0.75f);
    float lw = f.M(0.018f);
    c.paint.Line(f.P(0.08f, 0.5f), f.P(0.92f, 0.5f), lw, line);
    c.paint.FillRing(f.P(0.5f, 0.5f), f.M(0.13f), f.M(0.13f) - lw, line);
    const float rows[4][5] = {{0.5f, -1, -1, -1, -1},
                              {0.15f, 0.38f, 0.62f, 0.85f, -1},
                              {0.15f, 0.38f, 0.62f, 0.85f, -1},
                              {0.35f, 0.65f, -1, -1, -1}};
    const float ys[4] = {0.88f, 0.7f, 0.42f, 0.16f};
    for (int r = 0; r < 4; ++r)
        for (float x : rows[r])
            if (x >= 0) {
                c.paint.FillCircle(f.P(x, ys[r] + 0.012f), f.M(0.065f), kShade);
                c.paint.FillCircle(f.P(x, ys[r]), f.M(0.06f), r == 0 ? Hex("#FFD23F") : kWhite);
            }
}

void Kit(RecipeContext& c) {
    Frame f(c);
    Backdrop(c, Hex("#0F4C81"), Hex("#0A3358"));
    KitStyle shirt{Hex("#D62828"), kWhite};
    DrawShirt(c, {f.X(0.04f), f.Y(0.04f), f.M(0.64f), f.M(0.64f)}, shirt);
    KitStyle shorts{kWhite, Hex("#D62828")};
    DrawShorts(c, {f.X(0.5f), f.Y(0.56f), f.M(0.44f), f.M(0.36f)}, shorts);
}

void Smiley(RecipeContext& c) {
    Frame f(c);
    Vec2 o = f.P(0.5f, 0.5f);
    float r = f.M(0.46f);
    c.paint.FillCircle(o + Vec2{0, r * 0.04f}, r, Hex("#E09B00"));
    c.paint.FillCircle(o, r, Paint::Vertical(Hex("#FFE36E"), Hex("#FFB703"), o.y - r, o.y + r));
    c.paint.FillEllipse(o + Vec2{-r * 0.35f, -r * 0.2f}, r * 0.11f, r * 0.17f, Hex("#5A3A00"));
    c.paint.FillEllipse(o + Vec2{r * 0.35f, -r * 0.2f}, r * 0.11f, r * 0.17f, Hex("#5A3A00"));
    Painter::Contour smile;
    Painter::AddArc(smile, o + Vec2{0, r * 0.05f}, r * 0.55f, r * 0.5f, 25, 155);
    c.paint.Polyline(smile, r * 0.11f, Hex("#5A3A00"));
}

void GreyPanel(RecipeContext& c) {
    Frame f(c);
    c.paint.FillRoundedRect(0, 0, f.w, f.h, f.M(0.1f),
                            Paint::Vertical(Hex("#A3AAB5"), Hex("#7D8592"), 0, f.h));
    float e = f.M(0.025f);
    c.paint.Fill({Painter::RoundedRect(e, e, f.w - 2 * e, f.h - 2 * e, f.M(0.1f) - e),
                  Painter::RoundedRect(2 * e, 2 * e, f.w - 4 * e, f.h - 4 * e, f.M(0.1f) - 2 * e)},
                 WithAlpha(kWhite, 0.25f), Painter::FillRule::EvenOdd);
    c.texts.push_back({"?", {0, f.Y(0.1f), f.w, f.Y(0.8f)}, WithAlpha(kWhite, 0.55f), true});
}

void Trophy(RecipeContext& c) {
    Frame f(c);
    c.paint.FillCircle(f.P(0.5f, 0.5f), f.M(0.5f),
                       Paint::Vertical(Hex("#1D4E9E"), Hex("#12346B"), 0, f.h));
    c.paint.FillRing(f.P(0.5f, 0.5f), f.M(0.5f), f.M(0.46f), Hex("#D62828"));
    Paint gold = Paint::Vertical(Hex("#FFE27A"), Hex("#D99A06"), f.Y(0.2f), f.Y(0.82f));
    // Handles, then the bowl, the stem and the base.
    c.paint.FillRing(f.P(0.31f, 0.36f), f.M(0.11f), f.M(0.07f), Hex("#E8B100"));
    c.paint.FillRing(f.P(0.69f, 0.36f), f.M(0.11f), f.M(0.07f), Hex("#E8B100"));
    Painter::Contour bowl = {f.P(0.3f, 0.22f), f.P(0.7f, 0.22f)};
    Painter::AddArc(bowl, f.P(0.5f, 0.3f), f.M(0.2f), f.M(0.24f), 0, 180);
    c.paint.Fill(bowl, gold);
    c.paint.Fill({f.P(0.46f, 0.52f), f.P(0.54f, 0.52f), f.P(0.56f, 0.68f), f.P(0.44f, 0.68f)},
                 gold);
    c.paint.FillRoundedRect(f.X(0.34f), f.Y(0.67f), f.X(0.32f), f.Y(0.1f), f.M(0.02f), gold);
    c.paint.FillRect(f.X(0.38f), f.Y(0.7f), f.X(0.24f), f.Y(0.03f), Hex("#7A5200"));
    c.paint.FillStar(f.P(0.5f, 0.33f), f.M(0.07f), f.M(0.03f), 5, Hex("#FFF3C4"));
}

void NameCard(RecipeContext& c) {
    Frame f(c);
    float r = f.M(0.22f);
    c.paint.FillRoundedRect(0, f.M(0.04f), f.w, f.h - f.M(0.04f), r, Hex("#0B1A40"));
    c.paint.FillRoundedRect(0, 0, f.w, f.h - f.M(0.04f), r,
                            Paint::Vertical(Hex("#2D4EA2"), Hex("#1B3272"), 0, f.h));
    std::string text = CardName(c.argument);
    float pad = f.M(0.14f);
    c.texts.push_back(
        {text, {pad, pad * 0.8f, f.w - 2 * pad, f.h - 2 * pad}, kWhite, true, {0, 0, 0, 0.35f}});
}

}  // namespace

std::string CardName(std::string_view argument) {
    std::u32string letters = DecodeUtf8(argument);
    for (char32_t& letter : letters)
        letter = letter == U'-' || letter == U'_' ? U' ' : ToUpperLetter(letter);
    return EncodeUtf8(letters);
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
        {"ui-coin", 128, 128, 0, Coin},
        {"ui-lock", 128, 128, 0, Lock},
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
        {"4fotos", 256, 256, 0, FourPhotos},
        {"fichajes", 256, 256, 0, Transfer},
        {"Transfers", 256, 256, 0, Career},
        {"Equipo", 256, 256, 0, TeamSheet},
        {"pantalon", 256, 256, 0, Kit},
        {"Emojis", 256, 256, 0, Smiley},
        {"grey_panel", 400, 300, 0, GreyPanel},
        {"copaAmerica", 256, 256, 0, Trophy},
    };
    for (const Entry& e : kEntries)
        PictureRecipes::Add({e.key, false, e.w, e.h, e.border, e.draw});
    PictureRecipes::Add({"card-", true, 400, 120, 0, NameCard});
}

}  // namespace engine
