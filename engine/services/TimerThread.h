#pragma once
// A thread that runs tasks after a delay: the own clock of the local
// advertising network. Tasks run on this thread, one at a time, in time
// order. Destroying it stops the thread; tasks not yet due are dropped.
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
    std::thread thread_;
};

}  // namespace engine
