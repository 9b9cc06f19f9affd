#include "engine/platform/web/WebLoop.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace engine::web {
namespace {

struct Loop {
    Engine* engine = nullptr;
    Window window;
    Uint64 last = 0;
    // The frames run and presented since the shown screen came in.
    long screen = -1;
    int steadyFrames = 0;
    bool interactive = false;
    // What the last frames cost the page, in milliseconds (a ring).
    static constexpr int kTimed = 120;
    double cost[kTimed] = {};
    int timed = 0;
};

// The page lives until it is closed; so does its loop.
Loop* running = nullptr;

// One animation frame: the window's frame step, as the desktop loop runs
// it, less its sleeping (the browser paces the frames) and its end (a page
// is closed, not its window).
void Frame(void* state) {
    const double start = emscripten_get_now();
    auto* loop = static_cast<Loop*>(state);
    Engine& engine = *loop->engine;
    loop->window.PumpEvents(Input::Of(engine));
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = ClampFrameTime((now - loop->last) / frequency);
    loop->last = now;
    const Window::Step step = loop->window.RunFrame(engine, dt);
    if (engine.ScreenSerial() != loop->screen) {
        loop->screen = engine.ScreenSerial();
        loop->steadyFrames = 0;
    } else if (step.ran && !step.warmingUp) {
        // The page's first screen is in and takes taps: on the page's
        // performance timeline, for the benchmark.
        if (++loop->steadyFrames == 1 && !loop->interactive) {
            loop->interactive = true;
            EM_ASM({
                if (typeof performance != "undefined" && performance.mark)
                    performance.mark("crossbar:interactive");
            });
        }
    }
    loop->cost[loop->timed++ % Loop::kTimed] = emscripten_get_now() - start;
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

// For the benchmark: the mean cost of the last frames (up to 120), in ms.
extern "C" EMSCRIPTEN_KEEPALIVE double crossbar_frame_ms() {
    auto* loop = engine::web::running;
    if (!loop || loop->timed == 0) return 0;
    int n = std::min(loop->timed, engine::web::Loop::kTimed);
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += loop->cost[i];
    return sum / n;
}

// The browser's Back button: the game's Back key, pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void crossbar_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&event);
    }
}

// For the page's tests: how many frames the shown screen has run and been
// seen for (a tap lands on a screen that is in, not one still coming in).
extern "C" EMSCRIPTEN_KEEPALIVE int crossbar_steady_frames() {
    return engine::web::running ? engine::web::running->steadyFrames : 0;
}
