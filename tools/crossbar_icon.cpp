// Draws the game's icon with its own picture recipes: the ball on a round
// pitch-green badge, as a square PNG with a clear background. The build runs
// it for each size the desktop's icon theme wants, and for the web page's
// manifest. A maskable icon (for phones that cut icons to their own shape)
// fills the whole square with the badge's green and keeps the ball inside
// the middle 80%, the part every shape keeps.
//
//   crossbar_icon SIZE OUT.png [maskable]
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "scenes/Build.h"

using namespace crossbar::scenes;

namespace {

// The icon is the canvas's middle square, 1080 units a side.
void BuildIcon(engine::GameObject& canvas) {
    engine::GameObject* badge = Place(&canvas, "Badge", {0, 0}, {1040, 1040});
    Paint(badge, "ui-circle", {0.06f, 0.40f, 0.22f, 1});
    Paint(Place(badge, "Rim", {0, 0}, {960, 960}), "ui-circle", {0.04f, 0.27f, 0.16f, 1});
    Paint(Place(badge, "Ball", {0, 0}, {780, 780}), "ui-ball");
}

void BuildMaskableIcon(engine::GameObject& canvas) {
    Paint(Place(&canvas, "Bleed", {0, 0}, {1080, 1080}), "ui-white", {0.06f, 0.40f, 0.22f, 1});
    Paint(Place(&canvas, "Rim", {0, 0}, {820, 820}), "ui-circle", {0.04f, 0.27f, 0.16f, 1});
    Paint(Place(&canvas, "Ball", {0, 0}, {660, 660}), "ui-ball");
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    const bool maskable = argc == 4 && std::string(argv[3]) == "maskable";
    if (argc == 3 || maskable)
        std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), size);
    if ((argc != 3 && !maskable) || size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: %s SIZE OUT.png [maskable] (SIZE 16 to 1024)\n", argv[0]);
        return 2;
    }
    engine::Engine engine;
    engine.RegisterScreen(0, maskable ? BuildMaskableIcon : BuildIcon);
    engine.Start(0);
    engine.Frame(1 / 60.0f);

    engine::Offscreen target(size, size);
    if (!target.Ok()) return 1;
    engine::Viewport square;
    square.width = square.height = size;
    square.scale = static_cast<float>(size) / engine::Engine::kCanvasWidth;
    square.offsetY =
        -(engine::Engine::kCanvasHeight - engine::Engine::kCanvasWidth) / 2 * square.scale;
    // Drawn over the clear surface, so the corners stay transparent.
    target.SceneRenderer()->DrawOver(engine.Roots(), square);
    return target.SavePng(argv[2]) ? 0 : 1;
}
