#pragma once
// Lays the active children out in a grid of equal cells, left to right and
// top to bottom, the rows centred horizontally. Optionally grows its own
// height to hold every row (a scrolling list's content).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class GridLayout : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    // Fixed number of columns; 0 fits as many as the width allows.
    int columns = 0;
    bool fitHeight = false;

    void Layout() override;
    std::string ClassName() const override { return "GridLayout"; }

protected:
    ComponentRole Role() const override { return ComponentRole::GridLayout; }
};

}  // namespace engine
