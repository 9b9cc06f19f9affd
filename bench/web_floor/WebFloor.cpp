// The floor the web build's start and its fades are measured against: an
// SDL2 page built with the same emscripten and SDL as the game, drawing
// through the same WebGL renderer on a canvas the page's style sheet sizes.
//
// As it is, it presents one cleared frame and marks "crossbar:interactive"
// on the page's performance timeline, as the game marks its first screen
// that takes taps. Started with --fade (the page's ?fade), it makes one
// picture the size of the canvas once and then, every animation frame,
// draws it and a translucent full-screen fill whose alpha swings: what a
// fade of the game asks of the browser at the least.
#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct Floor {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    bool fade = false;
    long frames = 0;
};

void Mark(const char* step) {
    EM_ASM(
        {
            if (typeof performance != "undefined" && performance.mark)
                performance.mark("crossbar:" + UTF8ToString($0));
        },
        step);
}

// A picture the size of the canvas with something in it (bands of the
// pitch's greens), made once.
SDL_Texture* MakePicture(SDL_Renderer* renderer) {
    int width = 1, height = 1;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] =
                (y / 120) % 2 ? 0xff1e5a32u : 0xff17482au + static_cast<Uint32>((x >> 4) & 7);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    return texture;
}

void Frame(void* state) {
    auto* floor = static_cast<Floor*>(state);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(floor->renderer, 18, 48, 31, 255);
    SDL_RenderClear(floor->renderer);
    if (floor->fade) {
        if (!floor->picture) floor->picture = MakePicture(floor->renderer);
        SDL_RenderCopy(floor->renderer, floor->picture, nullptr, nullptr);
        // A swing of a second, from clear to two thirds and back.
        const double phase = std::fmod(emscripten_get_now() / 1000.0, 1.0);
        const auto alpha = static_cast<Uint8>(170 * (1 - std::fabs(2 * phase - 1)));
        SDL_SetRenderDrawBlendMode(floor->renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(floor->renderer, 255, 255, 255, alpha);
        SDL_RenderFillRect(floor->renderer, nullptr);
    }
    SDL_RenderPresent(floor->renderer);
    if (++floor->frames == 1) {
        Mark("interactive");
        EM_ASM({
            if (Module.onFloorShown) Module.onFloorShown();
        });
        if (!floor->fade) emscripten_cancel_main_loop();
    }
}

}  // namespace

int main(int argc, char** argv) {
    Mark("main");
    static Floor floor;
    for (int i = 1; i < argc; ++i)
        floor.fade = floor.fade || std::strcmp(argv[i], "--fade") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // The canvas's size in the page, drawn at the device's pixel ratio.
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    floor.window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         std::max(1, static_cast<int>(width)),
                         std::max(1, static_cast<int>(height)), SDL_WINDOW_ALLOW_HIGHDPI);
    if (!floor.window) return 1;
    floor.renderer =
        SDL_CreateRenderer(floor.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!floor.renderer) return 1;
    emscripten_set_main_loop_arg(Frame, &floor, 0, false);
    return 0;
}
