/*
 * Runs delayed tasks on one thread that sleeps until the earliest is due, or until After or the
 * destructor wakes it.
 */
#include "engine/services/TimerThread.h"

namespace engine {

TimerThread::TimerThread() : thread_([this] { Run(); }) {}

TimerThread::~TimerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A task already running is finished first.
    thread_.join();
}

void TimerThread::After(Clock::duration delay, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace(Clock::now() + delay, std::move(task));
    }
    wake_.notify_all();
}

void TimerThread::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = tasks_.begin();
        if (Clock::now() < first->first) {
            wake_.wait_until(lock, first->first);
            continue;  // a sooner task may have arrived meanwhile
        }
        // Moved out and erased under the lock, because the map may change once it is released.
        std::function<void()> task = std::move(first->second);
        tasks_.erase(first);
        // Unlocked so that the task itself, or another thread meanwhile, can call After.
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace engine
