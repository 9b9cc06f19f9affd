/*
 * Queues pointer and key events and, when Process runs, turns them into button clicks and drag
 * calls on scene objects. A press finds the topmost object under the pointer, then remembers the
 * nearest button and the nearest drag handler among it and its parents. Moves can turn the press
 * into a drag; the release ends the drag and clicks if the same button is still under the pointer.
 * The press, drag and click flags and the two remembered objects carry a gesture from event to
 * event, and a release or Reset clears them.
 */
#include "engine/input/Input.h"

#include <cassert>
#include <memory>

#include "engine/core/Utf8.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

// An object is hit through an image or label, not through its Button: a button with neither is
// reached only from a child that catches the pointer.
bool CatchesPointer(const GameObject& o) {
    for (auto& c : o.Components()) {
        if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->raycastTarget) return true;
        if (auto* lbl = dynamic_cast<const Label*>(c.get()); lbl && lbl->raycastTarget) return true;
    }
    return false;
}

// The point is taken into the object's own space, so turned and scaled objects are tested against
// their true shape. A transform that cannot be inverted counts as a miss.
bool InsideLocalRect(const GameObject& o, Vec2 world) {
    Affine inv;
    if (!o.WorldTransform().Invert(inv)) return false;
    Vec2 local = inv.Apply(world);
    Rect r = o.LocalRect();
    return r.Contains(local);
}

// Collects the shown objects that catch the pointer at p, in drawing order.
void Collect(GameObject& o, Vec2 p, std::vector<GameObject*>& out) {
    // Returning here leaves out the children too, so hiding an object takes its whole subtree away
    // from the pointer.
    if (!o.ActiveSelf() || o.Destroyed() || o.localScale.x == 0 || o.localScale.y == 0) return;
    // A parent is added before its children and earlier siblings before later ones, so the last
    // entry is the topmost.
    if (CatchesPointer(o) && InsideLocalRect(o, p)) out.push_back(&o);
    // Clipped children can only be hit inside the clipping rectangle.
    if (o.clipsChildren && !InsideLocalRect(o, p)) return;
    for (auto& c : o.Children())
        Collect(*c, p, out);
}

// Starts at the object itself, and a null object gives null. `where` is written only on success,
// so callers set it to null first.
template <class T>
T* FirstUpward(GameObject* o, GameObject** where) {
    for (; o; o = o->Parent())
        if (auto* t = o->GetComponent<T>()) {
            if (where) *where = o;
            return t;
        }
    return nullptr;
}

GameObject* FirstDragObject(GameObject* o) {
    for (; o; o = o->Parent())
        for (auto& c : o->Components())
            if (dynamic_cast<DragHandler*>(c.get())) return o;
    return nullptr;
}

}  // namespace

// Creates the input step on first use and hands its ownership to the engine.
Input& Input::Of(Engine& engine) {
    if (!engine.GetInputStep()) engine.AttachInputStep(std::make_unique<Input>());
    auto* input = dynamic_cast<Input*>(engine.GetInputStep());
    // Programmer mistake: another kind of input step was attached.
    assert(input && "the engine's input step is not an Input");
    return *input;
}

// Unlike Of, this creates nothing: the result is null when no Input is attached.
const Input* Input::Find(const Engine& engine) {
    return dynamic_cast<const Input*>(engine.GetInputStep());
}

bool Input::Back() {
    return Of(Engine::Current()).BackHeld();
}

const std::vector<KeyPress>& Input::Keys() {
    return Of(Engine::Current()).KeysThisFrame();
}

void Input::QueueText(std::string_view utf8) {
    for (char32_t letter : DecodeUtf8(utf8))
        keyQueue_.push_back({KeyPress::Kind::Letter, letter});
}

void Input::QueueBackspace() {
    keyQueue_.push_back({KeyPress::Kind::Backspace, 0});
}

// Clicks only if a pointer at the button's centre would reach this button, so one covered by
// another object that catches the pointer refuses. The click is made directly, without queueing
// events or touching a press in progress.
bool Input::ClickAsTap(Button& button) {
    GameObject& o = button.gameObject();
    if (!button.interactable || o.Destroyed() || !o.Shown()) return false;
    Rect r = o.LocalRect();
    // The local rectangle need not start at 0, so the centre is worked out from its corner and
    // then taken to world space.
    Vec2 centre = o.WorldTransform().Apply({r.x + r.width / 2, r.y + r.height / 2});
    GameObject* hitObject = nullptr;
    FirstUpward<Button>(HitTest(Engine::Current().Roots(), centre), &hitObject);
    if (hitObject != &o) return false;
    button.Click();
    return true;
}

void Input::QueuePointerDown(Vec2 p) {
    queue_.push_back({Kind::Down, p});
}
void Input::QueuePointerMove(Vec2 p) {
    queue_.push_back({Kind::Move, p});
}
void Input::QueuePointerUp(Vec2 p) {
    queue_.push_back({Kind::Up, p});
}
void Input::QueueScroll(Vec2 p, Vec2 by) {
    queue_.push_back({Kind::Scroll, p, by});
}

// A drag in progress is forgotten without OnEndDrag being called.
void Input::Reset() {
    // Reset comes with a new screen: a Back key still down belongs to the old one.
    backSpent_ = backHeld_;
    queue_.clear();
    keyQueue_.clear();
    keys_.clear();
    pressed_ = dragging_ = eligibleForClick_ = false;
    pressButtonObject_.Reset(nullptr);
    dragObject_.Reset(nullptr);
}

// Null as well once the press has become a drag of some other object, since it can no longer
// click.
GameObject* Input::PressedObject() const {
    return pressed_ && eligibleForClick_ ? pressButtonObject_.Get() : nullptr;
}

GameObject* Input::HitTest(const std::vector<GameObject*>& roots, Vec2 p) {
    // Objects parked outside the canvas (a panel waiting below the screen)
    // are not there for the player: only the canvas takes the pointer.
    if (p.x < 0 || p.y < 0 || p.x > Engine::kCanvasWidth || p.y > Engine::kCanvasHeight)
        return nullptr;
    std::vector<GameObject*> hits;
    for (GameObject* r : roots)
        Collect(*r, p, hits);
    return hits.empty() ? nullptr : hits.back();
}

void Input::Process(const std::vector<GameObject*>& roots) {
    // Keys last for one Process call: the old ones go, the queued ones take their place, and the
    // swap leaves the queue empty.
    keys_.clear();
    keys_.swap(keyQueue_);
    std::vector<Event> events;
    // Events are taken out before any handler runs, so one queued by a handler waits for the next
    // Process and cannot disturb this loop.
    events.swap(queue_);
    for (auto& e : events) {
        switch (e.kind) {
            case Kind::Down:
                Down(roots, e.p);
                break;
            case Kind::Move:
                Move(e.p);
                break;
            case Kind::Up:
                Up(roots, e.p);
                break;
            case Kind::Scroll:
                Scroll(roots, e.p, e.by);
                break;
        }
    }
}

std::vector<DragHandler*> Input::HandlersOf(GameObject* o) {
    std::vector<DragHandler*> out;
    if (!o) return out;
    for (auto& c : o->Components())
        if (auto* h = dynamic_cast<DragHandler*>(c.get())) out.push_back(h);
    return out;
}

std::vector<DragHandler*> Input::Handlers() const {
    return HandlersOf(dragObject_.Get());
}

void Input::Scroll(const std::vector<GameObject*>& roots, Vec2 p, Vec2 by) {
    // A finger already dragging keeps what it holds.
    if (pressed_) return;
    std::vector<DragHandler*> handlers = HandlersOf(FirstDragObject(HitTest(roots, p)));
    // A scroll plays a whole drag at once, with no threshold. From (500, 900) by (0, -40), it
    // begins at (500, 900), moves to (500, 860) with that delta and ends there with none.
    PointerEvent begin{p, p, {0, 0}}, move{p + by, p, by}, end{p + by, p, {0, 0}};
    for (auto* h : handlers)
        h->OnBeginDrag(begin);
    for (auto* h : handlers)
        h->OnDrag(move);
    for (auto* h : handlers)
        h->OnEndDrag(end);
}

// Button and drag object are looked up separately, so a press on a button inside a draggable
// parent remembers both until movement decides between them.
void Input::Down(const std::vector<GameObject*>& roots, Vec2 p) {
    GameObject* hit = HitTest(roots, p);
    pressed_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = lastPosition_ = p;
    GameObject* buttonObject = nullptr;
    FirstUpward<Button>(hit, &buttonObject);
    pressButtonObject_.Reset(buttonObject);
    dragObject_.Reset(FirstDragObject(hit));
}

void Input::Move(Vec2 p) {
    if (!pressed_) {
        lastPosition_ = p;
        return;
    }
    // The delta needs the previous position, so the event is built before lastPosition_ is
    // overwritten.
    PointerEvent e{p, pressPosition_, p - lastPosition_};
    lastPosition_ = p;
    // Distance is measured from the press and not from the last move, so many small steps add up
    // to a drag. Both sides are squared, which spares a square root.
    if (!dragging_ && dragObject_ &&
        (p - pressPosition_).SqrMagnitude() >= kDragThreshold * kDragThreshold) {
        dragging_ = true;
        // Once a drag has begun on something other than the pressed button,
        // the press is no longer a click.
        if (dragObject_.Get() != pressButtonObject_.Get()) eligibleForClick_ = false;
        for (auto* h : Handlers())
            h->OnBeginDrag(e);
    }
    // The move that starts a drag gets here too, so handlers receive OnBeginDrag and then OnDrag
    // with the same event.
    if (dragging_)
        for (auto* h : Handlers())
            h->OnDrag(e);
}

void Input::Up(const std::vector<GameObject*>& roots, Vec2 p) {
    if (!pressed_) return;
    // A release at a new place counts as a move first, so a swipe seen only as down and up still
    // begins its drag and can lose its click.
    if (!(p == lastPosition_)) Move(p);
    if (dragging_) {
        PointerEvent e{p, pressPosition_, {0, 0}};
        for (auto* h : Handlers())
            h->OnEndDrag(e);
    }
    // Checked after the drag has ended. When the button is itself the drag object, the press stays
    // eligible and both OnEndDrag and Click can run.
    if (GameObject* pressedOn = pressButtonObject_.Get(); eligibleForClick_ && pressedOn) {
        GameObject* releasedOn = nullptr;
        // The scene is tested again at the release point, so sliding off the button, or something
        // now covering it, cancels the click.
        Button* released = FirstUpward<Button>(HitTest(roots, p), &releasedOn);
        if (released && releasedOn == pressedOn) released->Click();
    }
    // Cleared after the click, so PressedObject can still name the button while Click runs.
    pressed_ = dragging_ = eligibleForClick_ = false;
    pressButtonObject_.Reset(nullptr);
    dragObject_.Reset(nullptr);
}

}  // namespace engine
