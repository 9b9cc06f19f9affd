// The adverts' clock in the browser: one timeout of the page for the first
// task due, set again after each change. Tasks run on the main thread between
// frames, in time order, as the thread runs them on the desktop.
#include <emscripten/eventloop.h>

#include <algorithm>

#include "engine/services/TimerThread.h"

namespace engine {

TimerThread::TimerThread() = default;

TimerThread::~TimerThread() {
    stopping_ = true;
    if (timeout_) emscripten_clear_timeout(timeout_);
}

void TimerThread::After(Clock::duration delay, std::function<void()> task) {
    tasks_.emplace(Clock::now() + delay, std::move(task));
    Schedule();
}

void TimerThread::Schedule() {
    if (timeout_) emscripten_clear_timeout(timeout_);
    timeout_ = 0;
    if (tasks_.empty() || stopping_) return;
    std::chrono::duration<double, std::milli> wait = tasks_.begin()->first - Clock::now();
    timeout_ = emscripten_set_timeout(&TimerThread::Fire, std::max(0.0, wait.count()), this);
}

void TimerThread::Fire(void* timer) {
    auto* self = static_cast<TimerThread*>(timer);
    self->timeout_ = 0;
    self->Run();
}

void TimerThread::Run() {
    while (!tasks_.empty() && !stopping_ && tasks_.begin()->first <= Clock::now()) {
        std::function<void()> task = std::move(tasks_.begin()->second);
        tasks_.erase(tasks_.begin());
        task();  // may add tasks of its own
    }
    Schedule();
}

}  // namespace engine
