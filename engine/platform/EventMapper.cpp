/*
 * Translates one SDL event at a time into calls on the engine's Input, keeping the little state
 * that this needs. SetSizes must have the window's current sizes before Handle runs, since
 * positions are mapped through them. mouseDown_ and fingerDown_ hold it to one press at a time,
 * and last_ remembers the latest canvas position for uses that bring none of their own. The Back
 * key spans two calls: Handle notes a release that comes too early, and EndFrame, run after the
 * engine's frame, carries it out.
 */
#include "engine/platform/EventMapper.h"

#include <SDL.h>

#include "engine/render/Viewport.h"

namespace engine {
namespace {

bool IsBackKey(const SDL_KeyboardEvent& key) {
    return key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
           key.keysym.scancode == SDL_SCANCODE_AC_BACK;
}

}  // namespace

Vec2 WindowToCanvas(Vec2 point, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight,
                    float reserveBelow) {
    // Window units become drawable pixels first: in a window 540 wide with 1080 pixels, sx is 2
    // and x 270 becomes pixel 540. A window size of zero or less gives a scale of 1 rather than a
    // division by zero.
    float sx = windowWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth : 1;
    float sy = windowHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight : 1;
    return Viewport::Fit(pixelWidth, pixelHeight, reserveBelow)
        .PixelToCanvas({point.x * sx, point.y * sy});
}

Vec2 FingerToCanvas(float x, float y, int pixelWidth, int pixelHeight, float reserveBelow) {
    return Viewport::Fit(pixelWidth, pixelHeight, reserveBelow)
        .PixelToCanvas({x * pixelWidth, y * pixelHeight});
}

void EventMapper::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
}

Vec2 EventMapper::FromWindow(int x, int y) const {
    return WindowToCanvas({static_cast<float>(x), static_cast<float>(y)}, windowWidth_,
                          windowHeight_, pixelWidth_, pixelHeight_, reserveBelow_);
}

Vec2 EventMapper::Finger(float x, float y) const {
    return FingerToCanvas(x, y, pixelWidth_, pixelHeight_, reserveBelow_);
}

void EventMapper::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            // A press while another is held is dropped, so two downs are never queued without an
            // up between them.
            if (mouseDown_ || fingerDown_) return;
            mouseDown_ = true;
            input.QueuePointerDown(last_ = FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return;
            // Moves count with no button held too, which keeps last_ under the cursor for the
            // wheel.
            input.QueuePointerMove(last_ = FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                return;
            mouseDown_ = false;
            input.QueuePointerUp(last_ = FromWindow(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
            if (mouseDown_ || fingerDown_) return;
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            input.QueuePointerDown(last_ = Finger(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // A second finger fails this test, as does the rest of a touch that CancelPointer has
            // ended.
            if (!fingerDown_ || event.tfinger.fingerId != finger_) return;
            input.QueuePointerMove(last_ = Finger(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || event.tfinger.fingerId != finger_) return;
            fingerDown_ = false;
            input.QueuePointerUp(last_ = Finger(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // Turned down (toward the player), a list shows what lies below
            // it: its content goes up, as under a finger dragged upward.
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // One notch toward the player, preciseY -1, gives y +150; a flipped wheel reports +1
            // for it, and sign brings that back to +150.
            Vec2 by{-event.wheel.preciseX * kWheelStep * sign,
                    -event.wheel.preciseY * kWheelStep * sign};
            if (by.x != 0 || by.y != 0) input.QueueScroll(last_, by);
            break;
        }
        case SDL_TEXTINPUT:
            // Letters come as the text the keyboard layout made of the keys
            // (Ñ on a Spanish keyboard, a dead key and a letter, an input
            // method), not as key codes.
            input.QueueText(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
                // Held down, it keeps taking letters back as the key repeats.
                input.QueueBackspace();
                return;
            }
            // Repeats are skipped because each would clear backSeen_ again and put the release off
            // to the next EndFrame.
            if (!IsBackKey(event.key) || event.key.repeat) return;
            input.SetBackHeld(true);
            backSeen_ = false;
            backUpPending_ = false;
            break;
        case SDL_KEYUP:
            if (!IsBackKey(event.key)) return;
            // Let go after a frame has ended since the press, Back goes up at once; pressed and
            // let go within one batch of events, it stays held until EndFrame.
            if (backSeen_)
                input.SetBackHeld(false);
            else
                backUpPending_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelPointer(input);
            break;
        default:
            break;
    }
}

void EventMapper::EndFrame(Input& input) {
    backSeen_ = true;
    if (backUpPending_) {
        backUpPending_ = false;
        input.SetBackHeld(false);
    }
}

void EventMapper::CancelPointer(Input& input) {
    if (!mouseDown_ && !fingerDown_) return;
    // With both flags cleared, the real release is ignored if it still comes, so no second up is
    // queued.
    mouseDown_ = fingerDown_ = false;
    input.QueuePointerUp(last_);
}

}  // namespace engine
