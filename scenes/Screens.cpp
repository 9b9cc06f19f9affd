#include "scenes/Screens.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizedText.h"
#include "game/screens/Funciones.h"
#include "scenes/ScreenParts.h"
#include "scenes/StartupScreen.h"

namespace crossbar::scenes {
namespace {

// Stands in for the section menu until it is built: the game's name and the
// language change.
void BuildSectionMenuPlaceholder(engine::GameObject& canvas) {
    Fill(canvas, "Background")->AddComponent<engine::Image>()->color = {0.05f, 0.33f, 0.17f, 1};
    AddText(canvas, "Title", "Crossbar", {0, 700}, {1000, 170}, 130)->bold = true;
    AddText(canvas, "Subtitle", "Section menu", {0, 560}, {1000, 80}, 48, {0.85f, 0.93f, 0.87f, 1});

    engine::GameObject* camera = canvas.AddChild("Main Camera");
    camera->AddComponent<engine::AudioSource>("click");
    auto* f = canvas.AddChild("Funciones")->AddComponent<Funciones>();
    f->sonido = camera;

    engine::Button* idioma =
        AddPlateButton(canvas, "Idioma", "", {0, 0}, {520, 140}, {1.0f, 0.82f, 0.0f, 1});
    auto* caption = idioma->gameObject().GetComponentInChildren<engine::Label>(true);
    caption->color = {0.06f, 0.09f, 0.16f, 1};
    caption->gameObject().AddComponent<LocalizedText>("LANGUAGE");
    // The new language manager is made only by the start-up screen.
    idioma->AddListener(
        [f] {
            f->CambiarIdioma();
            f->IrEscena(0);
        },
        {"Funciones", "CambiarIdioma", ""});
}

}  // namespace

void RegisterScreens(engine::Engine& engine, std::shared_ptr<const Data> catalog) {
    engine.RegisterScreen(
        0, [catalog](engine::GameObject& canvas) { BuildStartupScreen(canvas, catalog); });
    engine.RegisterScreen(1, BuildSectionMenuPlaceholder);
}

}  // namespace crossbar::scenes
