/*
 * Builds each of the six clue panels on a canvas-sized parent and reads the resulting tree back as
 * flat lists of images and labels. One table drives the checks every panel shares: hidden start,
 * tag, size, element counts and bounds. Separate tests then pin down the layouts of the line-up,
 * career and four-picture panels. Elements are found by their index in the image list, so moving,
 * adding or dropping an image in a builder shows up here as a wrong count, parent or place.
 */
#include "scenes/panels/CluePanels.h"

#include <gtest/gtest.h>

#include <string>

#include "game/clues/ClueLoaders.h"
#include "tests/clues/PanelProbe.h"

using namespace crossbar;
using crossbar::scenes::PanelOptions;
using crossbar::scenes::PanelVariant;
using crossbar::testing::Images;
using crossbar::testing::Labels;
using engine::GameObject;
using engine::Vec2;

namespace {

using Builder = GameObject* (*)(GameObject&, const PanelOptions&);

struct PanelCase {
    const char* name;  // the panel object's name, which fault reports use
    Builder build;
    std::size_t images;  // the image list's length
    std::size_t labels;
    // Small previews leave out the badges' words, too small to read there.
    std::size_t smallLabels;
};

// The counts cover the whole subtree, a panel's own picture included. For the line-up that is the
// panel, the element holding the slots and 24 slots: 1 + 1 + 24 = 26.
const PanelCase kPanels[] = {
    {"panelEquipo", scenes::BuildLineUpPanel, 26, 0, 0},
    {"panelTransfers", scenes::BuildCareerPanel, 20, 0, 0},
    {"panelFichajes", scenes::BuildTransferPanel, 6, 2, 2},
    {"panel4Fotos", scenes::BuildFourPicturesPanel, 49, 5, 1},
    {"panelJugSele", scenes::BuildNationalKitPanel, 3, 1, 1},
    {"panelEmojis", scenes::BuildEmojiPanel, 6, 0, 0},
};

// A canvas-sized parent, as the screens give.
struct Canvas {
    GameObject root{"canvas"};
    Canvas() {
        root.sizeDelta = {1080, 1920};
        root.anchoredPosition = {540, 960};
    }
};

// Each edge may stick out by up to half a unit, which absorbs float rounding. With an outer right
// edge at 100, an inner one at 100.4 passes and one at 100.6 fails.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    const float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

TEST(CluePanels, StartHiddenTaggedAndSizedWithTheElementsTheirLoaderReads) {
    for (PanelVariant variant : {PanelVariant::Large, PanelVariant::Small}) {
        for (const PanelCase& c : kPanels) {
            SCOPED_TRACE(c.name);
            Canvas canvas;
            // The size is left empty here, which has to give the variant's default size; the next
            // test passes a size of its own.
            GameObject* panel = c.build(canvas.root, {variant, {}, "tag-" + std::string(c.name)});
            EXPECT_EQ(panel->Parent(), &canvas.root);
            EXPECT_EQ(panel->name, c.name);
            EXPECT_EQ(panel->tag, "tag-" + std::string(c.name));
            EXPECT_EQ(panel->localScale.x, 0);
            EXPECT_EQ(panel->localScale.y, 0);
            EXPECT_EQ(panel->sizeDelta, scenes::DefaultPanelSize(variant));
            EXPECT_EQ(Images(panel).size(), c.images);
            EXPECT_EQ(Labels(panel).size(),
                      variant == PanelVariant::Large ? c.labels : c.smallLabels);

            // Opened up fully, every element lies within the panel.
            panel->Visit([](GameObject& o) { o.localScale = {1, 1, 1}; });
            // Taken only after the scales are opened: at the starting scale of 0 the bounds would
            // say nothing about the layout.
            engine::Rect bounds = panel->WorldBounds();
            panel->Visit(
                [&](GameObject& o) { EXPECT_TRUE(Inside(o.WorldBounds(), bounds)) << o.name; });
        }
    }
}

TEST(CluePanels, TakeTheSizeTheyAreGiven) {
    for (const PanelCase& c : kPanels) {
        Canvas canvas;
        GameObject* panel = c.build(canvas.root, {PanelVariant::Small, {280, 260}, ""});
        EXPECT_EQ(panel->sizeDelta, (Vec2{280, 260})) << c.name;
    }
}

TEST(CluePanels, LineUpSlotsStandInTheirPlacesOnThePitch) {
    Canvas canvas;
    GameObject* panel = scenes::BuildLineUpPanel(canvas.root, {});
    auto images = Images(panel);
    // Goes from a position code to its image index, then to that slot's place. An unknown code is
    // recorded as a failure and yields a default place, so the comparisons still run. Places
    // compare directly because the slots share one parent, which the loop below checks.
    auto at = [&](std::string_view code) {
        for (const PosicionEquipo& p : PosicionesEquipo())
            if (p.codigo == code) return images[p.imagen]->gameObject().LocalPosition();
        ADD_FAILURE() << code;
        return Vec2{};
    };
    // Own goal at the bottom, the right side on the right.
    EXPECT_LT(at("por").y, at("dfc").y);
    EXPECT_LT(at("dfc").y, at("mdc").y);
    EXPECT_LT(at("mdc").y, at("mc").y);
    EXPECT_LT(at("mc").y, at("mpc").y);
    EXPECT_LT(at("mpc").y, at("dc").y);
    EXPECT_GT(at("ld").x, at("dfc").x);
    EXPECT_LT(at("li").x, at("dfc").x);
    EXPECT_GT(at("ed").x, at("ei").x);
    EXPECT_GT(at("dd").x, at("di").x);
    // Every slot starts hidden by its own scale, while the parent they share stays at 1, so a slot
    // can be shown without touching its parent.
    for (int i = 2; i <= 25; ++i) {
        EXPECT_EQ(images[i]->gameObject().localScale.x, 0) << i;
        EXPECT_EQ(images[i]->gameObject().Parent(), &images[1]->gameObject()) << i;
    }
    EXPECT_EQ(&images[0]->gameObject(), panel);
    EXPECT_EQ(images[1]->gameObject().localScale.x, 1);
}

TEST(CluePanels, CareerConnectorsJoinNeighbouringClubs) {
    Canvas canvas;
    GameObject* panel = scenes::BuildCareerPanel(canvas.root, {});
    auto images = Images(panel);
    // All of them are the panel's children, so local positions compare.
    auto centre = [&](int i) { return images[i]->gameObject().LocalPosition(); };
    // Stops at 9 because the tenth club's connector has another parent and so needs other
    // arithmetic, done below.
    for (int n = 2; n <= 9; ++n) {
        Vec2 mid = Vec2::Lerp(centre(ImagenClubTrayectoria(n - 1)),
                              centre(ImagenClubTrayectoria(n)), 0.5f);
        Vec2 conector = centre(ImagenConectorTrayectoria(n));
        EXPECT_NEAR(conector.x, mid.x, 0.5f) << n;
        EXPECT_NEAR(conector.y, mid.y, 0.5f) << n;
    }
    EXPECT_NE(centre(ImagenClubTrayectoria(1)).y, centre(ImagenClubTrayectoria(10)).y);
    EXPECT_EQ(images[18]->gameObject().name, "Club10");
    EXPECT_EQ(images[17]->gameObject().name, "Club9");
    // The tenth club's connector is last, on the club: half way back to club 9.
    ASSERT_EQ(images.size(), 20u);
    EXPECT_EQ(images[19]->gameObject().Parent(), &images[18]->gameObject());
    // The connector's place is relative to club 10, so the expected value is an offset and not a
    // midpoint. With club 9 at x 100 and club 10 at x 300, half is -100: the connector sits 100 to
    // the left of club 10. Half's y near 0 also proves that the two clubs share a row.
    const Vec2 half = (centre(ImagenClubTrayectoria(9)) - centre(ImagenClubTrayectoria(10))) * 0.5f;
    EXPECT_NEAR(images[19]->gameObject().LocalPosition().x, half.x, 0.5f);
    EXPECT_NEAR(images[19]->gameObject().LocalPosition().y, 0, 0.5f);
    EXPECT_NEAR(half.y, 0, 0.5f);
}

TEST(CluePanels, FourPictureDecorationsAreRootsWhereTheLoaderLooks) {
    Canvas canvas;
    GameObject* panel = scenes::BuildFourPicturesPanel(canvas.root, {});
    auto images = Images(panel);
    // The three pictures and the shirt are visible as built; only the panel hides them.
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(images[i]->gameObject().localScale.x, 1) << i;
    EXPECT_EQ(images[3]->gameObject().name, "Camiseta");
    EXPECT_EQ(Labels(panel)[0]->gameObject().Parent(), &images[3]->gameObject());
    GameObject* especiales = panel->FindDescendant("Especiales");
    ASSERT_NE(especiales, nullptr);
    ASSERT_EQ(especiales->ChildCount(), kImagenesEspeciales.size());
    // Ties two orders together: child k of "Especiales" must be the image at the k-th listed
    // index, and it must start hidden. Failures count from 1, so k = 0 reads "especial 1".
    for (std::size_t k = 0; k < kImagenesEspeciales.size(); ++k) {
        GameObject& root = images[kImagenesEspeciales[k]]->gameObject();
        EXPECT_EQ(&root, especiales->Child(k)) << "especial " << k + 1;
        EXPECT_EQ(root.localScale.x, 0) << "especial " << k + 1;
    }
}

}  // namespace
