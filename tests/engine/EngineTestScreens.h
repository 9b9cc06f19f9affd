#pragma once
// A small screen pair of the tests' own, for engine tests.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace enginetest {

constexpr float kStep = 1.0f / 60.0f;

// Runs frames of the fixed step.
inline void Frames(engine::Engine& e, int n) {
    for (int i = 0; i < n; ++i)
        e.Frame(kStep);
}

// An image with a button, of the given size at a canvas position.
inline engine::GameObject* AddButton(engine::GameObject& parent, const std::string& name,
                                     engine::Vec2 pos, engine::Vec2 size, int* clicks) {
    engine::GameObject* o = parent.AddChild(name);
    o->anchoredPosition = pos;
    o->sizeDelta = size;
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>()->AddListener([clicks] { ++*clicks; },
                                                   {"Test", "Click", name});
    return o;
}

}  // namespace enginetest
