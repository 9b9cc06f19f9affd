#pragma once
// The real file system: the persistent data folder and the read-only assets
// folder. Writes are atomic (see AtomicFile.h); failures are logged as
// warnings and reported by the return value, and a save that failed is kept
// and written by the first retry that finds room for it.
#include <functional>
#include <string>

#include "engine/services/FailedWrites.h"
#include "engine/services/Files.h"

namespace engine {

class DiskFiles : public Files {
public:
    // Asked before every change to the files (a write, a delete, a file set
    // aside, the removal of leftover temporary files): false keeps every file
    // as it is, silently. The run's caller says why, once.
    using Guard = std::function<bool()>;

    // Trailing separators are dropped from both paths. The data folder (and
    // its parents) is created if missing; a failure is logged.
    DiskFiles(std::string dataPath, std::string assetsPath, Guard guard = {});

    // $XDG_DATA_HOME/crossbar/files when XDG_DATA_HOME is an absolute path,
    // else ~/.local/share/crossbar/files.
    static std::string DefaultDataPath();

    std::string DataPath() const override { return dataPath_; }
    std::string AssetsPath() const override { return assetsPath_; }
    bool Exists(const std::string& path) const override;
    std::optional<std::string> Read(const std::string& path, std::size_t limit = kDefaultReadLimit,
                                    ReadFault* fault = nullptr) const override;
    bool Write(const std::string& path, const std::string& bytes) override;
    void RetryFailedWrites() override;
    bool WriteWaiting(const std::string& path) const override { return failed_.Holds(path); }
    void Delete(const std::string& path) override;
    std::optional<std::string> SetAside(const std::string& path) override;

private:
    bool MayChange() const { return !guard_ || guard_(); }

    std::string dataPath_;
    std::string assetsPath_;
    Guard guard_;
    FailedWrites failed_;
};

}  // namespace engine
