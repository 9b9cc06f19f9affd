#pragma once
// The file system as the game sees it: the persistent data folder (the
// player's progress lives in it and beside it) and the read-only data folder
// of bundled assets. Paths handed to these operations are full paths.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/services/AtomicFile.h"

namespace engine {

class Files {
public:
    virtual ~Files() = default;
    // The persistent data folder, without a trailing separator.
    virtual std::string DataPath() const = 0;
    // The read-only data folder (bundled assets), without a trailing separator.
    virtual std::string AssetsPath() const = 0;

    virtual bool Exists(const std::string& path) const = 0;
    // The whole file, or nothing when it cannot be read: missing, not a
    // regular file, larger than `limit` (its kind's largest; such a file is
    // not read at all), or failing to read. `fault`, when given, says which.
    virtual std::optional<std::string> Read(const std::string& path,
                                            std::size_t limit = kDefaultReadLimit,
                                            ReadFault* fault = nullptr) const = 0;
    // Replaces the file atomically (temporary file beside it, flush, rename).
    // False, with a logged warning, when the write failed; the old file is
    // kept, and the new bytes wait for RetryFailedWrites.
    virtual bool Write(const std::string& path, const std::string& bytes) = 0;
    // Writes the saves that failed once there is room for them again; called
    // by every frame and at quit. The default writes never fail.
    virtual void RetryFailedWrites() {}
    // Whether a failed save of that file waits for a retry.
    virtual bool WriteWaiting(const std::string& /*path*/) const { return false; }
    // Deletes the file if it exists, and any failed save of it that waits.
    virtual void Delete(const std::string& path) = 0;
    // Moves a file that cannot be read out of the way of the next save, to
    // "<path>.corrupt-<n>" (see SetFileAside). The new path, or none with a
    // logged warning.
    virtual std::optional<std::string> SetAside(const std::string& path) = 0;
};

}  // namespace engine
