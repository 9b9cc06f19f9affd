#pragma once
// The real file system: the persistent data folder and the read-only assets
// folder. Writes are atomic (see AtomicFile.h); failures are logged as
// warnings and reported by the return value.
#include <string>

#include "engine/services/Files.h"

namespace engine {

class DiskFiles : public Files {
public:
    // Trailing separators are dropped from both paths. The data folder (and
    // its parents) is created if missing; a failure is logged.
    DiskFiles(std::string dataPath, std::string assetsPath);

    // $XDG_DATA_HOME/crossbar/files when XDG_DATA_HOME is an absolute path,
    // else ~/.local/share/crossbar/files.
    static std::string DefaultDataPath();

    std::string DataPath() const override { return dataPath_; }
    std::string AssetsPath() const override { return assetsPath_; }
    bool Exists(const std::string& path) const override;
    std::optional<std::string> Read(const std::string& path, std::size_t limit = kDefaultReadLimit,
                                    ReadFault* fault = nullptr) const override;
    bool Write(const std::string& path, const std::string& bytes) override;
    void Delete(const std::string& path) override;
    std::optional<std::string> SetAside(const std::string& path) override;

private:
    std::string dataPath_;
    std::string assetsPath_;
};

}  // namespace engine
