#pragma once
// WebGet in the browser, where there are no threads: http and https addresses
// go through the page's own fetch (emscripten's fetch), file addresses are
// read from the page's file system (the preloaded data). Each result is
// posted to the main-thread queue and completes the request during its
// drain, as on the desktop; a request the game has dropped is never touched.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/WebGet.h"

namespace engine {

class FetchWebGet : public WebGet {
public:
    explicit FetchWebGet(MainThreadQueue& queue = MainThreadQueue::Main());

    std::shared_ptr<WebRequest> Get(const std::string& url) override;

    // Larger bodies fail rather than fill memory; the whole transfer's limit.
    static constexpr std::size_t kMaxBytes = 64u << 20;
    static constexpr unsigned kTimeoutMs = 30000;

private:
    MainThreadQueue& queue_;
};

}  // namespace engine
