#include "game/widgets/ScrollingBackground.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace crossbar {
namespace {

// The length of one repeat of the artwork, in layout units.
constexpr double kRepeat = 15;

}  // namespace

void ScrollingBackground::Start() {
    startPos = gameObject().WorldPosition();
}

void ScrollingBackground::Update() {
    // In double: game time grows all run, and a float product would jitter
    // after a few hours.
    double v = engine::Time::GameTime() * scrollSpeed;
    double offset = v - std::floor(v / kRepeat) * kRepeat;
    // Rounding of a tiny negative v can give exactly 15; that is the start again.
    if (offset >= kRepeat) offset = 0;
    gameObject().SetWorldPosition({startPos.x, startPos.y + static_cast<float>(offset)});
}

void ScrollingBackground::Fields(engine::FieldList& f) {
    f("scrollSpeed", scrollSpeed);
    f("startPos", startPos);
}

}  // namespace crossbar
