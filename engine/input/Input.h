#pragma once
// Pointer and key input. Backends (the window, the script driver) queue raw
// events; the engine processes them once per frame in its input step. Input
// goes from the top down: the top-most shown image that catches pointer input
// takes it. A click is a press and a release over the same interactable
// button; a press that moves further than a small threshold becomes a drag
// of the first object (from the one hit upward) that takes drags, and is then
// no longer a click.
//
// Keys: letters typed and editing keys are queued by the backend and handed
// to the game for exactly one frame, the frame whose input step took them;
// the game clicks its own buttons for them (see ClickAsTap), so a key does
// what the tap it stands for would do.
//
// Each engine has one input, its frame's input step, made the first time it
// is asked for (Of).
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InputStep.h"
#include "engine/scene/PointerEvent.h"

namespace engine {

class Button;
class Engine;
class GameObject;

// One key press of a frame: a letter the keyboard produced (one code point,
// as typed), or an editing key.
struct KeyPress {
    enum class Kind { Letter, Backspace };
    Kind kind = Kind::Letter;
    char32_t letter = 0;  // for letters
    bool operator==(const KeyPress&) const = default;
};

class Input : public InputStep {
public:
    static constexpr float kDragThreshold = 10;

    // The engine's input, attached to it on the first call.
    static Input& Of(Engine& engine);
    // The engine's input, or null before anything asked for it (so nothing
    // has been queued or pressed).
    static const Input* Find(const Engine& engine);

    // Backend side, in canvas units.
    void QueuePointerDown(Vec2 p);
    void QueuePointerMove(Vec2 p);
    void QueuePointerUp(Vec2 p);
    // A turn of the mouse wheel with the pointer at p: what takes drags there
    // is dragged by `by` at once, as a finger would drag it.
    void QueueScroll(Vec2 p, Vec2 by);
    void SetBackHeld(bool held) {
        backHeld_ = held;
        if (!held) backSpent_ = false;
    }
    bool PointerIsDown() const { return pressed_; }
    // Every code point of the UTF-8 text is one letter press.
    void QueueText(std::string_view utf8);
    void QueueBackspace();
    // The button object under a press that may still become its click, or
    // null: nothing held, the press began off any button, or it turned into a
    // drag of something else. Drawing shows it pressed.
    GameObject* PressedObject() const;

    // Game side: whether the Back key is held down in this frame. A press
    // that changed the screen is spent: the new screen sees the key only once
    // it has been let go and pressed again, so one press goes back one screen
    // however long it is held.
    bool BackHeld() const { return backHeld_ && !backSpent_; }
    static bool Back();
    // The key presses taken in this frame's input step, in the order typed.
    const std::vector<KeyPress>& KeysThisFrame() const { return keys_; }
    static const std::vector<KeyPress>& Keys();
    // Clicks the button the way a tap on its centre would: only when it is
    // shown and interactable and nothing above it takes the pointer there
    // (a panel over the board). True when it was clicked.
    static bool ClickAsTap(Button& button);

    // Engine side.
    void Process(const std::vector<GameObject*>& roots) override;
    // The object whose image takes the pointer at p, top-most first, or null.
    static GameObject* HitTest(const std::vector<GameObject*>& roots, Vec2 p);
    void Reset() override;

private:
    enum class Kind { Down, Move, Up, Scroll };
    struct Event {
        Kind kind;
        Vec2 p;
        Vec2 by{};  // for Scroll
    };
    void Down(const std::vector<GameObject*>& roots, Vec2 p);
    void Move(Vec2 p);
    void Up(const std::vector<GameObject*>& roots, Vec2 p);
    void Scroll(const std::vector<GameObject*>& roots, Vec2 p, Vec2 by);
    static std::vector<DragHandler*> HandlersOf(GameObject* o);
    std::vector<DragHandler*> Handlers() const;

    std::vector<Event> queue_;
    std::vector<KeyPress> keyQueue_;
    std::vector<KeyPress> keys_;
    bool backHeld_ = false;
    bool backSpent_ = false;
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
