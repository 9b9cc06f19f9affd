#pragma once
// The engine: screens by index, the long-lived objects, and the frame loop.
//
// A frame has one fixed order: drain the main-thread queue, input, the
// behaviours (Awake, Start, Update), sequences, tweens, scroll views, pending
// destroys and screen changes, layout. Drawing happens after the frame, from
// const state.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/InputStep.h"
#include "engine/scene/Tweens.h"

namespace engine {

class Behaviour;

// A screen loading in the background: progress rises over several frames, and
// the screen replaces the current one when it is done.
struct AsyncLoad {
    int screen = 0;
    float progress = 0;
    bool isDone = false;
    int frames = 0;
};

class Engine {
public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;
    // Frames a background load takes, so that a loading overlay is seen.
    static constexpr int kAsyncLoadFrames = 12;

    using ScreenBuilder = std::function<void(GameObject& canvas)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the most recently created one still alive).
    static Engine& Current();
    static bool HasCurrent();
    static long long FrameCount();

    void RegisterScreen(int index, ScreenBuilder builder);
    bool HasScreen(int index) const { return builders_.count(index) != 0; }
    // Builds the first screen at once.
    void Start(int index);
    // One frame of dt seconds of game time.
    void Frame(float dt);

    // Replaces the shown screen at the end of this frame.
    void LoadScreen(int index);
    std::shared_ptr<AsyncLoad> LoadScreenAsync(int index);
    int ShownScreen() const { return shown_; }
    // Whether the shown screen's behaviours have all had their Start.
    bool ScreenStarted() const { return screenStarted_; }
    // Counts the screens built so far: it changes with every screen built,
    // even the same index again.
    long ScreenSerial() const { return screenSerial_; }

    GameObject& ScreenRoot() { return *screen_; }
    GameObject& LongLivedRoot() { return *longLived_; }
    // The roots in drawing order (the screen, then the long-lived objects on top).
    std::vector<GameObject*> Roots() const;
    // Moves a screen object to the long-lived objects, which survive screen
    // changes. Its local placement is kept (both canvases are the same size).
    void MakeLongLived(GameObject* object);
    bool IsLongLived(const GameObject* object) const;
    // Destroys the object and its descendants at the end of the frame.
    void Destroy(GameObject* object);

    // The frame's input step; none until one is attached, and then a frame
    // begins with it. The input attaches itself the first time it is asked
    // for (engine::Input::Of), before anything can be queued.
    InputStep* GetInputStep() { return input_.get(); }
    const InputStep* GetInputStep() const { return input_.get(); }
    void AttachInputStep(std::unique_ptr<InputStep> input) { input_ = std::move(input); }
    Tweens& GetTweens() { return tweens_; }

    // Live behaviours: those on the shown screen first, then the long-lived.
    std::vector<Behaviour*> Behaviours(bool includeInactive = false) const;
    // The first live behaviour of that class name on the shown screen, else on
    // the long-lived objects.
    Behaviour* FindBehaviour(const std::string& className) const;
    template <class T>
    T* Find() const {
        for (Behaviour* b : Behaviours(true))
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }

    // Runs layout (grids, sliders, scrollbars) now; the frame does it too.
    void Layout();

private:
    std::unique_ptr<GameObject> NewCanvas(const std::string& name) const;
    void BuildScreen(int index);
    void RunBehaviours();
    void RunSequences();
    void ProcessDestroys();
    void ProcessScreenChange();
    static void CallDestroy(GameObject& object);

    std::map<int, ScreenBuilder> builders_;
    std::unique_ptr<GameObject> screen_;
    std::unique_ptr<GameObject> longLived_;
    int shown_ = -1;
    bool screenStarted_ = false;
    long screenSerial_ = 0;
    int pendingScreen_ = -1;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    std::vector<Weak<GameObject>> pendingDestroys_;
    std::unique_ptr<InputStep> input_;
    Tweens tweens_;
    Engine* previous_ = nullptr;
};

// Shorthands for the current engine's tweens.
Tweens::Handle TweenScale(GameObject* target, Vec3 to, float duration);
Tweens::Handle TweenRotate(GameObject* target, float degrees, float duration);
Tweens::Handle TweenMoveLocalX(GameObject* target, float x, float duration);
Tweens::Handle TweenMoveLocalY(GameObject* target, float y, float duration);
Tweens::Handle TweenOpacity(Translucent* image, float to, float duration);

}  // namespace engine
