#include "engine/services/DiskFiles.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"

namespace engine {
namespace {

// Keeps a lone "/" intact: "/data//" becomes "/data", but "/" stays as it is.
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Takes HOME only when it is absolute, then the user's passwd entry, and last the current
// directory.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

// Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but
// belongs to another user, so it counts as alive.
bool ProcessAlive(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Removes the temporary files of saves that a crash or a kill interrupted,
// in `folder` (only names beginning with `prefix` when it is not empty). A
// live process may still be writing its own, so those stay.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    // A folder that cannot be opened sets `ec` and the loop does not run; an error midway ends the
    // sweep quietly.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!prefix.empty() && name.rfind(prefix, 0) != 0) continue;
        std::optional<long> owner = TemporaryFileOwner(name);
        std::error_code kind;
        if (!owner || ProcessAlive(*owner) || !it->is_regular_file(kind)) continue;
        std::error_code removed;
        if (std::filesystem::remove(it->path(), removed))
            Log::Info("Removed " + it->path().string() + ", left by an interrupted save");
    }
}

}  // namespace

DiskFiles::DiskFiles(std::string dataPath, std::string assetsPath, Guard guard)
    : dataPath_(WithoutTrailingSeparators(std::move(dataPath))),
      assetsPath_(WithoutTrailingSeparators(std::move(assetsPath))),
      guard_(std::move(guard)) {
    std::error_code ec;
    std::filesystem::create_directories(dataPath_, ec);
    if (ec) Log::Warning("Cannot create the data folder " + dataPath_ + ": " + ec.message());
    if (!MayChange()) return;
    // The progress files lie beside the data folder, so their temporary files do too.
    std::filesystem::path data(dataPath_);
    RemoveLeftoverTemporaries(data, "");
    if (data.has_parent_path() && !data.filename().empty())
        RemoveLeftoverTemporaries(data.parent_path(), data.filename().string());
}

std::string DiskFiles::DefaultDataPath() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.local/share";
    return WithoutTrailingSeparators(base) + "/crossbar/files";
}

bool DiskFiles::Exists(const std::string& path) const {
    struct stat info;
    // stat follows symbolic links, so a link to a regular file counts as existing, while a folder
    // does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> DiskFiles::Read(const std::string& path, std::size_t limit,
                                           ReadFault* fault) const {
    FileRead read = ReadFileSafely(path, limit);
    // Set on success too, so the caller's variable never keeps an older fault.
    if (fault) *fault = read.fault;
    return std::move(read.bytes);
}

bool DiskFiles::Write(const std::string& path, const std::string& bytes) {
    if (!MayChange()) return false;
    std::string error;
    if (WriteFileAtomically(path, bytes, error)) {
        // This save carries what an earlier failed one would have written.
        failed_.Forget(path);
        return true;
    }
    if (failed_.Keep(path, bytes))
        Log::Warning("Cannot save " + path + ": " + error +
                     "; it is saved as soon as there is room for it");
    return false;
}

void DiskFiles::RetryFailedWrites() {
    if (failed_.Empty() || !MayChange()) return;
    // Looked at first, which costs far less than a write that fails every
    // frame of a full disk.
    failed_.Retry([](const std::string& path, const std::string& bytes) {
        std::string error;
        if (!HasRoomFor(path, bytes.size()) || !WriteFileAtomically(path, bytes, error))
            return false;
        Log::Info("Saved " + path + " after all, now that there is room for it");
        return true;
    });
}

std::optional<std::string> DiskFiles::SetAside(const std::string& path) {
    if (!MayChange()) return std::nullopt;
    std::string error;
    std::optional<std::string> aside = SetFileAside(path, error);
    if (!aside) Log::Warning(error);
    return aside;
}

void DiskFiles::Delete(const std::string& path) {
    if (!MayChange()) return;
    // A failed save of the file must not bring it back.
    failed_.Forget(path);
    if (::unlink(path.c_str()) == 0)
        NotifyFileChanged(path);
    else if (errno != ENOENT)
        Log::Warning("Cannot delete " + path + ": " + std::strerror(errno));
}

}  // namespace engine
