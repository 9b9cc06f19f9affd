#include "engine/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

DataFolderLock::DataFolderLock(const std::string& folder)
    : folder_(folder), path_(folder + "/" + kFileName) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool busy = false;
    std::string why;
    fd_ = OpenAndLock(busy, why);
    if (fd_ >= 0) {
        state_ = State::Held;
    } else if (busy) {
        state_ = State::Busy;
        error_ = "the game is already open on the data folder " + folder;
    } else {
        error_ = "cannot lock " + path_ + " (" + why + ")";
    }
}

DataFolderLock::~DataFolderLock() {
    // Closing the file drops the lock; the file itself stays for the next run.
    if (fd_ >= 0) ::close(fd_);
}

int DataFolderLock::OpenAndLock(bool& busy, std::string& why) const {
    busy = false;
    // A lock can be taken on a file opened only for reading, so a lock file
    // left in a folder made read-only still serves. O_NOFOLLOW: a link in the
    // lock's place would let two games lock two different files.
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0 && errno != ELOOP)
        fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a link" : std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return -1;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        busy = errno == EWOULDBLOCK;
        why = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool DataFolderLock::StillHeld() {
    if (state_ != State::Held) return false;
    struct stat mine, there;
    if (::fstat(fd_, &mine) == 0 && ::lstat(path_.c_str(), &there) == 0 &&
        mine.st_dev == there.st_dev && mine.st_ino == there.st_ino)
        return true;
    // Removed or replaced under the game: the lock on the old file keeps no
    // one out any more, so it is taken again on what stands there now.
    bool busy = false;
    std::string why;
    int fd = OpenAndLock(busy, why);
    if (fd >= 0) {
        ::close(fd_);
        fd_ = fd;
        return true;
    }
    ::close(fd_);
    fd_ = -1;
    state_ = State::Lost;
    error_ = busy ? "another game opened the data folder " + folder_
                  : "the lock " + path_ + " was taken away and cannot be taken again (" + why + ")";
    return false;
}

}  // namespace engine
