#pragma once
// WebGet over libcurl. One worker thread fetches the requests in the order
// they were made; each finished fetch is posted to the main-thread queue,
// which completes the request during its drain. The worker never touches a
// request object: a request the game has dropped is skipped or its result
// discarded. Destroying this object stops the worker, aborting a transfer in
// progress; requests not yet completed then never complete.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/WebGet.h"

namespace engine {

struct CurlWebGetOptions {
    // The whole transfer, and the connection alone.
    long timeoutMs = 30000;
    long connectTimeoutMs = 10000;
    // Larger bodies fail rather than fill memory.
    std::size_t maxBytes = 64u << 20;
};

class CurlWebGet : public WebGet {
public:
    explicit CurlWebGet(CurlWebGetOptions options = {},
                        MainThreadQueue& queue = MainThreadQueue::Main());
    ~CurlWebGet() override;
    CurlWebGet(const CurlWebGet&) = delete;
    CurlWebGet& operator=(const CurlWebGet&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url) override;

private:
    struct Job {
        std::string url;
        std::weak_ptr<WebRequest> request;
    };

    void Work();

    CurlWebGetOptions options_;
    MainThreadQueue& queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    // Read by the transfer in progress, which gives up when it is set.
    std::atomic<bool> abort_{false};
    std::thread worker_;
};

}  // namespace engine
