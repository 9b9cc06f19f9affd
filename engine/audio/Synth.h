#pragma once
// The game's short sounds, synthesised at start-up from sine partials, soft
// buzzes and filtered noise under smooth envelopes (no clicks at either end):
// "click" (a button: a wooden tick), "lock" (something locked shakes: two
// low knocks), "page" (a pager swipe: a breath of noise), "correct" (a rising
// major third, C to E) and "wrong" (a soft low buzz). Samples are mono floats
// within -1..1; the same name always gives the same samples.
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
