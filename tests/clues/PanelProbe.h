#pragma once
// Helpers for the clue panel tests: named pictures and what a panel shows.
#include <string>
#include <vector>

#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace crossbar::testing {

// A registered picture of that name, so no placeholder warning is logged; an
// empty name is no picture.
inline engine::PictureRef Pic(const std::string& name) {
    if (name.empty()) return nullptr;
    engine::Picture picture;
    picture.name = name;
    picture.source = engine::PictureSource::Recipe;
    engine::PictureLibrary::Add(picture);
    return engine::PictureLibrary::Get(name);
}

inline std::vector<engine::Image*> Images(engine::GameObject* panel) {
    return panel->GetComponentsInChildren<engine::Image>();
}

inline std::vector<engine::Label*> Labels(engine::GameObject* panel) {
    return panel->GetComponentsInChildren<engine::Label>();
}

// Whether an element is shown by its own scale of (1, 1, 0), which the
// loaders set; its ancestors do not count.
inline bool ShownBySelf(const engine::GameObject& o) {
    return o.localScale.x == 1 && o.localScale.y == 1 && o.localScale.z == 0;
}

// The positions in [from, to] of the panel's image list that are shown by
// their own scale.
inline std::vector<int> ShownImages(engine::GameObject* panel, int from, int to) {
    std::vector<int> shown;
    auto images = Images(panel);
    for (int i = from; i <= to && i < static_cast<int>(images.size()); ++i)
        if (ShownBySelf(images[i]->gameObject())) shown.push_back(i);
    return shown;
}

// Every image of the list that is on screen (no hidden ancestor).
inline std::vector<int> VisibleImages(engine::GameObject* panel, int from) {
    std::vector<int> visible;
    auto images = Images(panel);
    for (int i = from; i < static_cast<int>(images.size()); ++i)
        if (images[i]->gameObject().Shown()) visible.push_back(i);
    return visible;
}

inline bool IsUnder(const engine::GameObject* o, const engine::GameObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

}  // namespace crossbar::testing
