#pragma once
// The saves that failed (a full disk, a folder that refused the file for a
// while), each kept whole until it is written: a later save of the same file
// takes its place, and a file deleted since is dropped, so that a retry never
// brings back what the game has moved past. The files service that keeps
// them retries them on every frame that finds room, and at quit.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class FailedWrites {
public:
    // Keeps the bytes for a retry. True when the file was not waiting
    // already, so that a caller warns once per file, not once per frame.
    bool Keep(const std::string& path, std::string bytes);
    // Drops the file's waiting bytes; true when there were some.
    bool Forget(const std::string& path);
    bool Holds(const std::string& path) const { return waiting_.count(path) != 0; }
    bool Empty() const { return waiting_.empty(); }

    // Offers each waiting file to `write` (path, bytes), which says whether
    // it was written; those written stop waiting. The paths written, in order.
    using Writer = std::function<bool(const std::string& path, const std::string& bytes)>;
    std::vector<std::string> Retry(const Writer& write);

private:
    std::map<std::string, std::string> waiting_;
};

}  // namespace engine
