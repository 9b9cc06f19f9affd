#include "engine/scene/Sequence.h"

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace engine {

WaitCondition WaitFrame() {
    long long frame = Engine::FrameCount();
    return WaitUntil([frame] { return Engine::FrameCount() > frame; });
}

WaitCondition WaitSeconds(float seconds) {
    double until = Time::GameTime() + seconds;
    // Sums of 1/60 s steps land a hair below exact multiples.
    return WaitUntil([until] { return Time::GameTime() >= until - 1e-6; });
}

}  // namespace engine
