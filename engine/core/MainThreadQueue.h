#pragma once
// Work handed to the main thread from other threads (web GET completions, the
// advertising SDK's events, the review service). The engine drains the queue
// once per frame, before the behaviours update, so no game state is ever
// touched off the main thread.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread.
    void Post(std::function<void()> work);
    // Main thread only: runs everything posted so far, in order. Work posted
    // while draining runs on the next drain.
    void Drain();
    bool Empty() const;

    // The process-wide queue the engine drains.
    static MainThreadQueue& Main();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
