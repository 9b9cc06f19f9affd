#pragma once
// Tells the moment the game begins to write one of its files: a file of ours
// created (a save's temporary file) or changed in place, in the data folder
// or beside it. A kill sent at that moment lands in the middle of the save.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

class WriteWatch {
public:
    // `data` is the data folder; files beside it count when their names
    // begin with the folder's own name, as the progress files' do.
    explicit WriteWatch(const std::filesystem::path& data)
        : prefix_(data.filename().string()), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0) return;
        inside_ = ::inotify_add_watch(fd_, data.c_str(), IN_CREATE | IN_MODIFY);
        beside_ = ::inotify_add_watch(fd_, data.parent_path().c_str(), IN_CREATE | IN_MODIFY);
    }
    ~WriteWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    bool Watching() const { return fd_ >= 0 && inside_ >= 0 && beside_ >= 0; }

    // Waits up to `timeout` for a write to begin; false when none did.
    bool AwaitWrite(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                const std::string name = e->len ? e->name : "";
                if (e->wd == inside_ || name.rfind(prefix_, 0) == 0) return true;
            }
        }
    }

private:
    std::string prefix_;
    int fd_ = -1;
    int inside_ = -1, beside_ = -1;
};
