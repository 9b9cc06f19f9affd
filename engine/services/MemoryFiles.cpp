/*
 * Reads come from one map of path to bytes, while refused writes wait in failed_ and reach that
 * map only through a retry.
 */
#include "engine/services/MemoryFiles.h"

#include "engine/core/Log.h"

namespace engine {

MemoryFiles::MemoryFiles(std::string dataPath, std::string assetsPath)
    : dataPath_(std::move(dataPath)), assetsPath_(std::move(assetsPath)) {}

bool MemoryFiles::Exists(const std::string& path) const {
    return files_.count(path) != 0;
}

std::optional<std::string> MemoryFiles::Read(const std::string& path, std::size_t limit,
                                             ReadFault* fault) const {
    auto it = files_.find(path);
    // The limit is inclusive: with a limit of 4, four bytes are read and five give TooLarge.
    ReadFault found = it == files_.end()          ? ReadFault::Missing
                      : it->second.size() > limit ? ReadFault::TooLarge
                                                  : ReadFault::None;
    if (fault) *fault = found;
    if (found != ReadFault::None) return std::nullopt;
    return it->second;
}

std::optional<std::string> MemoryFiles::SetAside(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    for (int n = 1;; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        // Earlier copies are kept: if a.corrupt-1 exists, a moves to a.corrupt-2.
        if (files_.count(aside)) continue;
        // Inserting into a std::map leaves `it` valid.
        files_[aside] = std::move(it->second);
        files_.erase(path);
        return aside;
    }
}

bool MemoryFiles::Write(const std::string& path, const std::string& bytes) {
    writeLog_.push_back(path);
    if (writesFail_) {
        if (failed_.Keep(path, bytes)) Log::Warning("Cannot save " + path + ": writes are failing");
        return false;
    }
    // Otherwise a later retry could put older waiting bytes over these.
    failed_.Forget(path);
    files_[path] = bytes;
    return true;
}

void MemoryFiles::RetryFailedWrites() {
    if (writesFail_) return;
    // Stores directly instead of calling Write, so retries add nothing to the write log.
    failed_.Retry([this](const std::string& path, const std::string& bytes) {
        files_[path] = bytes;
        return true;
    });
}

void MemoryFiles::Delete(const std::string& path) {
    // Otherwise a retry could bring the deleted file back.
    failed_.Forget(path);
    files_.erase(path);
}

}  // namespace engine
