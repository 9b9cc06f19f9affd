/*
 * Add stores samples by name, Play queues a voice at position 0, and each Mix call advances the
 * voices and drops those that have ended.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

void Mixer::Add(const std::string& name, std::vector<float> samples) {
    // Voices point into the stored samples; replacing a playing sound stops it.
    auto it = sounds_.find(name);
    if (it != sounds_.end())
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                     [&](const Voice& v) { return v.samples == &it->second; }),
                      voices_.end());
    sounds_[name] = std::move(samples);
}

bool Mixer::Play(const std::string& name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return false;
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    // Map nodes stay put, so this pointer survives later Adds of other names.
    voices_.push_back({&it->second, 0});
    quiet_ = 0;
    return true;
}

void Mixer::Mix(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    // How far into this stretch a voice still sounds.
    std::size_t sounding = 0;
    for (Voice& v : voices_) {
        std::size_t n = std::min(count, v.samples->size() - v.position);
        for (std::size_t i = 0; i < n; ++i)
            out[i] += (*v.samples)[v.position + i];
        v.position += n;
        sounding = std::max(sounding, n);
    }
    // With count 512, a last voice ending after 100 samples leaves 412; a silent call of 512 after
    // it makes 924.
    quiet_ = sounding == 0 ? quiet_ + count : count - sounding;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.position >= v.samples->size(); }),
                  voices_.end());
    // Clamped only after summing: two voices at 0.7 give 1.4, written as 1.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
