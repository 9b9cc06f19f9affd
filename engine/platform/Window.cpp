#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/FramePacer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {

// Whether the machine has a GPU to draw with. Where it has none, an
// "accelerated" renderer is a software rasteriser behind OpenGL (Mesa's
// llvmpipe), which costs tens of megabytes more than SDL's own software
// renderer and draws no faster. A renderer named in SDL_RENDER_DRIVER is
// left to SDL.
bool GpuFound() {
#ifdef __linux__
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return true;
    std::error_code ec;
    for (const char* node : {"/dev/nvidia0", "/dev/dri"})
        if (std::filesystem::exists(node, ec)) {
            if (std::string(node) != "/dev/dri") return true;
            for (const auto& entry : std::filesystem::directory_iterator(node, ec))
                if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
        }
    return false;
#else
    return true;
#endif
}

Window::Window() = default;

Window::~Window() {
    renderer_.reset();
    if (target_) SDL_DestroyRenderer(target_);
    if (window_) SDL_DestroyWindow(window_);
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowOptions& options) {
    if (window_) return true;
    // The Android back key arrives as a key event rather than ending the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // On Windows, draw at the display's own pixels rather than letting the
    // system stretch a small window (which blurs everything).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
        return false;
    }
    startedVideo_ = true;
    strip_ = options.bottomStrip;
    stripHeight_ = strip_ ? std::max(0.0f, options.bottomStripHeight) : 0;
    events_.SetReserveBelow(stripHeight_);
    // The strip adds to the height at the canvas's own scale.
    int width = std::max(1, options.width);
    int height = std::max(1, options.height + static_cast<int>(stripHeight_ * options.height /
                                                               Engine::kCanvasHeight));
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        FitWithin(width, height, usable.w * 9 / 10, usable.h * 9 / 10);
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return false;
    }
    // Small enough for any screen, large enough that the letters stay legible.
    SDL_SetWindowMinimumSize(window_, std::min(width, 180), std::min(height, 320));
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (GpuFound()) {
        target_ = SDL_CreateRenderer(window_, -1, flags);
        if (!target_)
            Log::Info(std::string("Window: no accelerated renderer (") + SDL_GetError() +
                      "), drawing in software");
    } else {
        Log::Info("Window: no GPU found, drawing in software");
        // And shown as it is: by default SDL puts a software window's pixels
        // on the screen through an OpenGL texture, loading the software GL
        // all the same.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Software drawing says it waits for the display without doing so: the
    // loop paces itself.
    synced_ = false;
    if (!target_) target_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!target_) {
        Log::Error(std::string("Window: cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    bool software = true;
    if (SDL_GetRendererInfo(target_, &info) == 0) {
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        synced_ = options.vsync && !software && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    renderer_ = std::make_unique<Renderer>(target_);
    // SDL's software renderer draws on the window's own surface, which keeps
    // its pixels from one frame to the next; a GPU's swapped buffers do not.
    renderer_->SetRetainedTarget(software);
    // Typed letters arrive as text events. On by default on desktops; where
    // the keyboard is on the screen (a phone) it stays hidden, as the game
    // has letter buttons of its own.
    if (!SDL_HasScreenKeyboardSupport()) SDL_StartTextInput();
    renderer_->SetPictureBudget(Renderer::kWindowPictureBudget);
    UpdateSizes();
    return true;
}

void Window::UpdateSizes() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(target_, &pw, &ph) != 0) {
        pw = ww;
        ph = wh;
    }
    events_.SetSizes(ww, wh, pw, ph);
}

bool Window::PumpEvents(Input& input) {
    if (!window_) return false;
    UpdateSizes();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            open = false;
        if (event.type == SDL_WINDOWEVENT) WindowEvent(event.window.event);
        events_.Handle(event, input);
    }
    return open;
}

void Window::WindowEvent(int what) {
    switch (what) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSizes();
            if (renderer_) renderer_->Invalidate();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
            // Shown again, or its pixels lost: the next frame is drawn whole.
            hidden_ = false;
            if (renderer_) renderer_->Invalidate();
            break;
        default:
            break;
    }
}

void Window::EndFrame(Input& input) {
    events_.EndFrame(input);
}

Viewport Window::CurrentViewport() const {
    int pw = 1, ph = 1;
    if (target_) SDL_GetRendererOutputSize(target_, &pw, &ph);
    return Viewport::Fit(pw, ph, strip_ ? stripHeight_ : 0);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(0, display), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool Window::NewScreen(const Engine& engine) const {
    return renderer_ && engine.ScreenSerial() != presentedScreen_;
}

bool Window::WarmUp(const Engine& engine) {
    if (!NewScreen(engine)) return false;
    // Pictures an image's Start sets come with the screen's first frame, so
    // the screen is ready only once it has started.
    bool ready = renderer_->Prepare(engine, CurrentViewport(), kWarmUpPictureBudget) &&
                 engine.ScreenStarted();
    if (!ready && ++warmUpFrames_ < kMaxWarmUpFrames) return true;
    presentedScreen_ = engine.ScreenSerial();
    warmUpFrames_ = 0;
    return false;
}

bool Window::Present(const Engine& engine) {
    if (!renderer_ || !FramePacer::ShouldDraw(hidden_)) return false;
    Viewport viewport = CurrentViewport();
    if (strip_)
        renderer_->Draw(engine, viewport, strip_, viewport.Below(stripHeight_));
    else
        renderer_->Draw(engine, viewport);
    if (!renderer_->LastStats().drawn) return false;
    SDL_RenderPresent(target_);
    ++presented_;
    return true;
}

Window::Step Window::RunFrame(Engine& engine, float dt,
                              const std::function<bool(float)>& beforeFrame) {
    Step step;
    // While a new screen that has started waits for its pictures, its
    // frames wait too, so that none of its first moments goes unseen.
    if (!NewScreen(engine) || !engine.ScreenStarted()) {
        if (beforeFrame && !beforeFrame(dt)) {
            step.stop = true;
            return step;
        }
        engine.Frame(dt);
        EndFrame(Input::Of(engine));
        step.ran = true;
    }
    step.warmingUp = WarmUp(engine);
    step.presented = !step.warmingUp && Present(engine);
    // A sound's device rests while nothing plays; closing one holds the
    // loop for a few tens of milliseconds, unseen while the screen is still.
    stillFrames_ = step.presented ? 0 : stillFrames_ + 1;
    Audio::Update(stillFrames_ >= kStillFrames);
    return step;
}

void FitWithin(int& width, int& height, int maxWidth, int maxHeight) {
    if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0) return;
    double shrink = std::min(
        {1.0, static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height});
    width = std::max(1, static_cast<int>(width * shrink));
    height = std::max(1, static_cast<int>(height * shrink));
}

float FramePeriod(int refreshRate) {
    return 1.0f / static_cast<float>(std::clamp(refreshRate, 24, 500));
}

float ClampFrameTime(double seconds) {
    return static_cast<float>(std::clamp(seconds, 0.0, 0.1));
}

int RunWindow(Engine& engine, const WindowOptions& options,
              const std::function<bool(float)>& beforeFrame) {
    Window window;
    if (!window.Open(options)) return 1;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point origin = Clock::now();
    auto seconds = [origin] {
        return std::chrono::duration<double>(Clock::now() - origin).count();
    };
    FramePacer pacer(window.RefreshRate());
    double last = seconds();
    while (window.PumpEvents(Input::Of(engine))) {
        const double now = seconds();
        pacer.FrameStarted(now);
        const float dt = ClampFrameTime(now - last);
        last = now;
        const Window::Step step = window.RunFrame(engine, dt, beforeFrame);
        if (step.stop) break;
        pacer.FrameEnded(step.presented || step.warmingUp);
        // A present that waited for the display has paced this frame;
        // otherwise wait out the rest of it, or until input comes.
        if (!(step.presented && window.Synced())) {
            const double wait = pacer.WaitFor(seconds());
            if (wait > 0.002 &&
                SDL_WaitEventTimeout(nullptr, static_cast<int>((wait - 0.001) * 1000)) == 1)
                pacer.InputArrived();
            // Input ends the idle wait, but not before a whole period.
            const double rest = pacer.WaitFor(seconds());
            if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
        }
    }
    Log::Info("Window: " + std::to_string(window.Presented()) + " frames presented in " +
              std::to_string(static_cast<int>(seconds())) + " s");
    return 0;
}

bool ShowMessageWithQuit(const std::string& title, const std::string& message) {
    // A small screen of its own in a window of its own, drawn as the game
    // draws: the system's message boxes need fonts or helpers that a desktop
    // may lack.
    Engine engine;
    bool quit = false;
    engine.RegisterScreen(0, [&quit, &message](GameObject& canvas) {
        GameObject* ground = canvas.AddChild("ground");
        ground->sizeDelta = {Engine::kCanvasWidth, Engine::kCanvasHeight};
        ground->AddComponent<Image>()->color = Color{0.09f, 0.16f, 0.12f, 1};
        GameObject* text = canvas.AddChild("message");
        text->anchoredPosition = {0, 250};
        text->sizeDelta = {900, 700};
        text->AddComponent<Label>(message, 64);
        GameObject* button = canvas.AddChild("quit");
        button->anchoredPosition = {0, -400};
        button->sizeDelta = {520, 170};
        button->AddComponent<Image>()->color = Color{0.85f, 0.2f, 0.16f, 1};
        button->AddComponent<Button>()->AddListener([&quit] { quit = true; },
                                                    {"Message", "Quit", ""});
        button->AddChild("label")->AddComponent<Label>("Quit", 72)->bold = true;
    });
    engine.Start(0);
    WindowOptions options;
    options.title = title;
    // Quit, the Back key (Escape) or closing the window.
    return RunWindow(engine, options,
                     [&](float) { return !quit && !Input::Of(engine).BackHeld(); }) == 0;
}

}  // namespace engine
