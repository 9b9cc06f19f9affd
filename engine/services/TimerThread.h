#pragma once
// A thread that runs tasks after a delay: the own clock of the local
// advertising network. Tasks run on this thread, one at a time, in time
// order. Destroying it stops the thread; tasks not yet due are dropped.
// The web build has no threads: there the tasks run on the main thread from
// the browser's own timer, between frames (TimerThreadWeb.cpp).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace engine {

class TimerThread {
public:
    using Clock = std::chrono::steady_clock;

    TimerThread();
    ~TimerThread();
    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

    // Safe from any thread, tasks included.
    void After(Clock::duration delay, std::function<void()> task);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> tasks_;
    bool stopping_ = false;
#ifdef __EMSCRIPTEN__
    // Runs the tasks that are due, then sets the browser's timer for the next.
    static void Fire(void* timer);
    void Schedule();
    int timeout_ = 0;
#else
    std::thread thread_;
#endif
};

}  // namespace engine
