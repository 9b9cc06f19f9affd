#include "engine/services/MemoryFiles.h"

#include "engine/core/Log.h"

namespace engine {

MemoryFiles::MemoryFiles(std::string dataPath, std::string assetsPath)
    : dataPath_(std::move(dataPath)), assetsPath_(std::move(assetsPath)) {}

bool MemoryFiles::Exists(const std::string& path) const {
    return files_.count(path) != 0;
}

std::optional<std::string> MemoryFiles::Read(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryFiles::Write(const std::string& path, const std::string& bytes) {
    if (writesFail_) {
        Log::Warning("Cannot save " + path + ": writes are failing");
        return false;
    }
    files_[path] = bytes;
    return true;
}

void MemoryFiles::Delete(const std::string& path) {
    files_.erase(path);
}

}  // namespace engine
