/*
 * Answers web requests from a table of scripted texts and errors, delivered by functions posted to
 * the main-thread queue.
 */
#include "engine/services/ScriptedWebGet.h"

namespace engine {

void ScriptedWebGet::Serve(const std::string& url, std::string text) {
    answers_[url] = {true, std::move(text)};
}

void ScriptedWebGet::Fail(const std::string& url, std::string error) {
    answers_[url] = {false, std::move(error)};
}

std::shared_ptr<WebRequest> ScriptedWebGet::Get(const std::string& url) {
    // Recorded before the check, so refused addresses are listed too.
    requested_.push_back(url);
    auto request = std::make_shared<WebRequest>(url);
    if (!IsFetchableAddress(url)) {
        request->Fail("not a file, http or https address: " + url);
        return request;
    }
    auto it = answers_.find(url);
    // Copied now, so a later Serve or Fail affects only later requests; the entry stays and
    // answers repeats.
    Answer answer = it != answers_.end() ? it->second : Answer{false, "no scripted answer"};
    queue_.Post([request, answer = std::move(answer)]() mutable {
        if (answer.ok)
            request->Succeed(std::move(answer.text));
        else
            request->Fail(std::move(answer.text));
    });
    return request;
}

}  // namespace engine
