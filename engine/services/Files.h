#pragma once
// The file system as the game sees it: the persistent data folder (the
// player's progress lives in it and beside it) and the read-only data folder
// of bundled assets. Paths handed to these operations are full paths.
#include <optional>
#include <string>

namespace engine {

class Files {
public:
    virtual ~Files() = default;
    // The persistent data folder, without a trailing separator.
    virtual std::string DataPath() const = 0;
    // The read-only data folder (bundled assets), without a trailing separator.
    virtual std::string AssetsPath() const = 0;

    virtual bool Exists(const std::string& path) const = 0;
    // The whole file, or nothing when it cannot be read.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
    // Replaces the file atomically (temporary file beside it, flush, rename).
    // False, with a logged warning, when the write failed; the old file is kept.
    virtual bool Write(const std::string& path, const std::string& bytes) = 0;
    // Deletes the file if it exists.
    virtual void Delete(const std::string& path) = 0;
};

}  // namespace engine
