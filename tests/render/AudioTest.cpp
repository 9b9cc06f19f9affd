#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The power of one frequency in samples [from, to) (Goertzel's algorithm).
double Power(const std::vector<float>& s, std::size_t from, std::size_t to, double frequency) {
    double w = 2 * std::numbers::pi * frequency / Synth::kSampleRate, c = 2 * std::cos(w);
    double a = 0, b = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) {
        double next = s[i] + c * a - b;
        b = a;
        a = next;
    }
    return a * a + b * b - c * a * b;
}

// The strongest frequency between low and high Hz, to the nearest hertz.
double Pitch(const std::vector<float>& s, double fromSeconds, double toSeconds, double low,
             double high) {
    std::size_t from = static_cast<std::size_t>(fromSeconds * Synth::kSampleRate),
                to = static_cast<std::size_t>(toSeconds * Synth::kSampleRate);
    double best = low, bestPower = -1;
    for (double f = low; f <= high; f += 1) {
        double p = Power(s, from, to, f);
        if (p > bestPower) bestPower = p, best = f;
    }
    return best;
}

TEST(Synth, EverySoundIsShortQuietAtItsEndsAndTheSameEachTime) {
    ASSERT_EQ(Synth::Names().size(), 6u);
    for (const std::string& name : Synth::Names()) {
        SCOPED_TRACE(name);
        std::vector<float> s = Synth::Make(name);
        ASSERT_FALSE(s.empty());
        EXPECT_LT(s.size(), static_cast<std::size_t>(Synth::kSampleRate));  // under a second
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 0.8f);  // room for a few to sound at once
        EXPECT_GT(peak, 0.2f);
        // Soft ends, so that nothing clicks: the sound swells from silence
        // over its first samples and has died away in its last millisecond.
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_LT(std::fabs(s[i]), 0.25f * peak) << i;
        for (std::size_t i = 0; i < Synth::kSampleRate / 1000u; ++i)
            EXPECT_LT(std::fabs(s[s.size() - 1 - i]), 0.05f * peak) << i;
        EXPECT_EQ(s, Synth::Make(name));
    }
    EXPECT_TRUE(Synth::Make("nothing").empty());
}

TEST(Synth, TheRightAnswerRisesAMajorThirdAndTheWrongOneBuzzesLow) {
    std::vector<float> correct = Synth::Make("correct");
    double first = Pitch(correct, 0, 0.1, 300, 1200), second = Pitch(correct, 0.3, 0.5, 300, 1200);
    EXPECT_NEAR(first, 523, 3);
    EXPECT_NEAR(second / first, std::pow(2.0, 4 / 12.0), 0.01);
    std::vector<float> wrong = Synth::Make("wrong");
    EXPECT_LT(Pitch(wrong, 0, 0.3, 60, 2000), 200);
    // The coin lands high and quick: its first note a B6, its second an E7, a fourth above.
    std::vector<float> coin = Synth::Make("coin");
    const double b = Pitch(coin, 0, 0.05, 1000, 4000), e = Pitch(coin, 0.07, 0.15, 1000, 4000);
    EXPECT_NEAR(b, 1975.5, 12);
    EXPECT_NEAR(e / b, std::pow(2.0, 5 / 12.0), 0.01);
    // The click is a short tick: its sound is over within 40 ms.
    std::vector<float> click = Synth::Make("click");
    float late = 0;
    for (std::size_t i = Synth::kSampleRate / 25; i < click.size(); ++i)
        late = std::max(late, std::fabs(click[i]));
    EXPECT_LT(late, 0.02f);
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

// The device rests on the mixer's count of quiet samples: it must count
// from the last sample any voice sounded in, to the sample.
TEST(Mixer, CountsTheQuietSamplesSinceTheLastVoiceSounded) {
    struct Case {
        std::size_t sound;  // samples of the one sound started (0: none)
        std::vector<std::size_t> mixes;
        std::vector<std::size_t> quiet;  // after each mix
    };
    const Case cases[] = {
        {0, {4, 4}, {4, 8}},
        {3, {4, 4}, {1, 5}},  // ends one sample short of the first stretch
        {4, {4, 4}, {0, 4}},  // ends with it
        {5, {4, 4}, {0, 3}},  // one sample into the next
        {9, {4, 4, 4}, {0, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        Mixer mixer;
        EXPECT_EQ(mixer.Quiet(), 0u);
        if (c.sound) {
            mixer.Add("s", std::vector<float>(c.sound, 0.25f));
            ASSERT_TRUE(mixer.Play("s"));
        }
        std::vector<float> out(16);
        for (std::size_t i = 0; i < c.mixes.size(); ++i) {
            mixer.Mix(out.data(), c.mixes[i]);
            EXPECT_EQ(mixer.Quiet(), c.quiet[i]) << "after mix " << i;
        }
    }
    // Two voices: the quiet starts where the longer one ends.
    Mixer two;
    two.Add("short", std::vector<float>(1, 0.25f));
    two.Add("long", std::vector<float>(3, 0.25f));
    two.Play("long");
    two.Play("short");
    float out[4];
    two.Mix(out, 4);
    EXPECT_EQ(two.Quiet(), 1u);
}

TEST(Mixer, ASoundStartedAfterALongQuietIsMixedFromItsFirstSample) {
    Mixer mixer;
    mixer.Add("s", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    float out[4];
    for (int i = 0; i < 100; ++i)
        mixer.Mix(out, 4);
    EXPECT_EQ(mixer.Quiet(), 400u);
    mixer.Play("s");
    EXPECT_EQ(mixer.Quiet(), 0u);
    mixer.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[3], 0.4f);
    mixer.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
    EXPECT_EQ(mixer.Quiet(), 3u);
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

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

int Warnings(const LogCapture& log, const std::string& start) {
    int n = 0;
    for (const LogLine& l : log.Lines())
        n += l.level == LogLevel::Warning && l.text.rfind(start, 0) == 0;
    return n;
}

TEST(SdlAudio, PlaysNothingAndComplainsOnceWithoutADevice) {
    // An audio driver that does not exist: no sound at all, said once, and
    // playing stays safe and silent.
    LogCapture log;
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-audio-driver");
        SdlAudioOutput output;
        EXPECT_FALSE(output.Open());
        EXPECT_FALSE(output.IsOpen());
        output.Play("click");
        output.Play("no-such-sound");
    }
    EXPECT_EQ(Warnings(log, "Audio: no sound: "), 1);
    EXPECT_EQ(Warnings(log, "Audio: no sound named"), 0);
    EXPECT_EQ(log.Lines().size(), 1u);

    // A closed output never opened says nothing.
    log.Clear();
    SdlAudioOutput closed;
    closed.Play("click");
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SdlAudio, AnUnknownSoundIsNamedOnceOnAnOpenDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    SdlAudioOutput output;
    ASSERT_TRUE(output.Open()) << "the dummy driver opens a device";
    output.Play("click");
    output.Play("no-such-sound");
    output.Play("no-such-sound");
    EXPECT_EQ(Warnings(log, "Audio: no sound named \"no-such-sound\""), 1);
    EXPECT_EQ(Warnings(log, "Audio: no sound named \"click\""), 0);
}

// Waits until the output rests, calling its Update as a window's frames do;
// the seconds it took, or a negative number when it never rested.
double SecondsUntilRest(SdlAudioOutput& output, double within) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto elapsed = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
    while (elapsed() < within) {
        output.Update(true);
        if (output.Resting()) return elapsed();
        SDL_Delay(5);
    }
    return -1;
}

// While nothing plays the device rests (SDL's audio thread would mix
// silence all the while); a sound wakes it inside Play, and the device
// rests again only once the sound is over and the quiet has lasted.
TEST(SdlAudio, TheDeviceRestsWhileNothingPlaysAndWakesForASound) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    const double rest = 0.1;
    SdlAudioOutput output(rest);
    ASSERT_TRUE(output.Open());
    EXPECT_TRUE(output.Resting()) << "nothing has played yet";
    output.Update(true);
    EXPECT_TRUE(output.Resting());
    EXPECT_TRUE(output.IsOpen());

    // The longest sound: never rested while it plays, rested soon after.
    const double length = static_cast<double>(Synth::Make("correct").size()) / Synth::kSampleRate;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        output.Play("correct");
        EXPECT_FALSE(output.Resting()) << "woken at once";
        const double rested = SecondsUntilRest(output, length + rest + 2);
        ASSERT_GT(rested, 0) << "the device never rested";
        EXPECT_GE(rested, length + rest - 0.05)
            << "rested while the sound played or too soon after";
    }
    // Closing the device holds the loop while SDL's thread ends: not while
    // the screen moves, however long the quiet.
    output.Play("click");
    SDL_Delay(static_cast<Uint32>(1000 * (rest + 0.3)));
    for (int i = 0; i < 5; ++i)
        output.Update(false);
    EXPECT_FALSE(output.Resting()) << "closed while the screen moved";
    output.Update(true);
    EXPECT_TRUE(output.Resting());
    // An unknown sound wakes nothing.
    output.Play("no-such-sound");
    EXPECT_TRUE(output.Resting());
    EXPECT_EQ(Warnings(log, "Audio: no sound"), 1);
}

}  // namespace

// Every sound source plays through Audio: muted, none reaches the output or
// the count of started sounds, from the very next play, until unmuted.
TEST(AudioMute, NoSourceStartsASoundWhileMuted) {
    struct Recording : AudioOutput {
        std::vector<std::string> played;
        void Play(const std::string& sound) override { played.push_back(sound); }
    } output;
    Audio::SetOutput(&output);
    Audio::ClearHistory();
    AudioSource click("click"), wrong("wrong");
    click.Play();
    Audio::SetMuted(true);
    EXPECT_TRUE(Audio::Muted());
    click.Play();
    wrong.Play();
    Audio::Play("correct");
    EXPECT_EQ(output.played, std::vector<std::string>{"click"});
    EXPECT_EQ(Audio::History().size(), 1u);
    Audio::SetMuted(false);
    wrong.Play();
    EXPECT_EQ(output.played, (std::vector<std::string>{"click", "wrong"}));
    EXPECT_EQ(Audio::History().size(), 2u);
    Audio::SetOutput(nullptr);
    Audio::ClearHistory();
}
