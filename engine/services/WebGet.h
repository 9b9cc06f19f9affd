#pragma once
// Web GET requests whose body is read as text. The game starts a request and
// polls it once per frame; the fetch happens elsewhere and its result is
// handed to the main thread through the main-thread queue, so a request
// object only ever changes during the queue's drain (or, for an address that
// is refused outright, before Get returns).
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& Url() const { return url_; }
    bool Done() const { return done_; }
    // Done and the body was read (for HTTP: a status below 400).
    bool Succeeded() const { return done_ && succeeded_; }
    // The body; empty until done.
    const std::string& Text() const { return text_; }
    // Why it failed; empty unless done without success.
    const std::string& Error() const { return error_; }

    // For implementations, on the main thread. The first completion stands.
    void Succeed(std::string text);
    void Fail(std::string error);

private:
    std::string url_;
    bool done_ = false;
    bool succeeded_ = false;
    std::string text_;
    std::string error_;
};

class WebGet {
public:
    virtual ~WebGet() = default;
    // Starts a GET of `url`. Only file://, http:// and https:// addresses are
    // fetched; anything else comes back already failed.
    virtual std::shared_ptr<WebRequest> Get(const std::string& url) = 0;
};

// Whether `url` has a scheme WebGet fetches (file, http, https; any case).
bool IsFetchableAddress(std::string_view url);

}  // namespace engine
