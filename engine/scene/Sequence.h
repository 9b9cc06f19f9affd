#pragma once
// Sequences that wait across frames, written as C++20 coroutines:
//
//     engine::Sequence Blink(Image* img) {
//         img->SetOpacity(0);
//         co_await engine::WaitSeconds(0.5f);
//         img->SetOpacity(1);
//     }
//     behaviour->StartSequence(Blink(img));
//
// A started sequence runs at once up to its first wait; the engine resumes it
// in the sequences step of a later frame when its wait is over. A sequence is
// owned by the behaviour that started it and ends with it.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Sequence {
public:
    struct promise_type {
        std::unique_ptr<std::function<bool()>> ready;  // the wait; null when not waiting
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // The game does not use exceptions; one escaping a sequence is a bug.
        void unhandled_exception() { std::terminate(); }
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Whether its wait is over.
    bool Ready() const {
        return !Done() && (!handle_.promise().ready || (*handle_.promise().ready)());
    }
    // Runs it up to its next wait, if its wait is over.
    void Step() {
        if (!Ready()) return;
        handle_.promise().ready = nullptr;
        handle_.resume();
    }
    // Runs it from the start up to its first wait.
    void Begin() {
        if (handle_ && !handle_.done()) handle_.resume();
    }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// Awaitable that suspends with a readiness condition. It is trivially
// destructible on purpose: GCC 12 may destroy the temporaries of a co_await
// expression twice, so the condition lives on the heap and the sequence's
// promise takes ownership of it when the wait begins.
struct WaitCondition {
    std::function<bool()>* ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
        h.promise().ready.reset(ready);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
WaitCondition WaitFrame();
// Resumes on the first frame at which that much game time has passed.
WaitCondition WaitSeconds(float seconds);
// Resumes on the first frame at which the condition holds. GCC 12 destroys
// the captures of a lambda written inside a co_await expression twice, so the
// condition must capture only what needs no destructor (pointers, numbers,
// `this`). A condition that owns something (a shared_ptr, a string) is built
// with WaitUntilOwning into a named local first:
//     auto fetched = engine::WaitUntilOwning([request] { return request->Done(); });
//     co_await fetched;
template <class F>
WaitCondition WaitUntil(F condition) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "a wait condition that owns objects must be built with WaitUntilOwning "
                  "into a named local before co_await");
    return {new std::function<bool()>(std::move(condition))};
}
template <class F>
WaitCondition WaitUntilOwning(F condition) {
    return {new std::function<bool()>(std::move(condition))};
}

}  // namespace engine
