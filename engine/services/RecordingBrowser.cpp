/*
 * Stores addresses that pass CheckBrowsableAddress, in call order; for others it returns false.
 */
#include "engine/services/RecordingBrowser.h"

namespace engine {

bool RecordingBrowser::Open(const std::string& url) {
    if (!CheckBrowsableAddress(url)) return false;
    opened_.push_back(url);
    return true;
}

}  // namespace engine
