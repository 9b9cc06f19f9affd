#pragma once
// Pointer and key input. Backends (the window, the script driver) queue raw
// events; the engine processes them once per frame in its input step. Input
// goes from the top down: the top-most shown image that catches pointer input
// takes it. A click is a press and a release over the same interactable
// button; a press that moves further than a small threshold becomes a drag
// of the first object (from the one hit upward) that takes drags, and is then
// no longer a click.
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Button;
class GameObject;

class Input {
public:
    static constexpr float kDragThreshold = 10;

    // Backend side, in canvas units.
    void QueuePointerDown(Vec2 p);
    void QueuePointerMove(Vec2 p);
    void QueuePointerUp(Vec2 p);
    void SetBackHeld(bool held) { backHeld_ = held; }
    bool PointerIsDown() const { return pressed_; }
    // The button object under a press that may still become its click, or
    // null: nothing held, the press began off any button, or it turned into a
    // drag of something else. Drawing shows it pressed.
    GameObject* PressedObject() const;

    // Game side: whether the Back key is held down in this frame.
    bool BackHeld() const { return backHeld_; }
    static bool Back();

    // Engine side.
    void Process(const std::vector<GameObject*>& roots);
    // The object whose image takes the pointer at p, top-most first, or null.
    static GameObject* HitTest(const std::vector<GameObject*>& roots, Vec2 p);
    void Reset();

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vec2 p;
    };
    void Down(const std::vector<GameObject*>& roots, Vec2 p);
    void Move(Vec2 p);
    void Up(const std::vector<GameObject*>& roots, Vec2 p);
    std::vector<DragHandler*> Handlers() const;

    std::vector<Event> queue_;
    bool backHeld_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vec2 pressPosition_{};
    Vec2 lastPosition_{};
    // Weak: the screen may change between press and release.
    Weak<GameObject> pressButtonObject_;
    Weak<GameObject> dragObject_;
};

}  // namespace engine
