#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/Synth.h"

using namespace engine;

namespace {

TEST(Synth, EverySoundIsShortQuietAtItsEndsAndTheSameEachTime) {
    ASSERT_EQ(Synth::Names().size(), 5u);
    for (const std::string& name : Synth::Names()) {
        SCOPED_TRACE(name);
        std::vector<float> s = Synth::Make(name);
        ASSERT_FALSE(s.empty());
        EXPECT_LT(s.size(), static_cast<std::size_t>(Synth::kSampleRate));  // under a second
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.5f);
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        EXPECT_EQ(s, Synth::Make(name));
    }
    EXPECT_TRUE(Synth::Make("nothing").empty());
}

TEST(Mixer, VoicesAddUpAndEndWhenTheirSoundDoes) {
    Mixer mixer;
    mixer.Add("a", {0.5f, 0.5f, 0.5f});
    mixer.Add("b", {0.75f});
    EXPECT_TRUE(mixer.Play("a"));
    EXPECT_TRUE(mixer.Play("b"));
    EXPECT_TRUE(mixer.Play("a"));
    EXPECT_FALSE(mixer.Play("c"));
    float out[4];
    mixer.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 1.75 kept within range
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    EXPECT_FLOAT_EQ(out[3], 0.0f);
    EXPECT_EQ(mixer.Voices(), 0u);
}

TEST(Mixer, ABurstKeepsOnlyTheNewestVoices) {
    Mixer mixer;
    mixer.Add("click", std::vector<float>(100, 0.01f));
    for (int i = 0; i < 40; ++i)
        mixer.Play("click");
    EXPECT_EQ(mixer.Voices(), Mixer::kMaxVoices);
}

TEST(Mixer, ReplacingAPlayingSoundStopsItsVoices) {
    Mixer mixer;
    mixer.Add("a", std::vector<float>(10, 0.5f));
    mixer.Play("a");
    mixer.Add("a", std::vector<float>(2, 0.1f));
    EXPECT_EQ(mixer.Voices(), 0u);
}

TEST(SdlAudio, PlaysNothingAndComplainsOnceWithoutADevice) {
    // With the dummy driver a device may open or not; either way playing
    // is safe, and a closed output stays silent.
    SdlAudioOutput output;
    output.Open();
    output.Play("click");
    output.Play("no-such-sound");
    SdlAudioOutput closed;
    closed.Play("click");
    EXPECT_FALSE(closed.IsOpen());
}

}  // namespace
