#pragma once
// The game's short sounds, synthesised at start-up from sine tones and noise
// under short envelopes: "click" (a button), "lock" (a letter into its slot),
// "page" (a pager swipe), "correct" and "wrong" (the answer check). Samples
// are mono floats within -1..1; the same name always gives the same samples.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Synth {
public:
    static constexpr int kSampleRate = 44100;

    // The names of every sound there is.
    static const std::vector<std::string>& Names();
    // Empty for a name that is not one of them.
    static std::vector<float> Make(std::string_view name, int sampleRate = kSampleRate);
};

}  // namespace engine
