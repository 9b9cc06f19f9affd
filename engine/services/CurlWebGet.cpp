/*
 * Fetches web addresses one at a time on a worker thread. Get queues a job holding a weak
 * reference and wakes Work, which takes the job under the mutex, runs Fetch without it and posts
 * the outcome to the main-thread queue, where the request is completed if it still exists. Inside
 * Fetch, curl calls Append for data and Progress for cancellation, both working on one Transfer.
 * Shutdown sets stopping_ for the waiting loop and abort_ for a running transfer, then joins the
 * thread.
 */
#include "engine/services/CurlWebGet.h"

#include <curl/curl.h>

#include <atomic>

namespace engine {
namespace {

// Lives on Fetch's stack and is handed to both callbacks by pointer. `stop` must be set before the
// transfer starts, since Progress dereferences it without a check.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // A body of exactly maxBytes still passes. With the limit at 67,108,864, a body of 67,108,000
    // bytes plus a chunk of 1,000 makes 67,109,000, so the chunk is refused before it is stored.
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->stop->load() ? 1 : 0;  // non-zero aborts
}

struct Outcome {
    bool ok = false;
    std::string text;
};

// Runs on the worker thread; touches nothing but its own locals.
Outcome Fetch(const std::string& url, const CurlWebGetOptions& options,
              const std::atomic<bool>& stop) {
    CURL* curl = curl_easy_init();
    if (!curl) return {false, "cannot start a transfer"};
    Transfer transfer;
    transfer.maxBytes = options.maxBytes;
    transfer.stop = &stop;
    // Starts empty so that the check after the transfer can tell whether curl wrote a message; it
    // must stay valid until the handle is cleaned up.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Defence in depth beside the scheme check in Get: curl itself refuses
    // other protocols, and a redirect may never lead to a local file.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "file,http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its timeouts, which is unsuitable off the main thread of a
    // threaded program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Crossbar");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress is off by default in curl; without this line Progress would not be called and
    // shutdown could not interrupt a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // Checked before the curl code: refusing a chunk also makes curl report a write error, which
    // would hide the real reason.
    if (transfer.tooLarge)
        return {false,
                "the response is larger than " + std::to_string(options.maxBytes) + " bytes"};
    if (code != CURLE_OK)
        return {false, errorBuffer[0] ? std::string(errorBuffer) : curl_easy_strerror(code)};
    // file:// transfers have no status; HTTP ones fail from 400 on.
    if (status >= 400) return {false, "HTTP status " + std::to_string(status)};
    return {true, std::move(transfer.body)};
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlWebGet::CurlWebGet(CurlWebGetOptions options, MainThreadQueue& queue)
    : options_(options), queue_(queue) {
    // Started in the body, once every member Work uses has been initialized.
    worker_ = std::thread([this] { Work(); });
}

CurlWebGet::~CurlWebGet() {
    {
        // Changed under the mutex so the worker cannot test the condition, miss the notification
        // and then sleep for good.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    abort_ = true;
    wake_.notify_all();
    worker_.join();
}

std::shared_ptr<WebRequest> CurlWebGet::Get(const std::string& url) {
    auto request = std::make_shared<WebRequest>(url);
    if (!IsFetchableAddress(url)) {
        // A refused address never reaches the worker: the request has already failed when the
        // caller receives it.
        request->Fail("not a file, http or https address: " + url);
        return request;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({url, request});
    }
    wake_.notify_one();
    return request;
}

void CurlWebGet::Work() {
    // On the worker, the only thread that uses curl: setting up curl and its
    // TLS library then costs the game's start nothing.
    InitCurlOnce();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tested before taking a job, so jobs still queued at shutdown are dropped.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (job.request.expired()) continue;  // nobody is waiting for it any more
        Outcome outcome = Fetch(job.url, options_, abort_);
        // Captures no pointer to this object, so a result still queued after destruction does not
        // reach back into it.
        queue_.Post([request = std::move(job.request), outcome = std::move(outcome)]() mutable {
            if (auto live = request.lock()) {
                if (outcome.ok)
                    live->Succeed(std::move(outcome.text));
                else
                    live->Fail(std::move(outcome.text));
            }
        });
    }
}

}  // namespace engine
