#include "scenes/Screens.h"

#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "scenes/PuzzleScreen.h"

namespace crossbar::scenes {
namespace {

void BuildTitleScreen(engine::GameObject& canvas) {
    engine::GameObject* background = canvas.AddChild("Background");
    background->anchorMin = {0, 0};
    background->anchorMax = {1, 1};
    background->sizeDelta = {0, 0};
    auto* image = background->AddComponent<engine::Image>();
    image->color = {0.05f, 0.35f, 0.18f, 1};
    engine::GameObject* title = canvas.AddChild("Title");
    title->sizeDelta = {900, 200};
    title->anchoredPosition = {0, 200};
    auto* label = title->AddComponent<engine::Label>("Crossbar", 120);
    label->bold = true;
}

}  // namespace

void RegisterScreens(engine::Engine& engine) {
    engine.RegisterScreen(0, BuildTitleScreen);
    engine.RegisterScreen(3, BuildPuzzleScreen);
}

}  // namespace crossbar::scenes
