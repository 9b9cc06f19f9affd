/*
 * Owns two object trees, the shown screen and the long-lived objects, and drives them one frame at
 * a time. Destroy, LoadScreen and LoadScreenAsync only record a request; ProcessDestroys and
 * ProcessScreenChange carry it out near the end of the frame, so these calls free nothing while
 * the Update and sequence steps still hold raw pointers from Behaviours(). BuildScreen and
 * RunBehaviours share the awoken_ flag, so a behaviour gets Awake once, from whichever reaches it
 * first. A screen's builder must be registered before its index comes up for building.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Memory.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/services/Files.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

// Engines stack through previous_: a new one hides the one before, and its destructor brings that
// one back.
Engine* g_current = nullptr;
// Shared by all engines in the process and not reset by a new one.
long long g_frame = 0;

template <class F>
void ForEachComponent(GameObject& root, bool includeInactive, F&& f) {
    root.Visit(
        [&](GameObject& o) {
            for (auto& c : o.Components())
                f(o, c.get());
        },
        includeInactive);
}

}  // namespace

Engine::Engine() : screen_(NewCanvas("Screen")), longLived_(NewCanvas("LongLived")) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Behaviours' sequences and OnDestroy may reach the engine while going.
    CallDestroy(*screen_);
    CallDestroy(*longLived_);
    screen_.reset();
    longLived_.reset();
    // Comes last, so OnDestroy calls and destructors above can still use Current(). If a newer
    // engine is current, it stays so.
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
    // Programmer mistake: game code ran with no engine.
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}
long long Engine::FrameCount() {
    return g_frame;
}

// A root has no parent, so its size is sizeDelta alone and its position is anchoredPosition: 1080
// x 1920 at (540, 960). With a centred pivot its lower-left corner is then at (0, 0).
std::unique_ptr<GameObject> Engine::NewCanvas(const std::string& name) const {
    auto canvas = std::make_unique<GameObject>(name);
    canvas->sizeDelta = {kCanvasWidth, kCanvasHeight};
    canvas->anchoredPosition = {kCanvasWidth / 2, kCanvasHeight / 2};
    return canvas;
}

void Engine::RegisterScreen(int index, ScreenBuilder builder) {
    builders_[index] = std::move(builder);
}

void Engine::Start(int index) {
    BuildScreen(index);
}

std::vector<GameObject*> Engine::Roots() const {
    return {screen_.get(), longLived_.get()};
}

void Engine::MakeLongLived(GameObject* object) {
    if (!object || IsLongLived(object)) return;
    object->SetParent(longLived_.get());
}

bool Engine::IsLongLived(const GameObject* object) const {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == longLived_.get()) return true;
    return false;
}

// The roots are refused, because the engine relies on both being there. The queue holds weak
// references, so an object queued twice or freed along with its parent is skipped later.
void Engine::Destroy(GameObject* object) {
    if (object && object != screen_.get() && object != longLived_.get())
        pendingDestroys_.emplace_back(object);
}

// The latest request wins. A background load under way is dropped, and its handle then stays short
// of isDone.
void Engine::LoadScreen(int index) {
    pendingScreen_ = index;
    pendingAsync_.reset();
}

// The caller polls the shared handle while the engine advances it. A second call replaces the
// first load.
std::shared_ptr<AsyncLoad> Engine::LoadScreenAsync(int index) {
    auto load = std::make_shared<AsyncLoad>();
    load->screen = index;
    pendingAsync_ = load;
    return load;
}

std::vector<Behaviour*> Engine::Behaviours(bool includeInactive) const {
    std::vector<Behaviour*> out;
    for (GameObject* root : {screen_.get(), longLived_.get()})
        ForEachComponent(*root, includeInactive, [&](GameObject& o, Component* c) {
            if (o.Destroyed()) return;
            // The cast relies on the Behaviour role being reported only by classes derived from
            // Behaviour.
            if (RoleOf(*c) == ComponentRole::Behaviour) out.push_back(static_cast<Behaviour*>(c));
        });
    return out;
}

Behaviour* Engine::FindBehaviour(const std::string& className) const {
    for (Behaviour* b : Behaviours(true))
        if (b->ClassName() == className) return b;
    return nullptr;
}

void Engine::Frame(float dt) {
    ++g_frame;
    Time::Advance(dt);
    MainThreadQueue::Main().Drain();
    if (input_) input_->Process(Roots());
    RunBehaviours();
    RunSequences();
    tweens_.Tick(dt);
    for (GameObject* root : Roots())
        ForEachComponent(*root, false, [&](GameObject&, Component* c) {
            if (RoleOf(*c) == ComponentRole::ScrollView) c->Tick(dt);
        });
    // Destroys run before the screen change, and layout after both, so it places only what is left
    // or newly built.
    ProcessDestroys();
    ProcessScreenChange();
    Layout();
    // A save that failed (a full disk) is written by the first frame that
    // finds room for it, not only when the same file is saved again.
    if (Services::HasFiles()) Services::FileSystem().RetryFailedWrites();
}

void Engine::RunBehaviours() {
    // Works on a snapshot: behaviours added by the calls below wait for the next frame.
    auto behaviours = Behaviours(false);
    // Awake and Start for all first, so every Start comes before any Update
    // of the same frame.
    for (Behaviour* b : behaviours)
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
    // Activity is checked again because an Awake or an earlier Start may have switched the object
    // off; its Start then waits for a later frame.
    for (Behaviour* b : behaviours)
        if (!b->started_ && b->gameObject().ActiveInHierarchy() && !b->gameObject().Destroyed()) {
            b->started_ = true;
            b->Start();
        }
    for (Behaviour* b : behaviours)
        if (b->gameObject().ActiveInHierarchy() && !b->gameObject().Destroyed()) b->Update();
    // Takes a new list, so an object that a Start or Update just added or activated holds the flag
    // back until it has started too. Inactive behaviours don't count, and a screen without
    // behaviours is started after one frame.
    if (!screenStarted_) {
        screenStarted_ = true;
        for (Behaviour* b : Behaviours(false))
            if (!b->started_ && !IsLongLived(&b->gameObject())) screenStarted_ = false;
    }
}

void Engine::RunSequences() {
    for (Behaviour* b : Behaviours(false))
        if (!b->gameObject().Destroyed()) b->StepSequences();
}

void Engine::CallDestroy(GameObject& object) {
    ForEachComponent(object, true, [](GameObject&, Component* c) {
        if (RoleOf(*c) != ComponentRole::Behaviour) return;
        auto* b = static_cast<Behaviour*>(c);
        if (b->destroyed_) return;
        // Set before the call, so reaching this behaviour again from inside OnDestroy does not
        // repeat it.
        b->destroyed_ = true;
        b->OnDestroy();
        // After OnDestroy, so sequences started there are dropped as well.
        b->StopAllSequences();
    });
}

void Engine::ProcessDestroys() {
    // The list is taken over first: a Destroy called from OnDestroy goes into the emptied member
    // and waits for the next frame.
    auto pending = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& w : pending) {
        GameObject* o = w.Get();
        if (!o) continue;
        CallDestroy(*o);
        o->MarkDestroyed();
        GameObject* parent = o->Parent();
        if (!parent) continue;
        auto& siblings = parent->children_;
        // Frees the object and its whole subtree, so weak references to its descendants further
        // down the list come back null.
        std::erase_if(siblings, [o](const auto& c) { return c.get() == o; });
    }
}

void Engine::ProcessScreenChange() {
    // A direct load goes first; a background load requested after it begins counting on the next
    // frame.
    if (pendingScreen_ < 0 && pendingAsync_) {
        auto& load = *pendingAsync_;
        ++load.frames;
        // With 12 frames, the first gives 0.9 * 1 / 11, about 0.08, and the eleventh 0.9; the
        // twelfth sets 1 and builds the screen in that same frame.
        load.progress = std::min(0.9f, 0.9f * load.frames / (kAsyncLoadFrames - 1));
        if (load.frames >= kAsyncLoadFrames) {
            load.progress = 1;
            load.isDone = true;
            pendingScreen_ = load.screen;
            pendingAsync_.reset();
        }
    }
    if (pendingScreen_ < 0) return;
    int index = pendingScreen_;
    // Cleared before building, so a LoadScreen called by the builder or an Awake is kept for the
    // next frame.
    pendingScreen_ = -1;
    BuildScreen(index);
}

void Engine::BuildScreen(int index) {
    auto it = builders_.find(index);
    // An unknown index leaves the current screen in place and running.
    if (it == builders_.end()) {
        Log::Error("No screen registered with index " + std::to_string(index));
        return;
    }
    // OnDestroy runs while the old screen is still whole and reachable through ScreenRoot().
    CallDestroy(*screen_);
    screen_->MarkDestroyed();
    screen_ = NewCanvas("Screen");
    // The old screen's memory goes back to the system, not just to the heap.
    ReturnFreeMemory();
    if (input_) input_->Reset();
    shown_ = index;
    ++screenSerial_;
    screenStarted_ = false;
    it->second(*screen_);
    // Awake waits until the builder has filled the canvas, so it can look up any object of the
    // screen. Inactive objects are passed over here and get theirs from RunBehaviours once active.
    for (Behaviour* b : Behaviours(false))
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
    Layout();
}

void Engine::Layout() {
    for (GameObject* root : Roots())
        ForEachComponent(*root, false, [](GameObject&, Component* c) {
            switch (RoleOf(*c)) {
                case ComponentRole::GridLayout:
                case ComponentRole::Slider:
                case ComponentRole::Scrollbar:
                    c->Layout();
                    break;
                default:
                    break;
            }
        });
}

// These shorthands need a live engine, since Current() asserts that there is one.
Tweens::Handle TweenScale(GameObject* target, Vec3 to, float duration) {
    return Engine::Current().GetTweens().Scale(target, to, duration);
}
Tweens::Handle TweenRotate(GameObject* target, float degrees, float duration) {
    return Engine::Current().GetTweens().Rotate(target, degrees, duration);
}
Tweens::Handle TweenMoveLocalX(GameObject* target, float x, float duration) {
    return Engine::Current().GetTweens().MoveLocalX(target, x, duration);
}
Tweens::Handle TweenMoveLocalY(GameObject* target, float y, float duration) {
    return Engine::Current().GetTweens().MoveLocalY(target, y, duration);
}
Tweens::Handle TweenOpacity(Translucent* image, float to, float duration) {
    return Engine::Current().GetTweens().Opacity(image, to, duration);
}

}  // namespace engine
