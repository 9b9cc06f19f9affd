#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

namespace engine {
namespace {

std::string Describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void (*fileChangeListener)() = nullptr;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("cannot create", temp, errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Describe("cannot write", temp, errno);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Describe("cannot flush", temp, errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Describe("cannot close", temp, errno);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Describe("cannot replace", path, errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Flushing the folder makes the rename itself survive a power cut; a
    // folder that cannot be opened for it does not undo a finished write.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    NotifyFileChanged();
    return true;
}

void SetFileChangeListener(void (*listener)()) {
    fileChangeListener = listener;
}

void NotifyFileChanged() {
    if (fileChangeListener) fileChangeListener();
}

std::optional<long> TemporaryFileOwner(std::string_view fileName) {
    std::size_t at = fileName.rfind(".tmp-");
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    std::string_view rest = fileName.substr(at + 5);
    std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
    auto digits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return std::nullopt;
    long pid = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
    // Only a number a process id can be names a process.
    if (ec != std::errc() || p != rest.data() + dash || pid <= 0 ||
        pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return pid;
}

}  // namespace engine
