/*
 * Finds a component's kind by testing it against concrete types with dynamic_cast, then stores the
 * answer in the component's own role_ field, which RoleOf reads.
 */
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// The first match wins, so a class deriving from two of these types takes the earlier one. With no
// match the answer is Other, not Unknown, which RoleOf takes to mean not yet asked.
ComponentRole Classify(const Component& c) {
    if (dynamic_cast<const Behaviour*>(&c)) return ComponentRole::Behaviour;
    if (dynamic_cast<const Image*>(&c)) return ComponentRole::Image;
    if (dynamic_cast<const Label*>(&c)) return ComponentRole::Label;
    if (dynamic_cast<const Button*>(&c)) return ComponentRole::Button;
    if (dynamic_cast<const GridLayout*>(&c)) return ComponentRole::GridLayout;
    if (dynamic_cast<const Slider*>(&c)) return ComponentRole::Slider;
    if (dynamic_cast<const Scrollbar*>(&c)) return ComponentRole::Scrollbar;
    if (dynamic_cast<const ScrollView*>(&c)) return ComponentRole::ScrollView;
    return ComponentRole::Other;
}

}  // namespace

ComponentRole ClassifyRole(const Component& component) {
    component.role_ = Classify(component);
    return component.role_;
}

}  // namespace engine
