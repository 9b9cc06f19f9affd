// Draws the game's icon with its own picture recipes: the ball on a round
// pitch-green badge, as a square PNG with a clear background. The build runs
// it for each size the desktop's icon theme wants, and for the web page's
// manifest. A maskable icon (for phones that cut icons to their own shape)
// fills the whole square with the badge's green and keeps the ball inside
// the middle 80%, the part every shape keeps.
//
//   crossbar_icon [--maskable] SIZE OUT.png
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Engine.h"
#include "game/art/ArtRecipes.h"
#include "scenes/Build.h"
#include "tools/ToolArgs.h"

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
    crossbar::art::AddArtRecipes();
    const std::string usage = "usage: crossbar_icon [--maskable] SIZE OUT.png (SIZE 16 to 1024)";
    int status = 0;
    std::optional<crossbar::tools::ToolArgs> args =
        crossbar::tools::ParseToolArgs(argc, argv, {usage, {"--maskable"}, {}, 2, 2}, status);
    if (!args) return status;
    const std::string& sizeText = args->words[0];
    int size = 0;
    auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > 1024) {
        std::fprintf(stderr, "%s\n", usage.c_str());
        return 2;
    }
    engine::Engine engine;
    engine.RegisterScreen(0, args->Flag("--maskable") ? BuildMaskableIcon : BuildIcon);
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
    return target.SavePng(args->words[1]) ? 0 : 1;
}
