// The floor of an idle window: a bare SDL window of the game's size that
// shows one still frame and presents it 60 times a second, with the renderer
// the game would choose (software where no GPU is found), until it is
// closed. bench/idle.py runs it beside the game and compares their CPU.
//
//   crossbar_idle_floor [WIDTH HEIGHT]
#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/Window.h"
#include "tools/ToolArgs.h"

namespace {

// A window's side in pixels, 1 to 16384.
std::optional<int> Side(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 16384)
        return std::nullopt;
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before any window opens: --help answers and a mistyped command
    // ends at once.
    const std::string usage = "usage: crossbar_idle_floor [WIDTH HEIGHT]";
    int status = 0;
    std::optional<crossbar::tools::ToolArgs> args =
        crossbar::tools::ParseToolArgs(argc, argv, {usage, {}, {}, 0, 2}, status);
    if (!args) return status;
    int width = 540, height = 1035;
    if (!args->words.empty()) {
        std::optional<int> w = Side(args->words[0]);
        std::optional<int> h = args->words.size() == 2 ? Side(args->words[1]) : std::nullopt;
        if (!w || !h) {
            std::fprintf(stderr, "WIDTH and HEIGHT are two sizes in pixels\n%s\n", usage.c_str());
            return 2;
        }
        width = *w;
        height = *h;
    }
    // As the game's window does where no GPU is found.
    const bool gpu = engine::GpuFound();
    if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Crossbar idle floor", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, width, height, 0);
    if (!window) return 1;
    SDL_Renderer* renderer = nullptr;
    if (gpu)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 18, 41, 31, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration<double>(1.0 / 60);
    Clock::time_point next = Clock::now();
    for (bool open = true; open;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) open = false;
        // The still frame, presented again.
        SDL_RenderPresent(renderer);
        next += std::chrono::duration_cast<Clock::duration>(period);
        std::this_thread::sleep_until(next);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
