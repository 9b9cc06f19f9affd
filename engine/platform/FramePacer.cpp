#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(int refreshRate)
    : period_(1.0 / std::clamp(refreshRate > 0 ? refreshRate : kDefaultRate, 24, 500)) {}

double FramePacer::WaitFor(double now) const {
    return started_ ? std::max(0.0, next_ - now) : 0.0;
}

void FramePacer::FrameStarted(double now) {
    // A period from this frame's start, not from when it was due: a frame
    // that came late is never followed by one that comes early.
    next_ = now + period_;
    started_ = true;
}

}  // namespace engine
