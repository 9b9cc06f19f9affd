#pragma once
// An endlessly drifting background: from where its screen placed it, the
// object moves vertically at scrollSpeed units per second and jumps back by
// 15 units every 15 / |scrollSpeed| seconds, so artwork that repeats every 15
// units vertically seems to scroll forever.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace crossbar {

class ScrollingBackground : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    std::string ClassName() const override { return "ScrollingBackground"; }
    void Fields(engine::FieldList& f) override;

private:
    // Units per second; the sign gives the direction (negative is down).
    float scrollSpeed = -1;
    // The world position when the screen started.
    engine::Vec2 startPos{0, 0};
};

}  // namespace crossbar
