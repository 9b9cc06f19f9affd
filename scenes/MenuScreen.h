#pragma once
// Screen 1, the section menu: the top bar, the six section buttons with their
// points, bars and lock covers, the emoji level's button, the open section's
// panel with the level pager, and the completion, rating, update and offer
// panels, all wired to a SeccionesManager. The sections' cards, their points,
// locks and level pages are made from the section table (Seccion::Tabla) and
// the level table.
namespace engine {
class GameObject;
}

namespace crossbar::scenes {

void BuildMenuScreen(engine::GameObject& canvas);

}  // namespace crossbar::scenes
