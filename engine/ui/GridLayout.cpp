/*
 * Anchors active children to the top left corner and offsets them by row and column; inactive ones
 * leave no gap.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void GridLayout::Layout() {
    GameObject& self = gameObject();
    std::vector<GameObject*> cells;
    for (auto& c : self.Children())
        if (c->ActiveSelf()) cells.push_back(c.get());
    Vec2 size = self.Size();
    float inner = size.x - paddingLeft - paddingRight;
    int cols = columns;
    if (cols <= 0) {
        float step = cellSize.x + spacing.x;
        // The last column has no gap after it, hence the extra spacing: inner 320, cells 100 and
        // spacing 10 give 330 / 110 = 3 columns.
        cols = step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step))) : 1;
    }
    int count = static_cast<int>(cells.size());
    // Rounds up: 7 cells in 3 columns give 9 / 3 = 3 rows.
    int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    if (fitHeight) {
        float h =
            paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
        self.SetSize({size.x, h});
        size = self.Size();
    }
    for (int i = 0; i < count; ++i) {
        int row = i / cols, col = i % cols;
        // A short last row is centred by its own width.
        int inRow = std::min(cols, count - row * cols);
        float rowWidth = inRow * cellSize.x + (inRow - 1) * spacing.x;
        float left = paddingLeft + (inner - rowWidth) / 2;
        GameObject* cell = cells[i];
        cell->anchorMin = cell->anchorMax = {0, 1};
        cell->sizeDelta = cellSize;
        // Offsets go to the cell's pivot; y points up, so lower rows are more negative.
        cell->anchoredPosition = {
            left + col * (cellSize.x + spacing.x) + cell->pivot.x * cellSize.x,
            -(paddingTop + row * (cellSize.y + spacing.y) + (1 - cell->pivot.y) * cellSize.y)};
    }
}

}  // namespace engine
