/*
 * Builds the shared dressing of a screen, its moving ground and top bar trim.
 */
#include "scenes/Style.h"

#include "game/widgets/ScrollingBackground.h"
#include "scenes/Build.h"

namespace crossbar::scenes::style {

engine::GameObject* AddGround(engine::GameObject* canvas, const std::string& name) {
    engine::GameObject* ground = Fill(canvas, name);
    // 15 units beyond each edge: the drift moves it by up to one repeat.
    ground->sizeDelta = {0, 30};
    Paint(ground, "ui-background");
    ground->AddComponent<ScrollingBackground>();
    return ground;
}

void FinishTopBar(engine::GameObject* bar, float gap) {
    const float h = bar->sizeDelta.y;
    // Centred at (h + gap) / 2, the strip's foot meets the bar's top edge.
    if (gap > 0)
        Paint(Place(bar, "Techo", {0, (h + gap) / 2}, {bar->sizeDelta.x, gap}), "ui-white", kBar)
            ->raycastTarget = false;
    // For a bar 160 high the centre is -94, so the shadow spans -80 to -108.
    Paint(Place(bar, "Sombra", {0, -h / 2 - 14}, {bar->sizeDelta.x, 28}), "ui-fade",
          {0, 0, 0, 0.35f})
        ->raycastTarget = false;
}

}  // namespace crossbar::scenes::style
