#pragma once
// The frame's input step as the frame loop sees it: first in every frame it
// takes the roots to hit-test, and every new screen resets it. The input
// (engine/input) hit-tests objects and clicks the ui's buttons, so it builds
// on the scene and the ui; the scene knows it only through this face.
#include <vector>

namespace engine {

class GameObject;

class InputStep {
public:
    virtual ~InputStep() = default;
    virtual void Process(const std::vector<GameObject*>& roots) = 0;
    virtual void Reset() = 0;
};

}  // namespace engine
