#include "scenes/Screens.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizedText.h"
#include "game/screens/Funciones.h"
#include "scenes/PuzzleScreen.h"
#include "scenes/StartupScreen.h"

namespace crossbar::scenes {
namespace {

engine::GameObject* AddLabel(engine::GameObject& canvas, const std::string& name,
                             const std::string& text, float y, int size) {
    engine::GameObject* o = canvas.AddChild(name);
    o->anchoredPosition = {0, y};
    o->sizeDelta = {1000, size * 1.4f};
    o->AddComponent<engine::Label>(text, size);
    return o;
}

// Stands in for the section menu until it is built: the game's name and the
// language change.
void BuildSectionMenuPlaceholder(engine::GameObject& canvas) {
    engine::GameObject* background = canvas.AddChild("Background");
    background->anchorMin = {0, 0};
    background->anchorMax = {1, 1};
    background->sizeDelta = {0, 0};
    background->AddComponent<engine::Image>()->color = {0.05f, 0.33f, 0.17f, 1};
    AddLabel(canvas, "Title", "Crossbar", 700, 130)->GetComponent<engine::Label>()->bold = true;
    AddLabel(canvas, "Subtitle", "Section menu", 560, 48);

    engine::GameObject* camera = canvas.AddChild("Main Camera");
    camera->AddComponent<engine::AudioSource>("click");
    auto* f = canvas.AddChild("Funciones")->AddComponent<Funciones>();
    f->sonido = camera;

    engine::GameObject* idioma = canvas.AddChild("Idioma");
    idioma->sizeDelta = {520, 140};
    idioma->AddComponent<engine::Image>()->color = {1.0f, 0.82f, 0.0f, 1};
    // The new language manager is made only by the start-up screen.
    idioma->AddComponent<engine::Button>()->AddListener(
        [f] {
            f->CambiarIdioma();
            f->IrEscena(0);
        },
        {"Funciones", "CambiarIdioma", ""});
    engine::GameObject* caption = AddLabel(*idioma, "Text", "", 0, 56);
    caption->sizeDelta = idioma->sizeDelta;
    caption->GetComponent<engine::Label>()->color = {0.06f, 0.09f, 0.16f, 1};
    caption->AddComponent<LocalizedText>("LANGUAGE");
}

}  // namespace

void RegisterScreens(engine::Engine& engine, std::shared_ptr<const Data> catalog) {
    engine.RegisterScreen(
        0, [catalog](engine::GameObject& canvas) { BuildStartupScreen(canvas, catalog); });
    engine.RegisterScreen(1, BuildSectionMenuPlaceholder);
    engine.RegisterScreen(3, BuildPuzzleScreen);
}

}  // namespace crossbar::scenes
