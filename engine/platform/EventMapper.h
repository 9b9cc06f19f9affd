#pragma once
// Turns SDL's mouse, touch and key events into the engine's input: pointer
// events in canvas units (the inverse of the window's letterbox mapping) and
// the Back key (Escape, or the Android back key) held while it is down, typed
// text as letter presses and Backspace as an editing key, and the mouse wheel
// as a drag of the list under the pointer. One pointer at a time: the mouse,
// or the first finger down. A press and release of Back
// between two frames still holds it for one frame.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

// A point in window coordinates to canvas units, for a window of that size
// whose drawable area has that many pixels (they differ on high-DPI screens),
// with `reserveBelow` layout units kept under the canvas (see Viewport::Fit).
Vec2 WindowToCanvas(Vec2 point, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight,
                    float reserveBelow = 0);
// A finger position (0..1 across the window each way) to canvas units.
Vec2 FingerToCanvas(float x, float y, int pixelWidth, int pixelHeight, float reserveBelow = 0);

class EventMapper {
public:
    // Layout units a list moves for one notch of the mouse wheel.
    static constexpr float kWheelStep = 150;

    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void SetReserveBelow(float units) { reserveBelow_ = units; }
    void Handle(const SDL_Event& event, Input& input);
    // After each frame: a Back key let go before any frame saw it goes up now.
    void EndFrame(Input& input);
    // Ends a press that will never see its release (the window lost focus),
    // where the pointer was last seen, so a drag ends where it stood.
    void CancelPointer(Input& input);

private:
    Vec2 FromWindow(int x, int y) const;
    Vec2 Finger(float x, float y) const;

    int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
    float reserveBelow_ = 0;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long long finger_ = 0;
    Vec2 last_{};
    bool backSeen_ = false;
    bool backUpPending_ = false;
};

}  // namespace engine
