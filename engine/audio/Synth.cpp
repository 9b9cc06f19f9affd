#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

struct Tone {
    float start;      // seconds
    float length;     // seconds
    float frequency;  // Hz at the start
    float endFrequency;
    float decay;  // seconds for the level to fall to 1/e
    float level;
    float overtone = 0.3f;  // share of the second harmonic
};

// A deterministic noise source, so sounds are the same on every run.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    }

private:
    std::uint32_t state_ = 12345;
};

void AddTone(std::vector<float>& out, const Tone& t, int rate) {
    int from = static_cast<int>(t.start * rate);
    int count = static_cast<int>(t.length * rate);
    float phase = 0;
    for (int i = 0; i < count && from + i < static_cast<int>(out.size()); ++i) {
        float time = static_cast<float>(i) / rate;
        float k = static_cast<float>(i) / std::max(1, count);
        float frequency = t.frequency + (t.endFrequency - t.frequency) * k;
        phase += kTau * frequency / rate;
        float attack = std::min(1.0f, time / 0.003f);
        float envelope = attack * std::exp(-time / t.decay);
        out[from + i] += t.level * envelope * (std::sin(phase) + t.overtone * std::sin(2 * phase));
    }
}

void AddNoise(std::vector<float>& out, float start, float length, float level, float smoothing,
              bool swell, int rate) {
    Noise noise;
    float low = 0;
    int from = static_cast<int>(start * rate), count = static_cast<int>(length * rate);
    for (int i = 0; i < count && from + i < static_cast<int>(out.size()); ++i) {
        float k = static_cast<float>(i) / std::max(1, count);
        // A one-pole low-pass takes the hiss off the noise.
        low += (noise.Next() - low) * smoothing;
        float envelope = swell ? std::sin(std::numbers::pi_v<float> * k) : std::exp(-k * 8);
        out[from + i] += level * envelope * low;
    }
}

// Short fades at both ends (no clicks) and a common peak level.
void Finish(std::vector<float>& out, int rate) {
    int fade = std::min<int>(rate / 500, static_cast<int>(out.size()) / 2);
    for (int i = 0; i < fade; ++i) {
        float k = static_cast<float>(i) / fade;
        out[i] *= k;
        out[out.size() - 1 - i] *= k;
    }
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    if (peak > 0)
        for (float& s : out)
            s *= 0.8f / peak;
}

}  // namespace

const std::vector<std::string>& Synth::Names() {
    static const std::vector<std::string> names = {"click", "lock", "page", "correct", "wrong"};
    return names;
}

std::vector<float> Synth::Make(std::string_view name, int rate) {
    rate = std::max(rate, 8000);
    auto seconds = [rate](float s) {
        return std::vector<float>(static_cast<std::size_t>(s * rate), 0.0f);
    };
    std::vector<float> out;
    if (name == "click") {
        out = seconds(0.05f);
        AddTone(out, {0, 0.05f, 1800, 1500, 0.008f, 1, 0.2f}, rate);
        AddNoise(out, 0, 0.012f, 0.4f, 0.5f, false, rate);
    } else if (name == "lock") {
        out = seconds(0.12f);
        AddTone(out, {0, 0.12f, 760, 520, 0.03f, 1, 0.4f}, rate);
        AddNoise(out, 0, 0.02f, 0.25f, 0.3f, false, rate);
    } else if (name == "page") {
        out = seconds(0.2f);
        AddNoise(out, 0, 0.2f, 1, 0.15f, true, rate);
    } else if (name == "correct") {
        out = seconds(0.6f);
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        for (int i = 0; i < 4; ++i)
            AddTone(out, {i * 0.08f, 0.6f - i * 0.08f, notes[i], notes[i], 0.12f + i * 0.04f, 0.6f},
                    rate);
    } else if (name == "wrong") {
        out = seconds(0.38f);
        AddTone(out, {0, 0.18f, 233, 220, 0.1f, 1, 0.5f}, rate);
        AddTone(out, {0.16f, 0.22f, 175, 160, 0.12f, 1, 0.5f}, rate);
    } else {
        return {};
    }
    Finish(out, rate);
    return out;
}

}  // namespace engine
