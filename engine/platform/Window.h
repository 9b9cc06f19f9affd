#pragma once
// The desktop window: a resizable portrait window showing the 1080 x 1920
// canvas scaled to fit, with an accelerated renderer in step with the
// display where there is a GPU (else SDL's software renderer, which costs
// far less memory than a software OpenGL). A frame is drawn and presented
// only when something on it changed, never faster than the display
// refreshes, and not at all while the window is hidden or minimised. Frames are drawn
// at the window's real pixels (more than its size in window units on a
// high-DPI screen), so text and pictures are as sharp as the screen allows;
// the window opens at a size that fits the screen. It feeds pointer
// and key events to the engine's input and draws frames.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/EventMapper.h"
#include "engine/render/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Engine;
class GameObject;
class Input;
class Renderer;

struct WindowOptions {
    std::string title = "Crossbar";
    int width = 540;  // window units
    int height = 960;
    bool vsync = true;
    // A strip drawn below the game's canvas, outside it (the desktop's banner
    // advert), `bottomStripHeight` layout units tall; its root's own canvas
    // runs from y 0 to that height. The window grows to hold it.
    GameObject* bottomStrip = nullptr;
    float bottomStripHeight = 0;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (logged) when no window can be made.
    bool Open(const WindowOptions& options = {});
    // Hands the pending events to the input; false once the window is closed.
    bool PumpEvents(Input& input);
    // After each engine frame (see EventMapper::EndFrame).
    void EndFrame(Input& input);
    // Draws the engine's frame and shows it, if anything on it changed and
    // the window is shown; true when it was presented.
    bool Present(const Engine& engine);
    // Whether the window is hidden or minimised.
    bool Hidden() const { return hidden_; }
    // Frames presented so far.
    long Presented() const { return presented_; }
    // After a screen change, makes the new screen's pictures and texts (one
    // frame's picture budget at a time) while the last frame stays on the
    // screen, so that its first drawing needs to make none. True while this
    // frame was spent so and nothing is to be presented; false once the
    // screen is ready (it has started and all is made) or has waited
    // kMaxWarmUpFrames.
    bool WarmUp(const Engine& engine);
    // What one frame did.
    struct Step {
        // The engine's frame ran (it waits while a new screen that has
        // started is warming up).
        bool ran = false;
        // The frame went to making the new screen's pictures: nothing shown.
        bool warmingUp = false;
        bool presented = false;
        // `beforeFrame` asked the loop to end; nothing else was done.
        bool stop = false;
    };
    // One frame's steps, the same in every loop that runs the engine in this
    // window (the desktop's, the browser's animation frames), after the
    // events are pumped: the engine's frame of `dt` seconds (with
    // `beforeFrame` first, which may end the loop) unless a new screen that
    // has started waits for its pictures, then the warm-up, or the drawing.
    Step RunFrame(Engine& engine, float dt, const std::function<bool(float dt)>& beforeFrame = {});
    // Whether the shown screen has not been presented yet.
    bool NewScreen(const Engine& engine) const;
    static constexpr int kMaxWarmUpFrames = 30;
    // Frames in a row that presented nothing, after which the screen is
    // taken to be still.
    static constexpr int kStillFrames = 30;
    // What a frame that only makes pictures may spend on them.
    static constexpr double kWarmUpPictureBudget = 0.012;

    Viewport CurrentViewport() const;
    // The display's refresh rate in Hz (60 when it does not say).
    int RefreshRate() const;
    // Whether presenting waits for the display (else the loop paces itself).
    bool Synced() const { return synced_; }
    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Target() const { return target_; }

    Renderer* SceneRenderer() const { return renderer_.get(); }

private:
    void UpdateSizes();
    void WindowEvent(int what);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    EventMapper events_;
    bool synced_ = false;
    bool startedVideo_ = false;
    bool hidden_ = false;
    long presented_ = 0;
    // The screen last presented (Engine::ScreenSerial), and the frames the
    // shown one has waited for its pictures.
    long presentedScreen_ = -1;
    int warmUpFrames_ = 0;
    int stillFrames_ = 0;
    GameObject* strip_ = nullptr;
    float stripHeight_ = 0;
};

// Whether a GPU is there to draw with (or SDL_RENDER_DRIVER names a
// renderer); where none is, windows draw with SDL's software renderer.
bool GpuFound();

// Shrinks a window size, keeping its proportions, until it fits within the
// bounds (a portrait window on a short laptop screen); never enlarges it.
void FitWithin(int& width, int& height, int maxWidth, int maxHeight);

// Frame pacing: the seconds a frame lasts at a refresh rate, and a measured
// frame time made safe to step the game by (never negative, at most 0.1 s so
// a stall does not jump the game ahead).
float FramePeriod(int refreshRate);
float ClampFrameTime(double seconds);

// Opens a window and runs the engine in it until the window is closed, or
// until `beforeFrame` (called with each frame's time before the frame)
// returns false. Returns 0, or 1 when no window could be opened.
int RunWindow(Engine& engine, const WindowOptions& options = {},
              const std::function<bool(float dt)>& beforeFrame = {});

// A message the player must see before the game can go on, in a small
// window with one button, Quit (the Back key and closing the window quit
// too). False when no window can be shown (no display): the caller has said
// it on standard error as well.
bool ShowMessageWithQuit(const std::string& title, const std::string& message);

}  // namespace engine
