#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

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

void (*fileChangeListener)(const std::string& path) = nullptr;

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

FileRead ReadFileSafely(const std::string& path, std::size_t limit) {
    FileRead out;
    auto fail = [&](ReadFault fault, std::string error) {
        out.fault = fault;
        out.error = std::move(error);
        return out;
    };
    if (path.find('\0') != std::string::npos)
        return fail(ReadFault::Missing, "a file name cannot hold a NUL byte");
    // Looked at before it is opened: opening a FIFO for reading waits for a
    // writer, and opening a device may do anything at all.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        int err = errno;
        return fail(err == ENOENT || err == ENOTDIR ? ReadFault::Missing : ReadFault::Unreadable,
                    std::strerror(err));
    }
    if (!S_ISREG(info.st_mode)) return fail(ReadFault::NotRegular, "not a regular file");
    // Non-blocking as well, for whatever stands there by the time it is opened.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(ReadFault::Unreadable, std::strerror(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(ReadFault::NotRegular, "not a regular file");
    }
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > limit) {
        ::close(fd);
        return fail(ReadFault::TooLarge, "larger than " + std::to_string(limit) + " bytes");
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        // One byte past the limit is enough to know the file grew past it.
        std::size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fail(ReadFault::Unreadable, std::strerror(err));
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > limit) {
            ::close(fd);
            return fail(ReadFault::TooLarge, "larger than " + std::to_string(limit) + " bytes");
        }
    }
    ::close(fd);
    out.bytes = std::move(bytes);
    return out;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    return ReadFileSafely(path, limit).bytes;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         ExistingTarget existing) {
    if (path.find('\0') != std::string::npos) {
        error = "a file name cannot hold a NUL byte";
        return false;
    }
    if (existing == ExistingTarget::OnlyARegularFile) {
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            error = path + " exists and is not a regular file";
            return false;
        }
    }
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
#ifdef __EMSCRIPTEN__
    // The browser's in-memory file system (emscripten 3.1.6) keeps a file
    // that a rename replaces findable by its name: once the new file is
    // removed, the old one would be read again (a reset would bring back an
    // earlier progress file). Removed first, one file answers to the name.
    // Nothing can come between the two steps in the page's one thread.
    if (ok && ::unlink(path.c_str()) != 0 && errno != ENOENT) {
        ok = false;
        error = Describe("cannot replace", path, errno);
    }
#endif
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
    NotifyFileChanged(path);
    return true;
}

namespace {

// Renames `from` to `to` unless `to` exists; false with errno EEXIST when it
// does. Exclusive where the system offers it (Linux's renameat2); elsewhere
// (the browser's file system has one process only) a look, then a rename.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system without the exclusive rename falls back as below.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

namespace {

constexpr long kLargestCopyNumber = 1'000'000'000;

// The numbers n of the copies "<name>.corrupt-<n>" in the file's folder.
std::vector<long> CopyNumbers(const std::string& path) {
    std::vector<long> numbers;
    const std::string folder = FolderOf(path);
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".corrupt-";
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        long n = 0;
        auto [p, err] = std::from_chars(first, last, n);
        // Only the names this writer gives: no leading zero, no number so
        // large that counting on from it could overflow.
        if (err == std::errc() && p == last && n > 0 && n <= kLargestCopyNumber && *first != '0')
            numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

bool HasRoomFor(const std::string& path, std::size_t size) {
    const std::string folder = FolderOf(path);
    struct statvfs disk;
    if (::statvfs(folder.c_str(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY) return false;
        const auto room = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
        // The temporary copy stands beside the old file until the rename.
        if (room < 2ull * size + 64 * 1024) return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) return false;
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur < size)
        return false;
    struct stat info;
    return !(::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

std::optional<std::string> SetFileAside(const std::string& path, std::string& error) {
    std::vector<long> copies = CopyNumbers(path);
    long n = copies.empty() ? 1 : copies.back() + 1;
    std::string aside;
    for (int attempt = 0;; ++attempt, ++n) {
        if (attempt == 100) {
            error = "cannot move aside " + path + ": no free name for its copy";
            return std::nullopt;
        }
        aside = path + ".corrupt-" + std::to_string(n);
        // Never over an earlier one: each damaged file is kept.
        if (RenameWithoutReplacing(path, aside)) break;
        if (errno != EEXIST) {
            error = Describe("cannot move aside", path, errno);
            return std::nullopt;
        }
    }
    copies.push_back(n);
    NotifyFileChanged(path);
    NotifyFileChanged(aside);
    // The first copy shows how the trouble began, the newest how it stands;
    // those between go, oldest first, so the copies' room stays bounded.
    const std::size_t keep = 1 + kNewestCopiesKept;
    for (std::size_t i = 1; copies.size() > keep && i + kNewestCopiesKept < copies.size(); ++i) {
        const std::string old = path + ".corrupt-" + std::to_string(copies[i]);
        if (::unlink(old.c_str()) == 0) NotifyFileChanged(old);
    }
    return aside;
}

void SetFileChangeListener(void (*listener)(const std::string& path)) {
    fileChangeListener = listener;
}

void NotifyFileChanged(const std::string& path) {
    if (fileChangeListener) fileChangeListener(path);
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
