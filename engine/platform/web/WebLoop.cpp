#include "engine/platform/web/WebLoop.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <memory>

#include "engine/scene/Engine.h"

namespace engine::web {
namespace {

struct Loop {
    Engine* engine = nullptr;
    Window window;
    Uint64 last = 0;
};

// The page lives until it is closed; so does its loop.
Loop* running = nullptr;

// One animation frame: the steps of the desktop window's loop, less its
// sleeping (the browser paces the frames) and its end (a page is closed,
// not its window).
void Frame(void* state) {
    auto* loop = static_cast<Loop*>(state);
    Engine& engine = *loop->engine;
    loop->window.PumpEvents(engine.GetInput());
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = ClampFrameTime((now - loop->last) / frequency);
    loop->last = now;
    if (!loop->window.NewScreen(engine) || !engine.ScreenStarted()) {
        engine.Frame(dt);
        loop->window.EndFrame(engine.GetInput());
    }
    if (!loop->window.WarmUp(engine)) loop->window.Present(engine);
}

}  // namespace

bool StartLoop(Engine& engine, const WindowOptions& options) {
    if (running) return true;
    // Keys reach the game wherever the page has the focus (SDL listens on the
    // window); the canvas sizes itself from the page's style sheet.
    auto loop = std::make_unique<Loop>();
    loop->engine = &engine;
    WindowOptions page = options;
    page.vsync = true;
    if (!loop->window.Open(page)) return false;
    loop->last = SDL_GetPerformanceCounter();
    running = loop.release();
    emscripten_set_main_loop_arg(Frame, running, 0, false);
    return true;
}

}  // namespace engine::web
