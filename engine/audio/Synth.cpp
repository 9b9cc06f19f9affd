#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTau = 2 * kPi;

// A rise from 0 to 1 shaped as half a cosine: no corner where it starts or
// stops, so an onset never clicks.
float SmoothStep(float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    return 0.5f - 0.5f * std::cos(kPi * k);
}

// One sine partial: a smooth attack, then an exponential decay.
struct Partial {
    float start = 0;  // seconds
    float frequency = 440;
    float level = 1;
    float attack = 0.002f;  // seconds
    float decay = 0.1f;     // seconds for the level to fall to 1/e
};

void AddPartial(std::vector<float>& out, const Partial& p, int rate) {
    std::size_t from = static_cast<std::size_t>(p.start * rate);
    float phase = 0;
    for (std::size_t i = from; i < out.size(); ++i) {
        float t = static_cast<float>(i - from) / rate;
        phase += kTau * p.frequency / rate;
        float envelope = SmoothStep(t / p.attack) * std::exp(-t / p.decay);
        if (envelope < 1e-5f && t > p.attack) break;
        out[i] += p.level * envelope * std::sin(phase);
    }
}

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

// Noise through a resonant band-pass (a state-variable filter) whose centre
// slides from `low` to `high` Hz, under a smooth swell and fall.
struct NoiseBand {
    float start = 0;
    float length = 0.1f;
    float low = 1000, high = 1000;
    float q = 1;
    float level = 1;
    float peakAt = 0.5f;  // where in its length the swell peaks (0..1)
};

void AddNoiseBand(std::vector<float>& out, const NoiseBand& b, int rate) {
    Noise noise;
    float lowPass = 0, bandPass = 0;
    std::size_t from = static_cast<std::size_t>(b.start * rate);
    std::size_t count = static_cast<std::size_t>(b.length * rate);
    for (std::size_t i = 0; i < count && from + i < out.size(); ++i) {
        float k = static_cast<float>(i) / static_cast<float>(count);
        float centre = b.low * std::pow(b.high / b.low, k);
        float f = 2 * std::sin(kPi * std::min(centre, rate / 6.0f) / rate);
        float highPass = noise.Next() - lowPass - bandPass / b.q;
        bandPass += f * highPass;
        lowPass += f * bandPass;
        float envelope =
            k < b.peakAt ? SmoothStep(k / b.peakAt) : SmoothStep((1 - k) / (1 - b.peakAt));
        out[from + i] += b.level * envelope * bandPass;
    }
}

// A soft buzz: a tone with odd harmonics falling off faster than a square
// wave's, smoothed further by a one-pole low-pass, in a smooth envelope.
void AddBuzz(std::vector<float>& out, float start, float length, float frequency,
             float endFrequency, float level, int rate) {
    std::size_t from = static_cast<std::size_t>(start * rate);
    std::size_t count = static_cast<std::size_t>(length * rate);
    float phase = 0, smooth = 0;
    const float edge = 0.025f;  // seconds of swell at each end
    const float lowPass = 1 - std::exp(-kTau * 700.0f / rate);
    for (std::size_t i = 0; i < count && from + i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float k = static_cast<float>(i) / static_cast<float>(count);
        phase += kTau * (frequency + (endFrequency - frequency) * k) / rate;
        float wave = 0;
        for (int h = 1; h <= 9; h += 2)
            wave += std::sin(h * phase) / static_cast<float>(h * h);
        smooth += (wave - smooth) * lowPass;
        float envelope =
            SmoothStep(t / edge) * SmoothStep((length - t) / edge) * std::exp(-t / 0.3f);
        out[from + i] += level * envelope * smooth;
    }
}

// A struck note (the chime's): the fundamental and two quieter harmonics
// that die away sooner, as in a small bell or a marimba bar.
void AddNote(std::vector<float>& out, float start, float frequency, float level, float decay,
             int rate) {
    AddPartial(out, {start, frequency, level, 0.004f, decay}, rate);
    AddPartial(out, {start, 2 * frequency, level * 0.22f, 0.004f, decay * 0.45f}, rate);
    AddPartial(out, {start, 3 * frequency, level * 0.07f, 0.003f, decay * 0.25f}, rate);
}

// Fades the last few milliseconds to silence and brings the loudest sample
// to `peak`: sounds differ in loudness on purpose (a click is quieter than
// the chime of a right answer).
void Finish(std::vector<float>& out, float peak, int rate) {
    std::size_t fade = std::min<std::size_t>(static_cast<std::size_t>(rate / 40), out.size() / 2);
    for (std::size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= SmoothStep(static_cast<float>(i) / fade);
    float loudest = 0;
    for (float s : out)
        loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0)
        for (float& s : out)
            s *= peak / loudest;
}

std::vector<float> Silence(float seconds, int rate) {
    return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

// Equal-tempered notes.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kD3 = 146.83f, kCs3 = 138.59f;
constexpr float kB6 = 1975.53f, kE7 = 2637.02f;

}  // namespace

const std::vector<std::string>& Synth::Names() {
    static const std::vector<std::string> names = {"click",   "lock",  "page",
                                                   "correct", "wrong", "coin"};
    return names;
}

std::vector<float> Synth::Make(std::string_view name, int rate) {
    rate = std::max(rate, 8000);
    std::vector<float> out;
    if (name == "click") {
        // A wooden tick: a few inharmonic partials of a small block, short
        // and bright, with a breath of noise for the strike.
        out = Silence(0.07f, rate);
        AddPartial(out, {0, 1180, 1.0f, 0.0008f, 0.011f}, rate);
        AddPartial(out, {0, 2650, 0.35f, 0.0006f, 0.005f}, rate);
        AddPartial(out, {0, 590, 0.30f, 0.0010f, 0.016f}, rate);
        AddNoiseBand(out, {0, 0.012f, 2500, 2500, 2.0f, 0.6f, 0.15f}, rate);
        Finish(out, 0.42f, rate);
    } else if (name == "lock") {
        // Something that will not open: two low knocks, the second lower.
        out = Silence(0.22f, rate);
        AddPartial(out, {0, 430, 1.0f, 0.0015f, 0.028f}, rate);
        AddPartial(out, {0, 1040, 0.3f, 0.0010f, 0.012f}, rate);
        AddPartial(out, {0.085f, 370, 0.9f, 0.0015f, 0.032f}, rate);
        AddPartial(out, {0.085f, 900, 0.25f, 0.0010f, 0.012f}, rate);
        Finish(out, 0.5f, rate);
    } else if (name == "page") {
        // A page turned: a breath of noise whose colour rises as it passes.
        out = Silence(0.24f, rate);
        AddNoiseBand(out, {0, 0.24f, 700, 2600, 1.3f, 1.0f, 0.35f}, rate);
        Finish(out, 0.3f, rate);
    } else if (name == "correct") {
        // A rising major third, C then E, struck like a small bell.
        out = Silence(0.8f, rate);
        AddNote(out, 0, kC5, 0.8f, 0.22f, rate);
        AddNote(out, 0.12f, kE5, 1.0f, 0.30f, rate);
        Finish(out, 0.55f, rate);
    } else if (name == "coin") {
        // A coin landing in the purse: two quick high notes, B then E.
        out = Silence(0.3f, rate);
        AddNote(out, 0, kB6, 0.7f, 0.05f, rate);
        AddNote(out, 0.055f, kE7, 1.0f, 0.11f, rate);
        Finish(out, 0.38f, rate);
    } else if (name == "wrong") {
        // A soft low buzz in two short pulses, falling a semitone.
        out = Silence(0.36f, rate);
        AddBuzz(out, 0, 0.15f, kD3, kD3 * 0.98f, 1.0f, rate);
        AddBuzz(out, 0.19f, 0.16f, kCs3, kCs3 * 0.97f, 1.0f, rate);
        Finish(out, 0.45f, rate);
    } else {
        return {};
    }
    return out;
}

}  // namespace engine
