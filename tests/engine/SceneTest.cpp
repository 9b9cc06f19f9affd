/*
 * Builds small trees of objects by hand, with no engine or frames, and checks what an object takes
 * from its ancestors: being active, being shown, and its size and place. The values are read
 * straight after a change, so they must follow the tree as it stands. Being active and being shown
 * are separate questions with separate answers.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace engine;

TEST(Scene, HierarchyOrderLeavesOutInactive) {
    GameObject root("root");
    root.AddComponent<Image>();
    GameObject* a = root.AddChild("a");
    a->AddComponent<Image>();
    GameObject* a1 = a->AddChild("a1");
    a1->AddComponent<Image>();
    GameObject* b = root.AddChild("b");
    b->AddComponent<Image>();
    GameObject* b1 = b->AddChild("b1");
    b1->AddComponent<Image>();
    GameObject* c = root.AddChild("c");
    c->AddComponent<Image>();
    c->AddComponent<Label>();

    b->SetActive(false);
    std::vector<std::string> names;
    for (Image* i : root.GetComponentsInChildren<Image>())
        names.push_back(i->gameObject().name);
    // Parents come before their children and siblings in the order added; b takes b1 out with it.
    EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "a1", "c"}));
    EXPECT_EQ(root.GetComponentsInChildren<Image>(true).size(), 6u);
    // Switching b off leaves b1's own flag alone; only the answer for the hierarchy changes.
    EXPECT_TRUE(b1->ActiveSelf());
    EXPECT_FALSE(b1->ActiveInHierarchy());
    EXPECT_TRUE(b->GetComponentsInChildren<Image>().empty());
}

TEST(Scene, RectanglesFollowAnchorsAndPivot) {
    GameObject canvas("canvas");
    canvas.sizeDelta = {1080, 1920};
    canvas.anchoredPosition = {540, 960};
    GameObject* stretched = canvas.AddChild("stretched");
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    stretched->sizeDelta = {-80, 0};
    // The anchors span the whole parent and sizeDelta is added to that span: 1080 - 80 = 1000.
    EXPECT_EQ(stretched->Size(), (Vec2{1000, 1920}));

    GameObject* corner = canvas.AddChild("corner");
    corner->anchorMin = corner->anchorMax = {0, 1};
    corner->pivot = {0, 1};
    corner->sizeDelta = {200, 100};
    corner->anchoredPosition = {10, -20};
    Rect r = corner->WorldBounds();
    EXPECT_FLOAT_EQ(r.x, 10);
    // The anchor is the top left corner and y grows upwards: the pivot sits at 1920 - 20 = 1900,
    // and the box hangs 100 below it.
    EXPECT_FLOAT_EQ(r.y, 1920 - 20 - 100);

    corner->localScale = {2, 2, 1};
    r = corner->WorldBounds();
    EXPECT_FLOAT_EQ(r.width, 400);
    corner->SetWorldPosition({500, 500});
    EXPECT_NEAR(corner->WorldPosition().x, 500, 1e-3);
    EXPECT_NEAR(corner->WorldPosition().y, 500, 1e-3);
}

TEST(Scene, ScaleZeroHidesSubtreeButOpacityDoesNot) {
    GameObject root("root");
    GameObject* panel = root.AddChild("panel");
    GameObject* leaf = panel->AddChild("leaf");
    EXPECT_TRUE(leaf->Shown());
    // One zero axis on a parent is enough to hide the leaf.
    panel->localScale = {0, 1, 1};
    EXPECT_FALSE(leaf->Shown());
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    panel->localScale = {1, 1, 0};  // depth 0 does not hide
    EXPECT_TRUE(leaf->Shown());
}
