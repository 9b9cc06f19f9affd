#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(int refreshRate)
    : period_(1.0 / std::clamp(refreshRate > 0 ? refreshRate : kDefaultRate, 24, 500)) {}

double FramePacer::WaitFor(double now) const {
    if (!started_) return 0;
    return std::max(0.0, last_ + (Idle() ? kIdleSlowdown : 1) * period_ - now);
}

void FramePacer::FrameStarted(double now) {
    // Counted from this frame's start, not from when it was due: a frame
    // that came late is never followed by one that comes early.
    last_ = now;
    started_ = true;
}

void FramePacer::FrameEnded(bool drew) {
    quiet_ = drew ? 0 : std::min(quiet_ + 1, kIdleFrames);
}

}  // namespace engine
