#include "scenes/panels/CluePanels.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/clues/ClueLoaders.h"
#include "scenes/Build.h"
#include "scenes/Style.h"

namespace crossbar::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Label;
using engine::Vec2;

constexpr engine::Vec3 kHidden{0, 0, 0};

using style::kGold;
using style::kInk;
using style::kWhite;
constexpr Color kCard = style::kClueCard;
constexpr Color kTurf = style::kGrass;
// The medals of the question emblems.
constexpr Color kSilver{0.80f, 0.82f, 0.86f, 1};
constexpr Color kBronze{0.80f, 0.50f, 0.25f, 1};
constexpr Color kRed{0.83f, 0.12f, 0.16f, 1};
constexpr Color kLine{1, 1, 1, 0.75f};
// The smallest text a phone shows legibly, in canvas units.
constexpr float kMinTextHeight = 32;

// An image of a named picture (none for an empty name) in a colour. A panel's
// images only show what its loader puts there; they never catch the pointer.
Image* Inert(GameObject* o, const std::string& picture, Color color = kWhite) {
    Image* image = Paint(o, picture, color);
    image->raycastTarget = false;
    return image;
}

// Pictures from the catalog (crests, flags, players, emojis) keep their shape.
Image* Holder(GameObject* o) {
    Image* image = Inert(o, "");
    image->preserveAspect = true;
    return image;
}

// A bold single-line label on `o`, its font sized to a height in layout units.
Label* Caption(GameObject* o, const std::string& text, float height, Color color = kWhite) {
    auto* label = o->AddComponent<Label>(text, std::max(12, static_cast<int>(std::lround(height))));
    label->color = color;
    label->bold = true;
    label->wrap = false;
    return label;
}

GameObject* NewPanel(GameObject& parent, const std::string& name, const PanelOptions& options) {
    Vec2 size = options.size;
    if (size.x <= 0 || size.y <= 0) size = DefaultPanelSize(options.variant);
    GameObject* panel = PlaceAtFraction(&parent, name, {0.5f, 0.5f}, size);
    panel->tag = options.tag;
    panel->localScale = kHidden;
    return panel;
}

// ---- Line-up ---------------------------------------------------------------

// Where each position stands on the pitch (fractions, own goal at the bottom),
// in the order of PosicionesEquipo(). Neighbours that share a line-up stand
// far enough apart, across or up the pitch, for their name cards to clear
// each other.
constexpr std::array<Vec2, 24> kPosicionesCampo{{
    {0.50f, 0.07f},                                                  // por
    {0.83f, 0.31f}, {0.83f, 0.40f}, {0.64f, 0.21f}, {0.50f, 0.12f},  // ld cad dfd dfc
    {0.36f, 0.21f}, {0.17f, 0.31f}, {0.17f, 0.40f},                  // dfi li cai
    {0.50f, 0.35f}, {0.72f, 0.38f}, {0.28f, 0.38f},                  // mdc mdd mdi
    {0.50f, 0.52f}, {0.71f, 0.50f}, {0.29f, 0.50f},                  // mc mcd mci
    {0.83f, 0.62f}, {0.17f, 0.62f},                                  // md mi
    {0.50f, 0.66f}, {0.72f, 0.75f}, {0.28f, 0.75f},                  // mpc mpd mpi
    {0.82f, 0.81f}, {0.18f, 0.81f},                                  // ed ei
    {0.50f, 0.91f}, {0.67f, 0.90f}, {0.33f, 0.90f},                  // dc dd di
}};

// ---- Four pictures: the decoration badges -----------------------------------

// One piece of a badge, in fractions of the badge's square.
struct Piece {
    const char* name;
    const char* picture;  // empty for a plain shape
    Vec2 at;
    Vec2 size;
    Color color;
    float rotation = 0;
    const char* text = nullptr;
    Color ink = kInk;  // the text's colour
};

// A badge: a disc (its root image) with pieces drawn on it. The pieces are the
// images beneath the root, so their count fixes where the next root falls.
struct Decoration {
    const char* name;
    Color disc;
    std::vector<Piece> pieces;
};

std::vector<Piece> TenStars() {
    std::vector<Piece> stars;
    for (int i = 0; i < 10; ++i) {
        const float pi = std::numbers::pi_v<float>;
        float angle = pi / 2 - i * pi / 5;
        stars.push_back({"Estrella",
                         "ui-star",
                         {0.5f + 0.34f * std::cos(angle), 0.5f + 0.34f * std::sin(angle)},
                         {0.2f, 0.2f},
                         kWhite});
    }
    return stars;
}

std::vector<Decoration> Decorations() {
    return {
        {"Trofeo",
         kInk,
         {
             {"AsaIzquierda", "ui-circle", {0.30f, 0.62f}, {0.18f, 0.22f}, kGold},
             {"AsaDerecha", "ui-circle", {0.70f, 0.62f}, {0.18f, 0.22f}, kGold},
             {"Copa", "ui-circle", {0.50f, 0.60f}, {0.42f, 0.38f}, kGold},
             {"Pie", "", {0.50f, 0.38f}, {0.08f, 0.14f}, kGold},
             {"Base", "ui-panel", {0.50f, 0.27f}, {0.34f, 0.09f}, kGold},
             {"Brillo", "ui-circle", {0.42f, 0.66f}, {0.09f, 0.09f}, {1, 1, 1, 0.6f}},
         }},
        {"DiezTitulos", kRed, TenStars()},
        {"BotaDeOro",
         {0.05f, 0.35f, 0.20f, 1},
         {
             {"Cania", "ui-panel", {0.42f, 0.58f}, {0.22f, 0.34f}, kGold},
             {"Pala", "ui-panel", {0.54f, 0.43f}, {0.48f, 0.18f}, kGold},
             {"Suela", "", {0.54f, 0.33f}, {0.50f, 0.05f}, kInk},
             {"Cordones", "", {0.50f, 0.50f}, {0.16f, 0.03f}, kWhite},
         }},
        {"Brazalete", kInk, {{"Banda", "ui-panel", {0.5f, 0.5f}, {0.82f, 0.4f}, kGold, 20, "C"}}},
        {"Estrella", kInk, {{"Estrella", "ui-star", {0.5f, 0.52f}, {0.7f, 0.7f}, kWhite}}},
        {"Medalla", kRed, {{"Disco", "ui-circle", {0.5f, 0.5f}, {0.64f, 0.64f}, kGold, 0, "1"}}},
        {"Balon", kTurf, {{"Balon", "ui-ball", {0.5f, 0.5f}, {0.7f, 0.7f}, kWhite}}},
        {"TarjetaRoja", kInk, {{"Tarjeta", "ui-panel", {0.5f, 0.5f}, {0.38f, 0.54f}, kRed, -12}}},
        {"Guantes", kTurf, {{"Guantes", "emoji-1f9e4", {0.5f, 0.5f}, {0.62f, 0.62f}, kWhite}}},
        {"Podio",
         kInk,
         {
             {"Segundo", "ui-panel", {0.29f, 0.36f}, {0.22f, 0.24f}, kSilver, 0, "2"},
             {"Primero", "ui-panel", {0.50f, 0.41f}, {0.22f, 0.34f}, kGold, 0, "1"},
             {"Tercero", "ui-panel", {0.71f, 0.32f}, {0.22f, 0.16f}, kBronze, 0, "3"},
             {"Suelo", "", {0.50f, 0.23f}, {0.66f, 0.03f}, kWhite},
             {"EstrellaCampeon", "ui-star", {0.50f, 0.70f}, {0.20f, 0.20f}, kGold},
         }},
        {"Centenario",
         kGold,
         {{"Cinta", "ui-panel", {0.5f, 0.5f}, {0.86f, 0.36f}, kInk, 0, "100", kWhite}}},
        {"Leyenda",
         {0.40f, 0.16f, 0.55f, 1},
         {{"Corona", "emoji-1f451", {0.5f, 0.52f}, {0.64f, 0.64f}, kWhite}}},
    };
}

int CountImages(const Decoration& decoration) {
    return 1 + static_cast<int>(decoration.pieces.size());
}

void BuildDecoration(GameObject& parent, const Decoration& decoration, float side) {
    GameObject* root = PlaceAtFraction(&parent, decoration.name, {0.86f, 0.86f}, {side, side});
    Inert(root, "ui-circle", decoration.disc);
    root->localScale = kHidden;
    for (const Piece& piece : decoration.pieces) {
        GameObject* o =
            PlaceAtFraction(root, piece.name, piece.at, {piece.size.x * side, piece.size.y * side});
        o->rotation = piece.rotation;
        Inert(o, piece.picture, piece.color);
        // A badge's word or number is written only where a phone shows it
        // legibly; elsewhere the badge's shape and colours tell it alone.
        const float height = side * piece.size.y * 0.8f;
        if (piece.text && height >= kMinTextHeight) Caption(o, piece.text, height, piece.ink);
    }
}

}  // namespace

Vec2 DefaultPanelSize(PanelVariant variant) {
    return variant == PanelVariant::Large ? Vec2{1000, 800} : Vec2{300, 300};
}

GameObject* BuildLineUpPanel(GameObject& parent, const PanelOptions& options) {
    GameObject* panel = NewPanel(parent, "panelEquipo", options);
    Inert(panel, "ui-panel", kTurf);
    Vec2 size = panel->sizeDelta;
    // The pitch takes the whole panel, so that the name cards can be as large
    // as a phone needs to read them.
    GameObject* campo =
        PlaceAtFraction(panel, "Campo", {0.5f, 0.5f}, {size.x * 0.96f, size.y * 0.96f});
    Inert(campo, "ui-pitch-wide");
    // A card keeps its shape: a short name gets a short card, a long one is as
    // wide as a third of the pitch.
    Vec2 card{campo->sizeDelta.x * 0.34f, campo->sizeDelta.y * 0.085f};
    auto posiciones = PosicionesEquipo();
    for (std::size_t i = 0; i < posiciones.size(); ++i) {
        GameObject* o =
            PlaceAtFraction(campo, std::string(posiciones[i].codigo), kPosicionesCampo[i], card);
        Holder(o);
        o->localScale = kHidden;
    }
    return panel;
}

GameObject* BuildCareerPanel(GameObject& parent, const PanelOptions& options) {
    GameObject* panel = NewPanel(parent, "panelTransfers", options);
    Inert(panel, "ui-panel", kCard);
    Vec2 size = panel->sizeDelta;
    // Clubs 1 to 5 run left to right on the upper row, 6 to 10 back right to
    // left on the lower one, so each connector joins two neighbours.
    auto centre = [](int n) -> Vec2 {
        int column = n <= 5 ? n - 1 : 10 - n;
        return {0.1f + 0.2f * column, n <= 5 ? 0.70f : 0.30f};
    };
    float club = std::min(size.x * 0.2f * 0.72f, size.y * 0.32f);
    float thickness = std::max(2.f, size.y * 0.014f);
    for (int n = 1; n <= 10; ++n) {
        if (n >= 2 && n <= 9) {
            Vec2 a = centre(n - 1), b = centre(n);
            Vec2 mid = Vec2::Lerp(a, b, 0.5f);
            Vec2 bar = a.y == b.y ? Vec2{std::abs(b.x - a.x) * size.x - club * 1.1f, thickness}
                                  : Vec2{thickness, std::abs(b.y - a.y) * size.y - club * 1.1f};
            GameObject* conector = PlaceAtFraction(panel, "Conector" + std::to_string(n), mid, bar);
            Inert(conector, "", kLine);
            conector->localScale = kHidden;
        }
        GameObject* o = PlaceAtFraction(panel, "Club" + std::to_string(n), centre(n), {club, club});
        Holder(o);
        o->localScale = kHidden;
        if (n == 10) {
            // The tenth club's connector rides on the club itself, last of
            // the panel's images, so the positions the loader reads stay
            // where they are; it shows with the club.
            Vec2 a = centre(9), b = centre(10);
            float gap = std::abs(a.x - b.x) * size.x;
            GameObject* conector = Place(o, "Conector10", {(a.x - b.x) * size.x / 2, 0},
                                         {gap - club * 1.1f, thickness});
            Inert(conector, "", kLine);
        }
    }
    return panel;
}

GameObject* BuildTransferPanel(GameObject& parent, const PanelOptions& options) {
    GameObject* panel = NewPanel(parent, "panelFichajes", options);
    Inert(panel, "ui-panel", kCard);
    Vec2 size = panel->sizeDelta;
    float crest = std::min(size.x * 0.32f, size.y * 0.5f);
    Holder(PlaceAtFraction(panel, "EquipoViejo", {0.21f, 0.5f}, {crest, crest}));
    Holder(PlaceAtFraction(panel, "EquipoNuevo", {0.79f, 0.5f}, {crest, crest}));

    // A plain arrow from the club left to the club joined.
    Vec2 arrow{size.x * 0.2f, size.y * 0.2f};
    GameObject* flecha = PlaceAtFraction(panel, "Flecha", {0.5f, 0.5f}, arrow);
    float t = std::max(2.f, size.y * 0.025f);
    Inert(PlaceAtFraction(flecha, "Asta", {0.48f, 0.5f}, {arrow.x * 0.9f, t}), "", kGold);
    float stroke = arrow.x * 0.4f;
    float dx = 0.7071f * stroke / 2 / arrow.x, dy = 0.7071f * stroke / 2 / arrow.y;
    GameObject* arriba =
        PlaceAtFraction(flecha, "PuntaArriba", {0.93f - dx, 0.5f + dy}, {stroke, t});
    arriba->rotation = -45;
    Inert(arriba, "", kGold);
    GameObject* abajo = PlaceAtFraction(flecha, "PuntaAbajo", {0.93f - dx, 0.5f - dy}, {stroke, t});
    abajo->rotation = 45;
    Inert(abajo, "", kGold);

    Vec2 line{size.x * 0.9f, size.y * 0.16f};
    Caption(PlaceAtFraction(panel, "Temporada", {0.5f, 0.87f}, line), "", line.y * 0.7f);
    Caption(PlaceAtFraction(panel, "Precio", {0.5f, 0.13f}, line), "", line.y * 0.7f, kGold);
    return panel;
}

GameObject* BuildFourPicturesPanel(GameObject& parent, const PanelOptions& options) {
    GameObject* panel = NewPanel(parent, "panel4Fotos", options);
    Vec2 size = panel->sizeDelta;
    float cell = std::min(size.x, size.y) / 2 * 0.86f;
    const Vec2 upperLeft{0.25f, 0.74f}, upperRight{0.75f, 0.74f};
    const Vec2 lowerLeft{0.25f, 0.26f}, lowerRight{0.75f, 0.26f};
    Holder(PlaceAtFraction(panel, "PrimerEquipo", upperLeft, {cell, cell}));
    Holder(PlaceAtFraction(panel, "Nacionalidad", upperRight, {cell, cell}));
    Holder(PlaceAtFraction(panel, "EquipoActual", lowerLeft, {cell, cell}));
    GameObject* camiseta = PlaceAtFraction(panel, "Camiseta", lowerRight, {cell, cell});
    Inert(camiseta, "shirt");
    Caption(PlaceAtFraction(camiseta, "Numero", {0.5f, 0.5f}, {cell * 0.6f, cell * 0.4f}), "",
            cell * 0.3f);

    // The badges share the shirt's upper-right corner; the loader shows one.
    GameObject* especiales = PlaceAtFraction(panel, "Especiales", lowerRight, {cell, cell});
    [[maybe_unused]] int image = 4;
    const std::vector<Decoration> decorations = Decorations();
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        // The loader finds each badge by its root's place in the image list.
        assert(image == kImagenesEspeciales[i]);
        BuildDecoration(*especiales, decorations[i], cell * 0.42f);
        image += CountImages(decorations[i]);
    }
    return panel;
}

GameObject* BuildNationalKitPanel(GameObject& parent, const PanelOptions& options) {
    GameObject* panel = NewPanel(parent, "panelJugSele", options);
    Inert(panel, "ui-panel", kCard);
    Vec2 size = panel->sizeDelta;
    float kit = std::min(size.x * 0.5f, size.y * 0.55f);
    GameObject* camiseta = PlaceAtFraction(panel, "Camiseta", {0.5f, 0.62f}, {kit, kit});
    Inert(camiseta, "shirt");
    Caption(PlaceAtFraction(camiseta, "Numero", {0.5f, 0.52f}, {kit * 0.6f, kit * 0.4f}), "",
            kit * 0.3f);
    Inert(PlaceAtFraction(panel, "Pantalon", {0.5f, 0.2f}, {kit * 0.56f, kit * 0.4f}), "shorts");
    return panel;
}

GameObject* BuildEmojiPanel(GameObject& parent, const PanelOptions& options) {
    GameObject* panel = NewPanel(parent, "panelEmojis", options);
    Vec2 size = panel->sizeDelta;
    float slot = std::min(size.x / 3, size.y / 2) * 0.8f;
    for (int i = 0; i < 6; ++i) {
        Vec2 at{(1 + 2 * (i % 3)) / 6.f, i < 3 ? 0.74f : 0.26f};
        GameObject* o = PlaceAtFraction(panel, "Emoji" + std::to_string(i + 1), at, {slot, slot});
        Holder(o);
        o->localScale = kHidden;
    }
    return panel;
}

}  // namespace crossbar::scenes

namespace crossbar::scenes {

GameObject* BuildTopicCard(GameObject& parent, const PanelOptions& options) {
    Vec2 size = options.size;
    if (size.x <= 0 || size.y <= 0) size = DefaultPanelSize(options.variant);
    GameObject* card = Place(&parent, "Pregunta", {0, 0}, {size.x * 0.5f, size.y * 0.5f});
    Paint(card, "")->raycastTarget = false;
    card->tag = options.tag;
    card->localScale = kHidden;
    return card;
}

namespace {

constexpr KindPanel kPanels[] = {
    {QuizKind::Emoji, BuildEmojiPanel, "Escenario", "ui-emoji-stage"},
    {QuizKind::FourPictures, BuildFourPicturesPanel, "Marco", "ui-four-frame"},
    {QuizKind::Transfer, BuildTransferPanel},
    {QuizKind::Career, BuildCareerPanel},
    {QuizKind::Question, BuildTopicCard},
    {QuizKind::LineUp, BuildLineUpPanel},
    {QuizKind::NationalKit, BuildNationalKitPanel},
    {QuizKind::Plain},
};

// A kind missing here, or listed twice, stops the build.
constexpr bool EveryKindOnce() {
    std::size_t seen[kQuizKinds] = {};
    for (const KindPanel& p : kPanels)
        ++seen[IndexOf(p.kind)];
    for (std::size_t n : seen)
        if (n != 1) return false;
    return std::size(kPanels) == kQuizKinds;
}
static_assert(EveryKindOnce());

}  // namespace

std::span<const KindPanel> KindPanels() {
    return kPanels;
}

PanelBuilder PanelOf(QuizKind kind) {
    for (const KindPanel& p : kPanels)
        if (p.kind == kind) return p.build;
    return nullptr;
}

}  // namespace crossbar::scenes
