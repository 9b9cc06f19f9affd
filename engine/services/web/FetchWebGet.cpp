/*
 * Fetches web addresses with Emscripten's fetch and reads file addresses directly, giving both
 * results to the request through the main-thread queue. Unless it refuses the address, Get returns
 * a pending request; Finished, called on success and error alike, turns the fetch into a body or
 * an error text and passes it to Complete. Until then the request is held weakly, so one the game
 * has dropped is not kept alive and its answer is discarded.
 */
#include "engine/services/web/FetchWebGet.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/services/AtomicFile.h"

namespace engine {
namespace {

struct Pending {
    std::weak_ptr<WebRequest> request;
    MainThreadQueue* queue = nullptr;
};

void Complete(MainThreadQueue& queue, std::weak_ptr<WebRequest> request, bool ok,
              std::string text) {
    queue.Post([request = std::move(request), ok, text = std::move(text)]() mutable {
        if (auto live = request.lock()) {
            if (ok)
                live->Succeed(std::move(text));
            else
                live->Fail(std::move(text));
        }
    });
}

void Finished(emscripten_fetch_t* fetch) {
    // Takes back ownership of the Pending that Get allocated, freeing it on return.
    std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
    // A status of 0 means no HTTP answer came; 204 passes, and 404 becomes "HTTP status 404".
    bool ok = fetch->status > 0 && fetch->status < 400;
    std::string text;
    if (ok && static_cast<std::size_t>(fetch->numBytes) > FetchWebGet::kMaxBytes) {
        ok = false;
        text = "the answer is larger than " + std::to_string(FetchWebGet::kMaxBytes) + " bytes";
    } else if (ok) {
        // The body is not null-terminated, so its length comes from numBytes.
        text.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    } else if (fetch->status > 0) {
        text = "HTTP status " + std::to_string(fetch->status);
    } else {
        text = std::string("cannot fetch ") + fetch->url +
               (fetch->statusText[0] ? std::string(": ") + fetch->statusText : std::string());
    }
    // Closing frees the fetch's data and strings, so the text must be built before.
    emscripten_fetch_close(fetch);
    Complete(*pending->queue, std::move(pending->request), ok, std::move(text));
}

bool HasScheme(const std::string& url, std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

}  // namespace

FetchWebGet::FetchWebGet(MainThreadQueue& queue) : queue_(queue) {}

std::shared_ptr<WebRequest> FetchWebGet::Get(const std::string& url) {
    auto request = std::make_shared<WebRequest>(url);
    if (!IsFetchableAddress(url)) {
        request->Fail("not a file, http or https address: " + url);
        return request;
    }
    if (HasScheme(url, "file://")) {
        std::string path = url.substr(std::strlen("file://"));
        auto text = ReadWholeFile(path);
        // The file is already read, but the result still goes through the queue, so the request is
        // not done when Get returns.
        if (text)
            Complete(queue_, request, true, std::move(*text));
        else
            Complete(queue_, request, false, "cannot read " + path);
        return request;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = kTimeoutMs;
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    attr.userData = new Pending{request, &queue_};
    emscripten_fetch(&attr, url.c_str());
    return request;
}

}  // namespace engine
