// National flags ("flag-<code>"): real, simplified flags for the football
// nations a quiz is likely to name, by country code (ISO letters, plus the
// home nations: "en", "gb-eng", "sco", "wal", ...) or by name in English or
// Spanish ("spain", "espana"). Any other code gets a tricolour derived from
// its name, the same on every run. All flags are 3:2.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/pictures/Palette.h"
#include "engine/pictures/PictureRecipes.h"
#include "game/art/ArtRecipes.h"

namespace crossbar::art {

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kW = Color::White();

// Lets the drawing functions place things by fractions of the canvas. Emblem sizes are mostly
// given as multiples of h on both axes, because a fraction of w and the same fraction of h differ
// in pixels and would squash circles and squares. It keeps a reference to the context and must not
// outlive it.
struct Flag {
    RecipeContext& c;
    float w, h;
    explicit Flag(RecipeContext& context) : c(context), w(context.W()), h(context.H()) {}
    // On a 300 by 200 canvas P(0.4, 0.5) is (120, 100); v grows downwards.
    Vec2 P(float u, float v) const { return {u * w, v * h}; }

    void Rect(float u, float v, float du, float dv, Color col) const {
        c.paint.FillRect(u * w, v * h, du * w, dv * h, col);
    }
    // Bands of equal or given weights, top to bottom or left to right.
    void Bands(bool vertical, std::vector<std::pair<Color, float>> bands) const {
        // Weights are relative. 1, 2, 1 on a height of 200 total 4, so the bands start at 0, 50
        // and 150. The weights must not add up to zero.
        float total = 0, at = 0;
        for (auto& b : bands)
            total += b.second;
        for (auto& [col, weight] : bands) {
            // The extra pixel in the fills below runs under the next band, which is painted over
            // it, so rounding leaves no seam. The last band spills past the edge, where DrawFlag's
            // clip cuts it.
            float from = at / total, size = weight / total;
            if (vertical)
                c.paint.FillRect(from * w, 0, size * w + 1, h, col);
            else
                c.paint.FillRect(0, from * h, w, size * h + 1, col);
            at += weight;
        }
    }
    void H(std::initializer_list<Color> cols) const { Equal(false, cols); }
    void V(std::initializer_list<Color> cols) const { Equal(true, cols); }
    void Equal(bool vertical, std::initializer_list<Color> cols) const {
        std::vector<std::pair<Color, float>> bands;
        for (Color col : cols)
            bands.push_back({col, 1});
        Bands(vertical, bands);
    }
    void Stripes(int n, Color a, Color b) const {
        // Even stripes take `a`, so with an odd count the first and last match: 13 stripes give
        // seven of `a` and six of `b`.
        for (int i = 0; i < n; ++i)
            c.paint.FillRect(0, h * i / n, w, h / n + 1, i % 2 ? b : a);
    }
    // A cross with its upright at `at` (fraction of the width), bar `thick` of the height.
    void Cross(Color col, float at, float thick) const {
        // Both bars take their thickness from the height, which keeps the arms equally wide on a
        // 3:2 canvas. With `at` 0.5 and `thick` 0.2 at 300 by 200, the bar covers y 80 to 120 and
        // the upright x 130 to 170.
        c.paint.FillRect(0, h * (0.5f - thick / 2), w, h * thick, col);
        c.paint.FillRect(w * at - h * thick / 2, 0, h * thick, h, col);
    }
    // The default inner colour has zero alpha, which means a plain two-colour cross. When one is
    // given, it goes on top of the wider cross and leaves a border of 0.065 of the height on
    // either side, 13 pixels at 200.
    void Nordic(Color bg, Color cross, Color inner = Color::Clear()) const {
        c.paint.FillRect(0, 0, w, h, bg);
        Cross(cross, 0.36f, 0.25f);
        if (inner.a > 0) Cross(inner, 0.36f, 0.12f);
    }
    void Star(Vec2 at, float r, Color col, float turn = 0) const {
        // The star is built around the origin so that the rotation below turns it about its own
        // centre; `at` is added afterwards. 0.382 is the inner to outer radius ratio of a regular
        // pentagram.
        Painter::Contour star = Painter::Star({0, 0}, r, r * 0.382f, 5);
        // Both new coordinates are worked out from the old p before it is assigned. Setting p.x
        // first and p.y after would feed the turned x into the second formula and distort the
        // star.
        for (Vec2& p : star)
            p = {at.x + p.x * std::cos(turn) - p.y * std::sin(turn),
                 at.y + p.x * std::sin(turn) + p.y * std::cos(turn)};
        c.paint.Fill(star, col);
    }
    void Circle(Vec2 at, float r, Color col) const { c.paint.FillCircle(at, r, col); }
    // A crescent opening to the right, and a star beside it.
    void CrescentStar(Vec2 at, float r, Color col, Color bg) const {
        Circle(at, r, col);
        // The crescent is made by painting over the disc, not by cutting a hole, so `bg` must
        // equal the colour already underneath. The smaller disc reaches 1.05r to the right, past
        // the first one's edge, which opens that side, and leaves 0.45r of crescent at the left.
        // The star must come last because it overlaps the covering disc.
        Circle(at + Vec2{r * 0.25f, 0}, r * 0.8f, bg);
        Star(at + Vec2{r * 0.95f, 0}, r * 0.42f, col, -kPi / 10);
    }
    void Sun(Vec2 at, float r, Color col) const {
        c.paint.FillStar(at, r, r * 0.62f, 16, col);
        Circle(at, r * 0.55f, col);
    }
    // Draws with `draw`, keeping only what falls inside `clip`.
    void Clipped(const Painter::Contour& clip, const std::function<void(Painter&)>& draw) const {
        // Push and pop must stay paired, since this clip nests inside the one DrawFlag has set.
        // `draw` is called before this returns, so callers may capture their locals by reference.
        c.paint.PushClip(clip);
        draw(c.paint);
        c.paint.PopClip();
    }
    void UnionJack(float x, float y, float uw, float uh) const {
        // Position and size are in pixels here, not fractions, so the same code fills a whole flag
        // or a canton. The clip is needed because the thick diagonals stick out beyond the
        // corners.
        Clipped(Painter::Rect(x, y, uw, uh), [&](Painter& p) {
            p.FillRect(x, y, uw, uh, Hex("#012169"));
            // Painted back to front: white diagonals, thinner red ones, then the white upright
            // cross over both and the red cross on it. With a height of 200 the white bars are
            // 66.7 thick and the red 40, so a white edge of 13.3 shows on both sides.
            p.Line({x, y}, {x + uw, y + uh}, uh * 0.2f, kW);
            p.Line({x + uw, y}, {x, y + uh}, uh * 0.2f, kW);
            p.Line({x, y}, {x + uw, y + uh}, uh * 0.067f, Hex("#C8102E"));
            p.Line({x + uw, y}, {x, y + uh}, uh * 0.067f, Hex("#C8102E"));
            p.FillRect(x, y + uh / 3, uw, uh / 3, kW);
            p.FillRect(x + uw / 2 - uh / 6, y, uh / 3, uh, kW);
            p.FillRect(x, y + uh * 0.4f, uw, uh * 0.2f, Hex("#C8102E"));
            p.FillRect(x + uw / 2 - uh * 0.1f, y, uh * 0.2f, uh, Hex("#C8102E"));
        });
    }
};

using Draw = void (*)(Flag&);

// `draw` is a plain function pointer, so the lambdas in the table cannot capture anything; what
// they need comes in through the Flag.
struct Entry {
    const char* names;  // space-separated codes and names
    Draw draw;
};

// Searched from the top, and the first entry holding the word wins, so a word should appear once.
// Words must be spelt the way Key() leaves them, in lower case without spaces or accents, or they
// can never match: "costarica", not "Costa Rica". Within a drawing, later calls cover earlier
// ones.
const Entry kFlags[] = {
    {"es esp spain espana",
     [](Flag& f) {
         f.Bands(false, {{Hex("#AA151B"), 1}, {Hex("#F1BF00"), 2}, {Hex("#AA151B"), 1}});
     }},
    {"en eng gb-eng england inglaterra",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, kW);
         f.Cross(Hex("#CE1124"), 0.5f, 0.2f);
     }},
    {"gb uk greatbritain unitedkingdom reinounido", [](Flag& f) { f.UnionJack(0, 0, f.w, f.h); }},
    {"sco gb-sct scotland escocia",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#005EB8"));
         // The ends of the diagonals overhang the corners and are trimmed by DrawFlag's clip.
         f.c.paint.Line({0, 0}, {f.w, f.h}, f.h * 0.18f, kW);
         f.c.paint.Line({f.w, 0}, {0, f.h}, f.h * 0.18f, kW);
     }},
    {"wal gb-wls wales gales",
     [](Flag& f) {
         f.H({kW, Hex("#00B140")});
         // A simplified red dragon, walking to the left.
         f.c.paint.Fill({f.P(0.26f, 0.3f), f.P(0.36f, 0.26f), f.P(0.42f, 0.36f), f.P(0.58f, 0.22f),
                         f.P(0.66f, 0.4f), f.P(0.74f, 0.42f), f.P(0.86f, 0.34f), f.P(0.8f, 0.5f),
                         f.P(0.72f, 0.56f), f.P(0.7f, 0.74f), f.P(0.62f, 0.74f), f.P(0.6f, 0.6f),
                         f.P(0.46f, 0.62f), f.P(0.44f, 0.76f), f.P(0.36f, 0.76f), f.P(0.36f, 0.56f),
                         f.P(0.3f, 0.44f), f.P(0.22f, 0.42f)},
                        Hex("#D30731"));
     }},
    {"ie irl ireland irlanda",
     [](Flag& f) {
         f.V({Hex("#169B62"), kW, Hex("#FF883E")});
     }},
    {"fr fra france francia",
     [](Flag& f) {
         f.V({Hex("#0055A4"), kW, Hex("#EF4135")});
     }},
    {"de ger deu germany alemania",
     [](Flag& f) {
         f.H({Hex("#1A1A1A"), Hex("#DD0000"), Hex("#FFCE00")});
     }},
    {"it ita italy italia",
     [](Flag& f) {
         f.V({Hex("#009246"), kW, Hex("#CE2B37")});
     }},
    {"pt por portugal",
     [](Flag& f) {
         // Weights 2 and 3 put the seam at 2/5 of the width, which is why the ring and shield are
         // centred on 0.4. Change one and the other must follow.
         f.Bands(true, {{Hex("#006600"), 2}, {Hex("#FF0000"), 3}});
         f.c.paint.FillRing(f.P(0.4f, 0.5f), f.h * 0.25f, f.h * 0.19f, Hex("#FFCC00"));
         f.c.paint.FillRoundedRect(f.w * 0.4f - f.h * 0.12f, f.h * 0.36f, f.h * 0.24f, f.h * 0.28f,
                                   f.h * 0.08f, kW);
         // Inset by 0.03 of the height on all four sides, so the white shape below shows as an
         // even rim.
         f.c.paint.FillRoundedRect(f.w * 0.4f - f.h * 0.09f, f.h * 0.39f, f.h * 0.18f, f.h * 0.22f,
                                   f.h * 0.06f, Hex("#003399"));
     }},
    {"br bra brazil brasil",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#009C3B"));
         f.c.paint.Fill({f.P(0.5f, 0.1f), f.P(0.92f, 0.5f), f.P(0.5f, 0.9f), f.P(0.08f, 0.5f)},
                        Hex("#FFDF00"));
         Vec2 o = f.P(0.5f, 0.5f);
         float r = f.h * 0.23f;
         f.Circle(o, r, Hex("#002776"));
         // The white band is part of a circle 2.2 times the disc's radius, centred below it. Its
         // highest point is level with the disc's centre and 0.4r to the left, so the band falls
         // away to the right. The arc from 230 to 320 degrees is longer than the disc is wide,
         // hence the clip.
         f.Clipped(Painter::Ellipse(o, r, r), [&](Painter& p) {
             Painter::Contour band;
             Painter::AddArc(band, o + Vec2{-r * 0.4f, r * 2.2f}, r * 2.2f, r * 2.2f, 230, 320);
             p.Polyline(band, r * 0.2f, kW);
         });
         for (Vec2 s : {Vec2{0.46f, 0.6f}, Vec2{0.54f, 0.64f}, Vec2{0.5f, 0.68f},
                        Vec2{0.58f, 0.58f}, Vec2{0.42f, 0.66f}})
             f.Star(f.P(s.x, s.y), f.h * 0.018f, kW);
     }},
    {"ar arg argentina",
     [](Flag& f) {
         f.H({Hex("#74ACDF"), kW, Hex("#74ACDF")});
         f.Sun(f.P(0.5f, 0.5f), f.h * 0.12f, Hex("#F6B40E"));
     }},
    {"uy uru uruguay",
     [](Flag& f) {
         f.Stripes(9, kW, Hex("#0038A8"));
         // Five of the nine stripes high, so the square ends exactly where a blue stripe begins.
         // The sun's centre at 5/18 is half of that.
         f.c.paint.FillRect(0, 0, f.h * 5 / 9, f.h * 5 / 9, kW);
         f.Sun({f.h * 5 / 18, f.h * 5 / 18}, f.h * 0.19f, Hex("#FCD116"));
     }},
    {"nl ned holland netherlands holanda paisesbajos",
     [](Flag& f) {
         f.H({Hex("#AE1C28"), kW, Hex("#21468B")});
     }},
    {"be bel belgium belgica",
     [](Flag& f) {
         f.V({Hex("#1A1A1A"), Hex("#FDDA24"), Hex("#EF3340")});
     }},
    {"hr cro croatia croacia",
     [](Flag& f) {
         f.H({Hex("#FF0000"), kW, Hex("#171796")});
         float s = f.h * 0.36f, x = (f.w - s) / 2, y = f.h * 0.3f;
         // The outline goes along the top, down the right side and back along a half ellipse, from
         // 0 degrees at the right through the bottom to 180 at the left. Filling closes the left
         // side.
         Painter::Contour shield = {{x, y}, {x + s, y}, {x + s, y + s * 0.6f}};
         Painter::AddArc(shield, {x + s / 2, y + s * 0.6f}, s / 2, s * 0.5f, 0, 180);
         f.c.paint.Fill(shield, kW);
         // The shield is 1.1s deep and the cells are s/5 high, so five columns need six rows to
         // reach the tip; the clip removes the surplus. Cells with an even row plus column are
         // red, starting at the top left, and are half a pixel larger to hide seams.
         f.Clipped(shield, [&](Painter& p) {
             for (int r = 0; r < 6; ++r)
                 for (int col = 0; col < 5; ++col)
                     if ((r + col) % 2 == 0)
                         p.FillRect(x + col * s / 5, y + r * s / 5, s / 5 + 0.5f, s / 5 + 0.5f,
                                    Hex("#FF0000"));
         });
     }},
    {"mx mex mexico",
     [](Flag& f) {
         f.V({Hex("#006847"), kW, Hex("#CE1126")});
         f.c.paint.FillEllipse(f.P(0.5f, 0.47f), f.h * 0.1f, f.h * 0.12f, Hex("#8C5A2B"));
         Painter::Contour wreath;
         // Angles run clockwise from the right as y points down, so 20 to 160 is the lower part
         // and the wreath stays open at the top.
         Painter::AddArc(wreath, f.P(0.5f, 0.5f), f.h * 0.16f, f.h * 0.15f, 20, 160);
         f.c.paint.Polyline(wreath, f.h * 0.035f, Hex("#2E7D32"));
     }},
    {"us usa unitedstates estadosunidos",
     [](Flag& f) {
         f.Stripes(13, Hex("#B22234"), kW);
         // The canton is seven of the thirteen stripes high, so its lower edge falls on a stripe
         // boundary.
         float cw = f.w * 0.4f, ch = f.h * 7 / 13;
         f.c.paint.FillRect(0, 0, cw, ch, Hex("#3C3B6E"));
         // Nine rows alternate six and five stars, 5 x 6 + 4 x 5 = 50. Columns sit on twelfths of
         // the canton, 1, 3 ... 11 in the long rows and 2, 4 ... 10 in the short ones, which
         // staggers them; rows sit on tenths.
         for (int r = 0; r < 9; ++r)
             for (int k = 0; k < (r % 2 ? 5 : 6); ++k)
                 f.Star({cw * (k * 2 + (r % 2 ? 2 : 1)) / 12, ch * (r + 1) / 10}, ch * 0.035f, kW);
     }},
    {"co col colombia",
     [](Flag& f) {
         f.Bands(false, {{Hex("#FCD116"), 2}, {Hex("#003893"), 1}, {Hex("#CE1126"), 1}});
     }},
    {"ec ecu ecuador",
     [](Flag& f) {
         f.Bands(false, {{Hex("#FFDD00"), 2}, {Hex("#034EA2"), 1}, {Hex("#ED1C24"), 1}});
         f.c.paint.FillEllipse(f.P(0.5f, 0.5f), f.h * 0.1f, f.h * 0.13f, Hex("#6CABDD"));
         f.c.paint.FillRing(f.P(0.5f, 0.5f), f.h * 0.13f, f.h * 0.1f, Hex("#8C5A2B"));
     }},
    {"ve ven venezuela",
     [](Flag& f) {
         f.H({Hex("#FFCC00"), Hex("#00247D"), Hex("#CF142B")});
         for (int i = 0; i < 8; ++i) {
             // Spreads eight stars over the upper half circle, 22.5 degrees apart: i = 0 gives
             // 191.25 degrees and i = 7 gives 348.75. Sines are negative there, and negative y is
             // up, so the stars arch above the centre. The half step keeps the arch symmetrical.
             float a = kPi * (1.0f + (i + 0.5f) / 8);
             f.Star(f.P(0.5f, 0.62f) + Vec2{std::cos(a) * f.h * 0.26f, std::sin(a) * f.h * 0.26f},
                    f.h * 0.03f, kW);
         }
     }},
    {"cl chi chile",
     [](Flag& f) {
         f.H({kW, Hex("#D52B1E")});
         // Half the height on both axes makes the canton square, with the star at its middle, h /
         // 4.
         f.c.paint.FillRect(0, 0, f.h / 2, f.h / 2, Hex("#0039A6"));
         f.Star({f.h / 4, f.h / 4}, f.h * 0.11f, kW);
     }},
    {"pe per peru",
     [](Flag& f) {
         f.V({Hex("#D91023"), kW, Hex("#D91023")});
     }},
    {"py par paraguay",
     [](Flag& f) {
         f.H({Hex("#D52B1E"), kW, Hex("#0038A8")});
         f.c.paint.FillRing(f.P(0.5f, 0.5f), f.h * 0.11f, f.h * 0.08f, Hex("#2E7D32"));
         f.Star(f.P(0.5f, 0.5f), f.h * 0.05f, Hex("#FCD116"));
     }},
    {"bo bol bolivia",
     [](Flag& f) {
         f.H({Hex("#D52B1E"), Hex("#F9E300"), Hex("#007934")});
     }},
    {"cr crc costarica",
     [](Flag& f) {
         // The weights total 6, so the red band takes a third of the height.
         f.Bands(false,
                 {{Hex("#002B7F"), 1}, {kW, 1}, {Hex("#CE1126"), 2}, {kW, 1}, {Hex("#002B7F"), 1}});
     }},
    {"hn hon honduras",
     [](Flag& f) {
         f.H({Hex("#0073CF"), kW, Hex("#0073CF")});
         for (Vec2 s : {Vec2{0.5f, 0.5f}, Vec2{0.4f, 0.42f}, Vec2{0.4f, 0.58f}, Vec2{0.6f, 0.42f},
                        Vec2{0.6f, 0.58f}})
             f.Star(f.P(s.x, s.y), f.h * 0.04f, Hex("#0073CF"));
     }},
    {"ca can canada",
     [](Flag& f) {
         f.Bands(true, {{Hex("#D80621"), 1}, {kW, 2}, {Hex("#D80621"), 1}});
         // A maple leaf, simplified to eleven points.
         Vec2 o = f.P(0.5f, 0.52f);
         // One leaf unit is 0.32 of the height. The points below run from -1 to 0.9 vertically, so
         // the leaf spans 0.2 to about 0.81 of the height.
         float s = f.h * 0.32f;
         Painter::Contour leaf;
         // Apart from the top point, the outline mirrors itself about x = 0; moving a point means
         // moving its partner with the opposite x as well.
         const float pts[][2] = {
             {0, -1},         {0.18f, -0.62f}, {0.42f, -0.72f}, {0.34f, -0.2f},  {0.8f, -0.42f},
             {0.7f, -0.1f},   {0.92f, 0.02f},  {0.46f, 0.36f},  {0.52f, 0.52f},  {0.05f, 0.46f},
             {0.05f, 0.9f},   {-0.05f, 0.9f},  {-0.05f, 0.46f}, {-0.52f, 0.52f}, {-0.46f, 0.36f},
             {-0.92f, 0.02f}, {-0.7f, -0.1f},  {-0.8f, -0.42f}, {-0.34f, -0.2f}, {-0.42f, -0.72f},
             {-0.18f, -0.62f}};
         for (auto& p : pts)
             leaf.push_back({o.x + p[0] * s, o.y + p[1] * s});
         f.c.paint.Fill(leaf, Hex("#D80621"));
     }},
    {"jp jpn japan japon",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, kW);
         f.Circle(f.P(0.5f, 0.5f), f.h * 0.3f, Hex("#BC002D"));
     }},
    {"kr kor southkorea korea coreadelsur corea",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, kW);
         Vec2 o = f.P(0.5f, 0.5f);
         float r = f.h * 0.25f;
         // The swirl depends on this order: a blue disc, its upper half painted red, then a red
         // half-size disc at the left and a blue one at the right. The small discs touch at the
         // centre and turn the straight dividing line into an S.
         f.Circle(o, r, Hex("#003478"));
         f.Clipped(Painter::Ellipse(o, r, r),
                   [&](Painter& p) { p.FillRect(o.x - r, o.y - r, 2 * r, r, Hex("#CD2E3A")); });
         f.Circle(o + Vec2{-r / 2, 0}, r / 2, Hex("#CD2E3A"));
         f.Circle(o + Vec2{r / 2, 0}, r / 2, Hex("#003478"));
         // The four trigrams, reduced to three bars each.
         for (int q = 0; q < 4; ++q) {
             // q counts left to right and then down: 0 top left, 1 top right, 2 bottom left, 3
             // bottom right.
             float sx = q % 2 ? 1 : -1, sy = q < 2 ? -1 : 1;
             Vec2 at = o + Vec2{sx * f.h * 0.5f, sy * f.h * 0.3f};
             // The atan2 gives the direction from the centre out to this corner, and the quarter
             // turn makes `along` perpendicular to it. `across` then lies on the line to the
             // centre, so the three bars are stacked along the diagonal.
             float angle = std::atan2(sy * 0.3f, sx * 0.5f) + kPi / 2;
             Vec2 along{std::cos(angle), std::sin(angle)}, across{-along.y, along.x};
             for (int b = -1; b <= 1; ++b) {
                 // With a height of 200 the bars are 9 apart and 5.6 thick, which leaves gaps of
                 // 3.4.
                 Vec2 mid = at + across * (b * f.h * 0.045f);
                 f.c.paint.Line(mid - along * (f.h * 0.07f), mid + along * (f.h * 0.07f),
                                f.h * 0.028f, Hex("#1A1A1A"));
             }
         }
     }},
    {"au aus australia",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#012169"));
         // Halving both sides keeps the canton in the flag's own proportions. The field must be
         // painted first, as it covers the whole canvas.
         f.UnionJack(0, 0, f.w / 2, f.h / 2);
         f.c.paint.FillStar(f.P(0.25f, 0.75f), f.h * 0.1f, f.h * 0.05f, 7, kW);
         for (Vec2 s :
              {Vec2{0.75f, 0.2f}, Vec2{0.62f, 0.45f}, Vec2{0.88f, 0.4f}, Vec2{0.75f, 0.84f}})
             f.c.paint.FillStar(f.P(s.x, s.y), f.h * 0.05f, f.h * 0.024f, 7, kW);
     }},
    {"nz nzl newzealand nuevazelanda",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#012169"));
         f.UnionJack(0, 0, f.w / 2, f.h / 2);
         for (Vec2 s :
              {Vec2{0.75f, 0.2f}, Vec2{0.64f, 0.45f}, Vec2{0.86f, 0.42f}, Vec2{0.75f, 0.8f}}) {
             // The white star goes first and the smaller red one on top, so the white remains as
             // an outline.
             f.Star(f.P(s.x, s.y), f.h * 0.06f, kW);
             f.Star(f.P(s.x, s.y), f.h * 0.042f, Hex("#C8102E"));
         }
     }},
    {"ch sui switzerland suiza",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#FF0000"));
         // Both bars are 0.6 by 0.2 of the height and are centred from w / 2, which gives equal
         // arms whatever the width.
         f.c.paint.FillRect(f.w / 2 - f.h * 0.1f, f.h * 0.2f, f.h * 0.2f, f.h * 0.6f, kW);
         f.c.paint.FillRect(f.w / 2 - f.h * 0.3f, f.h * 0.4f, f.h * 0.6f, f.h * 0.2f, kW);
     }},
    {"at aut austria",
     [](Flag& f) {
         f.H({Hex("#C8102E"), kW, Hex("#C8102E")});
     }},
    {"dk den denmark dinamarca", [](Flag& f) { f.Nordic(Hex("#C8102E"), kW); }},
    {"se swe sweden suecia", [](Flag& f) { f.Nordic(Hex("#006AA7"), Hex("#FECC00")); }},
    {"no nor norway noruega", [](Flag& f) { f.Nordic(Hex("#BA0C2F"), kW, Hex("#00205B")); }},
    {"fi fin finland finlandia", [](Flag& f) { f.Nordic(kW, Hex("#002F6C")); }},
    {"is isl iceland islandia", [](Flag& f) { f.Nordic(Hex("#02529C"), kW, Hex("#DC1E35")); }},
    {"pl pol poland polonia",
     [](Flag& f) {
         f.H({kW, Hex("#DC143C")});
     }},
    {"ru rus russia rusia",
     [](Flag& f) {
         f.H({kW, Hex("#0039A6"), Hex("#D52B1E")});
     }},
    {"ua ukr ukraine ucrania",
     [](Flag& f) {
         f.H({Hex("#0057B7"), Hex("#FFD700")});
     }},
    {"cz cze czechia czechrepublic chequia",
     [](Flag& f) {
         f.H({kW, Hex("#D7141A")});
         // Painted after the bands, over their left ends; its tip lies at the flag's centre, on
         // the line between them.
         f.c.paint.Fill({f.P(0, 0), f.P(0.5f, 0.5f), f.P(0, 1)}, Hex("#11457E"));
     }},
    {"sk svk slovakia eslovaquia",
     [](Flag& f) {
         f.H({kW, Hex("#0B4EA2"), Hex("#EE1C25")});
         // The shield is 0.8s wide and s deep, so its middle is at x + 0.4s. The upright (0.36s +
         // half of 0.08s) and both crossbars are centred there; resizing one means shifting its
         // start too.
         float x = f.w * 0.22f, y = f.h * 0.24f, s = f.h * 0.5f;
         Painter::Contour shield = {{x, y}, {x + s * 0.8f, y}, {x + s * 0.8f, y + s * 0.55f}};
         Painter::AddArc(shield, {x + s * 0.4f, y + s * 0.55f}, s * 0.4f, s * 0.45f, 0, 180);
         f.c.paint.Fill(shield, Hex("#EE1C25"));
         f.c.paint.FillRect(x + s * 0.36f, y + s * 0.1f, s * 0.08f, s * 0.6f, kW);
         f.c.paint.FillRect(x + s * 0.2f, y + s * 0.22f, s * 0.4f, s * 0.07f, kW);
         f.c.paint.FillRect(x + s * 0.14f, y + s * 0.38f, s * 0.52f, s * 0.07f, kW);
     }},
    {"rs srb serbia",
     [](Flag& f) {
         f.H({Hex("#C6363C"), Hex("#0C4076"), kW});
         f.c.paint.FillRoundedRect(f.w * 0.26f, f.h * 0.26f, f.h * 0.3f, f.h * 0.4f, f.h * 0.1f,
                                   Hex("#C6363C"));
         // Starts 0.12 of the height into a shield 0.3 wide and is 0.06 wide itself, so it sits in
         // the middle.
         f.c.paint.FillRect(f.w * 0.26f + f.h * 0.12f, f.h * 0.3f, f.h * 0.06f, f.h * 0.3f, kW);
     }},
    {"si svn slovenia eslovenia",
     [](Flag& f) {
         f.H({kW, Hex("#005DA4"), Hex("#ED1C24")});
         f.c.paint.FillRoundedRect(f.w * 0.2f, f.h * 0.2f, f.h * 0.22f, f.h * 0.28f, f.h * 0.08f,
                                   Hex("#005DA4"));
     }},
    {"hu hun hungary hungria",
     [](Flag& f) {
         f.H({Hex("#CD2A3E"), kW, Hex("#436F4D")});
     }},
    {"ro rou romania rumania",
     [](Flag& f) {
         f.V({Hex("#002B7F"), Hex("#FCD116"), Hex("#CE1126")});
     }},
    {"bg bul bulgaria",
     [](Flag& f) {
         f.H({kW, Hex("#00966E"), Hex("#D62612")});
     }},
    {"gr gre greece grecia",
     [](Flag& f) {
         f.Stripes(9, Hex("#0D5EAF"), kW);
         // Five stripes high, which makes the cross's arm, a fifth of s, exactly one stripe thick.
         float s = f.h * 5 / 9;
         f.c.paint.FillRect(0, 0, s, s, Hex("#0D5EAF"));
         f.c.paint.FillRect(0, s * 0.4f, s, s * 0.2f, kW);
         f.c.paint.FillRect(s * 0.4f, 0, s * 0.2f, s, kW);
     }},
    {"tr tur turkey turquia",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#E30A17"));
         // The last colour repeats the field, since the crescent is shaped by painting over the
         // disc.
         f.CrescentStar(f.P(0.4f, 0.5f), f.h * 0.25f, kW, Hex("#E30A17"));
     }},
    {"ng nga nigeria",
     [](Flag& f) {
         f.V({Hex("#008751"), kW, Hex("#008751")});
     }},
    {"gh gha ghana",
     [](Flag& f) {
         f.H({Hex("#CE1126"), Hex("#FCD116"), Hex("#006B3F")});
         f.Star(f.P(0.5f, 0.5f), f.h * 0.16f, Hex("#1A1A1A"));
     }},
    {"sn sen senegal",
     [](Flag& f) {
         f.V({Hex("#00853F"), Hex("#FDEF42"), Hex("#E31B23")});
         f.Star(f.P(0.5f, 0.5f), f.h * 0.14f, Hex("#00853F"));
     }},
    {"cm cmr cameroon camerun",
     [](Flag& f) {
         f.V({Hex("#007A5E"), Hex("#CE1126"), Hex("#FCD116")});
         f.Star(f.P(0.5f, 0.5f), f.h * 0.13f, Hex("#FCD116"));
     }},
    {"ci civ ivorycoast cotedivoire costademarfil",
     [](Flag& f) {
         f.V({Hex("#F77F00"), kW, Hex("#009E60")});
     }},
    {"ma mar morocco marruecos",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#C1272D"));
         Painter::Contour tips;
         for (int i = 0; i < 6; ++i) {
             // Stepping two tips at a time, 0, 2, 4, 1, 3, draws the crossed outline of a
             // five-pointed star in one stroke, beginning at the top. The sixth step gives 10 % 5
             // = 0 and brings the line back to its start.
             float a = -kPi / 2 + 2 * kPi * ((i * 2) % 5) / 5;
             tips.push_back(f.P(0.5f, 0.5f) +
                            Vec2{std::cos(a) * f.h * 0.24f, std::sin(a) * f.h * 0.24f});
         }
         f.c.paint.Polyline(tips, f.h * 0.04f, Hex("#006233"));
     }},
    {"eg egy egypt egipto",
     [](Flag& f) {
         f.H({Hex("#CE1126"), kW, Hex("#1A1A1A")});
         f.c.paint.FillEllipse(f.P(0.5f, 0.5f), f.h * 0.07f, f.h * 0.1f, Hex("#C09300"));
     }},
    {"tn tun tunisia tunez",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#E70013"));
         f.Circle(f.P(0.5f, 0.5f), f.h * 0.25f, kW);
         // The background passed is white, not the field's red, because the crescent lies wholly
         // inside the white disc.
         f.CrescentStar(f.P(0.47f, 0.5f), f.h * 0.19f, Hex("#E70013"), kW);
     }},
    {"dz alg algeria argelia",
     [](Flag& f) {
         f.V({Hex("#006233"), kW});
         // The emblem straddles the green and white halves, but CrescentStar knows one background
         // only. This call is right for the white half and leaves white inside the crescent on the
         // green one.
         f.CrescentStar(f.P(0.5f, 0.5f), f.h * 0.24f, Hex("#D21034"), kW);
         // Repaints the left half with green as the inner colour. The figures repeat
         // CrescentStar's proportions for r = 0.24 of the height: 0.06 is 0.25r and 0.192 is 0.8r,
         // so change them together. The star begins 0.53r right of the centre, outside this clip,
         // and is not painted over.
         f.Clipped(Painter::Rect(0, 0, f.w / 2, f.h), [&](Painter& p) {
             p.FillCircle(f.P(0.5f, 0.5f), f.h * 0.24f, Hex("#D21034"));
             p.FillCircle(f.P(0.5f, 0.5f) + Vec2{f.h * 0.06f, 0}, f.h * 0.192f, Hex("#006233"));
         });
     }},
    {"sa ksa saudiarabia arabiasaudi",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#006C35"));
         f.c.paint.FillRoundedRect(f.w * 0.22f, f.h * 0.28f, f.w * 0.56f, f.h * 0.16f, f.h * 0.05f,
                                   WithAlpha(kW, 0.9f));
         f.c.paint.Line(f.P(0.24f, 0.66f), f.P(0.72f, 0.66f), f.h * 0.04f, kW);
         f.c.paint.Line(f.P(0.72f, 0.66f), f.P(0.76f, 0.6f), f.h * 0.04f, kW);
     }},
    {"qa qat qatar",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#8A1538"));
         Painter::Contour white = {f.P(0, 0)};
         // Adds a notch at 0.3 of the width and a tip at 0.4 for each of nine teeth. The last tip
         // is at 8.5/9 of the height, so the notch at the bottom edge is added after the loop
         // before the outline returns to the left side.
         for (int i = 0; i < 9; ++i) {
             white.push_back({f.w * 0.3f, f.h * i / 9.0f});
             white.push_back({f.w * 0.4f, f.h * (i + 0.5f) / 9.0f});
         }
         white.push_back({f.w * 0.3f, f.h});
         white.push_back(f.P(0, 1));
         f.c.paint.Fill(white, kW);
     }},
    {"ir irn iran",
     [](Flag& f) {
         f.H({Hex("#239F40"), kW, Hex("#DA0000")});
         f.c.paint.FillRing(f.P(0.5f, 0.5f), f.h * 0.09f, f.h * 0.06f, Hex("#DA0000"));
     }},
    {"cn chn china",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#EE1C25"));
         f.Star(f.P(0.17f, 0.25f), f.h * 0.15f, Hex("#FFFF00"));
         for (Vec2 s : {Vec2{0.33f, 0.1f}, Vec2{0.4f, 0.2f}, Vec2{0.4f, 0.35f}, Vec2{0.33f, 0.45f}})
             f.Star(f.P(s.x, s.y), f.h * 0.05f, Hex("#FFFF00"), 0.4f);
     }},
    {"in ind india",
     [](Flag& f) {
         f.H({Hex("#FF9933"), kW, Hex("#138808")});
         f.c.paint.FillRing(f.P(0.5f, 0.5f), f.h * 0.13f, f.h * 0.11f, Hex("#000080"));
         // Twelve lines through the centre, 15 degrees apart, make 24 spokes; going on to 180
         // degrees would only repeat the first. They reach 0.12 of the height, midway through the
         // ring's 0.11 to 0.13, so their ends are hidden in it.
         for (int i = 0; i < 12; ++i) {
             float a = kPi * i / 12;
             Vec2 d{std::cos(a) * f.h * 0.12f, std::sin(a) * f.h * 0.12f};
             f.c.paint.Line(f.P(0.5f, 0.5f) - d, f.P(0.5f, 0.5f) + d, f.h * 0.01f, Hex("#000080"));
         }
     }},
    {"za rsa southafrica sudafrica",
     [](Flag& f) {
         f.H({Hex("#E03C31"), Hex("#001489")});
         // Four shapes laid from back to front. The green one is narrower than the white under it,
         // 0.4 to 0.6 against 0.33 to 0.67 along the arm, so white edges of 0.07 of the height
         // remain; the black triangle leaves a gold edge in the same way.
         f.c.paint.Fill({f.P(0, 0), f.P(0.14f, 0), f.P(0.46f, 0.33f), f.P(1, 0.33f), f.P(1, 0.67f),
                         f.P(0.46f, 0.67f), f.P(0.14f, 1), f.P(0, 1)},
                        kW);
         f.c.paint.Fill({f.P(0, 0.06f), f.P(0.06f, 0.06f), f.P(0.42f, 0.4f), f.P(1, 0.4f),
                         f.P(1, 0.6f), f.P(0.42f, 0.6f), f.P(0.06f, 0.94f), f.P(0, 0.94f)},
                        Hex("#007749"));
         f.c.paint.Fill({f.P(0, 0.15f), f.P(0.33f, 0.5f), f.P(0, 0.85f)}, Hex("#FFB81C"));
         f.c.paint.Fill({f.P(0, 0.22f), f.P(0.27f, 0.5f), f.P(0, 0.78f)}, Hex("#1A1A1A"));
     }},
    {"jm jam jamaica",
     [](Flag& f) {
         f.Rect(0, 0, 1, 1, Hex("#1A1A1A"));
         // The triangles take the top and bottom quarters and leave the field black at the sides.
         // The diagonals come last and cover the edges where the colours meet.
         f.c.paint.Fill({f.P(0, 0), f.P(1, 0), f.P(0.5f, 0.5f)}, Hex("#009B3A"));
         f.c.paint.Fill({f.P(0, 1), f.P(1, 1), f.P(0.5f, 0.5f)}, Hex("#009B3A"));
         f.c.paint.Line(f.P(0, 0), f.P(1, 1), f.h * 0.14f, Hex("#FED100"));
         f.c.paint.Line(f.P(1, 0), f.P(0, 1), f.h * 0.14f, Hex("#FED100"));
     }},
};

// Folds a code to the spelling used in the table: "GB-ENG" becomes "gb-eng" and "Costa Rica"
// becomes "costarica". The loop reads unsigned chars because isalnum and tolower are undefined for
// negative values other than EOF.
std::string Key(std::string_view text) {
    std::string out;
    for (unsigned char ch : text)
        if (std::isalnum(ch) || ch == '-') out.push_back(static_cast<char>(std::tolower(ch)));
    return out;
}

// Compares whole words, so "en" finds its own entry and is not matched inside "argentina". An
// empty key equals no word and gives null, which sends the caller to HashedFlag. The pointer
// refers to the static table and stays valid.
const Entry* FindFlag(std::string_view code) {
    std::string key = Key(code);
    for (const Entry& e : kFlags) {
        std::string_view names = e.names;
        std::size_t start = 0;
        while (start < names.size()) {
            std::size_t end = names.find(' ', start);
            // The last word has no space after it, so its end is the end of the string.
            if (end == std::string_view::npos) end = names.size();
            if (names.substr(start, end - start) == key) return &e;
            start = end + 1;
        }
    }
    return nullptr;
}

// A tricolour of three distinct hues from the code, sometimes with a star.
void HashedFlag(Flag& f, std::string_view code) {
    // Separate bits make the choices: 0 to 9 the hue, 10 a white or coloured middle, 11 the
    // direction, 12 and 13 the star. `code` is hashed as passed, without going through Key().
    // Changing the bits or their use redraws the flags of unlisted codes.
    std::uint32_t h = StableHash(code);
    // Ten bits give 0 to 1023, so the hue stays below 1: 512 becomes 0.5. The offsets added below
    // can carry it past 1, up to about 1.62.
    float hue = (h & 0x3FF) / 1024.0f;
    Color a = FromHsv(hue, 0.8f, 0.75f), b = (h >> 10) & 1 ? kW : FromHsv(hue + 0.33f, 0.7f, 0.9f),
          c = FromHsv(hue + 0.62f, 0.8f, 0.65f);
    if ((h >> 11) & 1)
        f.V({a, b, c});
    else
        f.H({a, b, c});
    // One hash value in four gets a star. Bit 10 is read again so that the star shows: on a white
    // middle it takes the first band's colour, otherwise it is white.
    if (((h >> 12) & 3) == 0) f.Star(f.P(0.5f, 0.5f), f.h * 0.14f, (h >> 10) & 1 ? a : kW);
}

void DrawFlag(RecipeContext& c) {
    Flag f(c);
    // Softly rounded corners, a cloth's shade towards the bottom and a faint
    // edge, so white flags still read on a white panel.
    Painter::Contour cloth = Painter::RoundedRect(0, 0, c.W(), c.H(), c.H() * 0.06f);
    // Held while the flag is drawn, and relied on by the helpers, whose bands and diagonals run a
    // little past the canvas.
    c.paint.PushClip(cloth);
    // The table is tried first; a code it lacks still gets a flag, so no argument leaves the
    // canvas blank.
    if (const Entry* e = FindFlag(c.argument))
        e->draw(f);
    else
        HashedFlag(f, c.argument);
    // Goes over the finished flag, black fading in from nothing at half height to 12 percent at
    // the bottom, while the clip still holds it to the rounded shape.
    c.paint.Fill(cloth, Paint::Vertical({0, 0, 0, 0}, {0, 0, 0, 0.12f}, c.H() * 0.5f, c.H()));
    c.paint.PopClip();
    // 1.2 percent of the height but at least one pixel: 2.4 at 200, while at 50 the computed 0.6
    // is raised to 1.
    float e = std::max(1.0f, c.H() * 0.012f);
    // The path is inset by half the line's width, since a stroke lies evenly on both sides of it;
    // on the canvas edge the outer half would be lost.
    c.paint.Stroke(Painter::RoundedRect(e / 2, e / 2, c.W() - e, c.H() - e, c.H() * 0.06f), e,
                   Color{0, 0, 0, 0.2f});
}

}  // namespace

// DrawFlag is local to its namespace and is reached through the pointer registered here, so this
// must run before a "flag-" picture is wanted. 300 by 200 is the 3:2 shape the drawings are laid
// out for.
void AddFlagRecipes() {
    PictureRecipes::Add({"flag-", true, 300, 200, 0, DrawFlag});
}

}  // namespace crossbar::art
