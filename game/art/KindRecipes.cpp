// The football art of the game's own: the pictures that name the quiz kinds
// ("4fotos", "Emojis", "fichajes", ...) and the sections' icons, a question's
// card, the frame and the stage the four pictures and the emoji stand on,
// and the line-up's name cards.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/pictures/Palette.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/pictures/RecipeFrame.h"
#include "game/art/ArtRecipes.h"
#include "game/art/RecipeShapes.h"
#include "game/content/QuizKinds.h"

namespace crossbar::art {

using namespace engine;

namespace {

const Color kWhite = Color::White();
const Color kShade = {0, 0, 0, 0.18f};

// The quiz kinds' own pictures.

void Backdrop(RecipeContext& c, Color top, Color bottom) {
    Frame f(c);
    c.paint.FillRoundedRect(0, 0, f.w, f.h, f.M(0.12f), Paint::Vertical(top, bottom, 0, f.h));
}

// A pane of a four-pictures frame: a white photo border round a tinted pane.
void Pane(RecipeContext& c, Rect r, Color tint) {
    float e = std::min(r.width, r.height) * 0.06f, rr = std::min(r.width, r.height) * 0.1f;
    c.paint.Shadow(Painter::RoundedRect(r.x, r.y + e * 0.5f, r.width, r.height, rr), e,
                   {0, 0, 0, 0.35f});
    c.paint.FillRoundedRect(r.x, r.y, r.width, r.height, rr, Hex("#F4F6FA"));
    c.paint.FillRoundedRect(r.x + e, r.y + e, r.width - 2 * e, r.height - 2 * e, rr * 0.6f,
                            Paint::Vertical(Lighter(tint, 0.15f), tint, r.y, r.y + r.height));
}

}  // namespace

// The four pictures' own picture: a frame of four photo panes with what each
// of them shows drawn small (a crest, a flag, a ball, a shirt).
void DrawFourPictures(RecipeContext& c) {
    Frame f(c);
    Backdrop(c, Hex("#24365A"), Hex("#16223C"));
    const Color tints[4] = {Hex("#3B6FB6"), Hex("#2F8F5B"), Hex("#C9733A"), Hex("#8E4F7A")};
    float gap = f.M(0.07f), size = (f.M(1) - 3 * gap) / 2;
    for (int i = 0; i < 4; ++i) {
        Rect r{gap + (i % 2) * (size + gap), gap + (i / 2) * (size + gap), size, size};
        Pane(c, r, tints[i]);
        Vec2 o{r.x + size / 2, r.y + size / 2};
        float u = size * 0.28f;
        if (i == 0) {
            // A shield.
            c.paint.Fill({{o.x - u, o.y - u},
                          {o.x + u, o.y - u},
                          {o.x + u, o.y + u * 0.1f},
                          {o.x, o.y + u * 1.1f},
                          {o.x - u, o.y + u * 0.1f}},
                         WithAlpha(kWhite, 0.9f));
        } else if (i == 1) {
            // A flag of three bands.
            for (int b = 0; b < 3; ++b)
                c.paint.FillRect(o.x - u + b * u * 2 / 3, o.y - u * 0.7f, u * 2 / 3 + 0.5f,
                                 u * 1.4f, WithAlpha(b == 1 ? kWhite : Hex("#FFD23F"), 0.9f));
        } else if (i == 2) {
            DrawBall(c, o, u);
        } else {
            DrawShirt(c, {o.x - u * 1.1f, o.y - u * 1.1f, u * 2.2f, u * 2.2f},
                      KitStyle{Hex("#F4F6FA"), Hex("#F4F6FA")});
        }
    }
}

namespace {

// The frame the four pictures stand in on the puzzle screen, drawn to the
// clue area (1000 x 640): a pane behind each picture.
void FourFrame(RecipeContext& c) {
    Frame f(c);
    c.paint.FillRoundedRect(0, 0, f.w, f.h, f.M(0.06f),
                            Paint::Vertical(Hex("#22345A"), Hex("#152139"), 0, f.h));
    const float cell = std::min(f.w, f.h) / 2 * 0.86f * 1.1f;
    const Vec2 centres[4] = {f.P(0.25f, 0.26f), f.P(0.75f, 0.26f), f.P(0.25f, 0.74f),
                             f.P(0.75f, 0.74f)};
    const Color tints[4] = {Hex("#2D4F86"), Hex("#2C6B4C"), Hex("#8A5532"), Hex("#6C3F5F")};
    for (int i = 0; i < 4; ++i)
        Pane(c, {centres[i].x - cell / 2, centres[i].y - cell / 2, cell, cell}, tints[i]);
}
void ClubDisc(RecipeContext& c, Vec2 o, float r, Color a, Color b) {
    c.paint.FillCircle(o, r, kWhite);
    c.paint.FillCircle(o, r * 0.86f, a);
    c.paint.PushClip(Painter::Ellipse(o, r * 0.86f, r * 0.86f));
    c.paint.FillRect(o.x, o.y - r, r, 2 * r, b);
    c.paint.PopClip();
}

}  // namespace

void DrawTransfer(RecipeContext& c) {
    Frame f(c);
    Backdrop(c, Hex("#1F4E79"), Hex("#14324F"));
    ClubDisc(c, f.P(0.25f, 0.38f), f.M(0.17f), Hex("#D62828"), Hex("#F77F00"));
    ClubDisc(c, f.P(0.75f, 0.62f), f.M(0.17f), Hex("#1D4ED8"), Hex("#6CABDD"));
    c.paint.Polyline({f.P(0.36f, 0.55f), f.P(0.5f, 0.55f), f.P(0.5f, 0.45f), f.P(0.62f, 0.45f)},
                     f.M(0.05f), Hex("#FFD23F"));
    c.paint.Fill({f.P(0.6f, 0.37f), f.P(0.7f, 0.45f), f.P(0.6f, 0.53f)}, Hex("#FFD23F"));
    c.texts.push_back({"$",
                       {f.X(0.1f), f.Y(0.7f), f.X(0.3f), f.Y(0.22f)},
                       Hex("#FFD23F"),
                       true,
                       Color::Clear(),
                       true});
}

void DrawCareer(RecipeContext& c) {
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

void DrawLineUp(RecipeContext& c) {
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

void DrawNationalKit(RecipeContext& c) {
    Frame f(c);
    Backdrop(c, Hex("#0F4C81"), Hex("#0A3358"));
    KitStyle shirt{Hex("#D62828"), kWhite};
    DrawShirt(c, {f.X(0.04f), f.Y(0.04f), f.M(0.64f), f.M(0.64f)}, shirt);
    KitStyle shorts{kWhite, Hex("#D62828")};
    DrawShorts(c, {f.X(0.5f), f.Y(0.56f), f.M(0.44f), f.M(0.36f)}, shorts);
}

namespace {}  // namespace

// The emoji level's own picture: a small stage under a spotlight, with its
// curtains drawn back; nothing on it that could read as a clue.
void DrawEmoji(RecipeContext& c) {
    Frame f(c);
    Backdrop(c, Hex("#2A1F4A"), Hex("#171029"));
    c.paint.FillRect(0, 0, f.w, f.h,
                     Paint::Radial(WithAlpha(Hex("#FFF3C4"), 0.45f), WithAlpha(Hex("#FFF3C4"), 0),
                                   f.P(0.5f, 0.62f), f.M(0.42f)));
    c.paint.FillEllipse(f.P(0.5f, 0.8f), f.M(0.36f), f.M(0.07f), WithAlpha(Hex("#FFF3C4"), 0.35f));
    Paint curtain = Paint::Vertical(Hex("#D62828"), Hex("#8C1111"), 0, f.h);
    c.paint.Fill({f.P(0, 0), f.P(0.26f, 0), f.P(0.14f, 0.45f), f.P(0.2f, 1), f.P(0, 1)}, curtain);
    c.paint.Fill({f.P(1, 0), f.P(0.74f, 0), f.P(0.86f, 0.45f), f.P(0.8f, 1), f.P(1, 1)}, curtain);
    c.paint.FillRect(0, 0, f.w, f.Y(0.1f), Hex("#A31717"));
}

namespace {

// The stage the emoji stand on on the puzzle screen, drawn to the clue area
// (1000 x 640): two softly lit rows of three places.
void EmojiStage(RecipeContext& c) {
    Frame f(c);
    c.paint.FillRoundedRect(0, 0, f.w, f.h, f.M(0.06f),
                            Paint::Vertical(Hex("#2A2150"), Hex("#171230"), 0, f.h));
    for (float row : {0.26f, 0.74f})
        for (float col : {1 / 6.f, 3 / 6.f, 5 / 6.f}) {
            Vec2 o = f.P(col, row);
            c.paint.FillCircle(o, f.M(0.2f),
                               Paint::Radial(WithAlpha(Hex("#FFF3C4"), 0.16f),
                                             WithAlpha(Hex("#FFF3C4"), 0), o, f.M(0.2f)));
            c.paint.FillEllipse(o + Vec2{0, f.M(0.17f)}, f.M(0.13f), f.M(0.025f),
                                WithAlpha(kWhite, 0.12f));
        }
}
// A question's card: night blue with a gold edge and the faint lines of a
// pitch; its topic is drawn over it.
void GreyPanel(RecipeContext& c) {
    Frame f(c);
    float r = f.M(0.1f), e = f.M(0.03f);
    c.paint.FillRoundedRect(0, 0, f.w, f.h, r,
                            Paint::Vertical(Hex("#F2C14E"), Hex("#C98F12"), 0, f.h));
    c.paint.FillRoundedRect(e, e, f.w - 2 * e, f.h - 2 * e, r - e,
                            Paint::Vertical(Hex("#21407A"), Hex("#132850"), 0, f.h));
    Color line = WithAlpha(kWhite, 0.12f);
    float lw = f.M(0.015f);
    c.paint.Line(f.P(0.5f, 0.08f), f.P(0.5f, 0.92f), lw, line);
    c.paint.FillRing(f.P(0.5f, 0.5f), f.M(0.26f), f.M(0.26f) - lw, line);
}

// The questions' own picture: a speech bubble with a question mark.
void QuizIcon(RecipeContext& c) {
    Frame f(c);
    Vec2 o = f.P(0.5f, 0.45f);
    c.paint.FillCircle(o + Vec2{0, f.M(0.02f)}, f.M(0.4f), Color{0, 0, 0, 0.25f});
    c.paint.Fill({f.P(0.3f, 0.7f), f.P(0.22f, 0.95f), f.P(0.5f, 0.78f)}, Hex("#2D5BB5"));
    c.paint.FillCircle(o, f.M(0.4f), Paint::Vertical(Hex("#3C73D6"), Hex("#244C9C"), 0, f.h));
    c.texts.push_back({"?", {f.X(0.2f), f.Y(0.12f), f.X(0.6f), f.Y(0.62f)}, Hex("#FFD23F"), true});
}

// The players' own picture: three shirts fanned out, as a squad's.
void Players(RecipeContext& c) {
    Frame f(c);
    const Color bodies[3] = {Hex("#1D4ED8"), Hex("#F4F6FA"), Hex("#D62828")};
    const float xs[3] = {0.02f, 0.38f, 0.2f};
    const float ys[3] = {0.12f, 0.12f, 0.3f};
    for (int i = 0; i < 3; ++i)
        DrawShirt(c, {f.X(xs[i]), f.Y(ys[i]), f.M(0.6f), f.M(0.6f)},
                  KitStyle{bodies[i], i == 1 ? Hex("#1D4ED8") : kWhite});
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

// Name cards are this tall, in layout units at their natural size.
constexpr int kCardHeight = 100;

void NameCard(RecipeContext& c) {
    Frame f(c);
    float r = f.M(0.22f);
    c.paint.FillRoundedRect(0, f.M(0.04f), f.w, f.h - f.M(0.04f), r, Hex("#0B1A40"));
    c.paint.FillRoundedRect(0, 0, f.w, f.h - f.M(0.04f), r,
                            Paint::Vertical(Hex("#2D4EA2"), Hex("#1B3272"), 0, f.h));
    std::string text = CardName(c.argument);
    float pad = f.M(0.12f);
    // Left out where the card is too small to read (a level's preview).
    c.texts.push_back({text,
                       {f.M(0.25f), pad * 0.6f, f.w - 2 * f.M(0.25f), f.h - 2 * pad},
                       kWhite,
                       true,
                       {0, 0, 0, 0.35f},
                       true});
}

}  // namespace

std::string CardName(std::string_view argument) {
    std::vector<std::u32string> words{{}};
    for (char32_t letter : DecodeUtf8(argument)) {
        if (letter == U'-')
            words.emplace_back();
        else
            words.back() += letter == U'_' ? U' ' : ToUpperLetter(letter);
    }
    // The particles a surname keeps before it.
    static const std::u32string kParticles[] = {U"VAN", U"VON", U"DER", U"DEN", U"DE",
                                                U"DA",  U"DI",  U"DOS", U"DO",  U"DU",
                                                U"LA",  U"LE",  U"EL",  U"TER", U"TEN"};
    auto particle = [](const std::u32string& w) {
        return std::find(std::begin(kParticles), std::end(kParticles), w) != std::end(kParticles);
    };
    std::size_t first = words.size() - 1;
    while (first > 0 && particle(words[first - 1]))
        --first;
    std::u32string surname;
    for (std::size_t i = first; i < words.size(); ++i)
        surname += (i > first ? U" " : U"") + words[i];
    return EncodeUtf8(surname);
}

void AddKindRecipes() {
    struct Entry {
        const char* key;
        int w, h, border;
        void (*draw)(RecipeContext&);
    };
    static const Entry kEntries[] = {
        {"ui-emoji-stage", 1000, 640, 0, EmojiStage}, {"ui-four-frame", 1000, 640, 0, FourFrame},
        {"ui-quiz", 256, 256, 0, QuizIcon},           {"ui-players", 256, 256, 0, Players},
        {"grey_panel", 400, 300, 0, GreyPanel},       {"copaAmerica", 256, 256, 0, Trophy},
    };
    for (const Entry& e : kEntries)
        PictureRecipes::Add({e.key, false, e.w, e.h, e.border, e.draw});
    // Each kind that a main picture selects has that picture.
    for (const QuizKindRow& row : QuizKinds())
        if (row.art) PictureRecipes::Add({std::string(row.picture), false, 256, 256, 0, row.art});
    // A card is as wide as its name needs at its height: a letter of the
    // card's text takes about 0.7 of its height.
    PictureRecipes::Add({"card-", true, 400, kCardHeight, 0, NameCard});
    PictureRecipes::SetWidthRule("card-", [](std::string_view argument) {
        const auto letters = static_cast<int>(DecodeUtf8(CardName(argument)).size());
        return std::max(kCardHeight * 2, kCardHeight / 2 + letters * kCardHeight * 7 / 10);
    });
}

}  // namespace crossbar::art
