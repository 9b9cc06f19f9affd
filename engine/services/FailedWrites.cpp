/*
 * Holds one entry per path in a sorted map, so retries go in path order.
 */
#include "engine/services/FailedWrites.h"

namespace engine {

bool FailedWrites::Keep(const std::string& path, std::string bytes) {
    auto [it, added] = waiting_.insert_or_assign(path, std::move(bytes));
    // False when older bytes were replaced.
    return added;
}

bool FailedWrites::Forget(const std::string& path) {
    return waiting_.erase(path) != 0;
}

std::vector<std::string> FailedWrites::Retry(const Writer& write) {
    std::vector<std::string> written;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        // The writer must not call Forget on this path: that would invalidate the iterator.
        if (write(it->first, it->second)) {
            // Copied before the erase destroys the key.
            written.push_back(it->first);
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    return written;
}

}  // namespace engine
