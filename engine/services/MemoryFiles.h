#pragma once
// Files held in memory, for tests: a map from full path to bytes. Writes can
// be made to fail to exercise the callers' failure paths; a failed write
// waits for the first retry after writes work again, as on disk.
#include <map>
#include <string>
#include <vector>

#include "engine/services/FailedWrites.h"
#include "engine/services/Files.h"

namespace engine {

class MemoryFiles : public Files {
public:
    explicit MemoryFiles(std::string dataPath = "/data/files", std::string assetsPath = "/assets");

    std::string DataPath() const override { return dataPath_; }
    std::string AssetsPath() const override { return assetsPath_; }
    bool Exists(const std::string& path) const override;
    // Files larger than the limit read as too large, as on disk.
    std::optional<std::string> Read(const std::string& path, std::size_t limit = kDefaultReadLimit,
                                    ReadFault* fault = nullptr) const override;
    // Fails (logging a warning, keeping the old contents) while writes are off.
    bool Write(const std::string& path, const std::string& bytes) override;
    void RetryFailedWrites() override;
    bool WriteWaiting(const std::string& path) const override { return failed_.Holds(path); }
    void Delete(const std::string& path) override;
    std::optional<std::string> SetAside(const std::string& path) override;

    void SetWritesFail(bool fail) { writesFail_ = fail; }
    // The path of every write asked for so far, failed ones included, in order.
    const std::vector<std::string>& WriteLog() const { return writeLog_; }
    void ClearWriteLog() { writeLog_.clear(); }
    // Every file, for inspection and for seeding.
    std::map<std::string, std::string>& Contents() { return files_; }
    const std::map<std::string, std::string>& Contents() const { return files_; }

private:
    std::string dataPath_;
    std::string assetsPath_;
    std::map<std::string, std::string> files_;
    bool writesFail_ = false;
    std::vector<std::string> writeLog_;
    FailedWrites failed_;
};

}  // namespace engine
