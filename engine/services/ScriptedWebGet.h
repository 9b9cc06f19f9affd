#pragma once
// A WebGet for tests: answers come from a script of address -> body or
// error. Like the real one, a request completes during a later drain of the
// main-thread queue, never inside Get; an address with no scripted answer
// fails, and addresses of other schemes are refused at once.
#include <map>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/WebGet.h"

namespace engine {

class ScriptedWebGet : public WebGet {
public:
    explicit ScriptedWebGet(MainThreadQueue& queue = MainThreadQueue::Main()) : queue_(queue) {}

    void Serve(const std::string& url, std::string text);
    void Fail(const std::string& url, std::string error);

    std::shared_ptr<WebRequest> Get(const std::string& url) override;
    // Every address asked for, in order.
    const std::vector<std::string>& Requested() const { return requested_; }

private:
    struct Answer {
        bool ok;
        std::string text;
    };

    MainThreadQueue& queue_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requested_;
};

}  // namespace engine
