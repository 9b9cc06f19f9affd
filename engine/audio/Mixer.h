#pragma once
// Mixes the sounds that are playing into one stream. Sounds are added once
// by name; each Play starts a voice, so the same sound can overlap itself.
// Not thread-safe: the audio output locks around it.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Mixer {
public:
    // More voices than this drop the oldest: a burst of clicks stays a burst.
    static constexpr std::size_t kMaxVoices = 16;

    void Add(const std::string& name, std::vector<float> samples);
    bool Has(const std::string& name) const { return sounds_.count(name) != 0; }
    // False for a sound that was never added.
    bool Play(const std::string& name);
    // Writes `count` mono samples, the sum of the voices, kept within -1..1.
    void Mix(float* out, std::size_t count);
    std::size_t Voices() const { return voices_.size(); }
    // The samples mixed since the last one a voice sounded in (all of them
    // when none ever did); a sound started sets it back to 0.
    std::size_t Quiet() const { return quiet_; }

private:
    struct Voice {
        const std::vector<float>* samples;
        std::size_t position;
    };
    std::map<std::string, std::vector<float>> sounds_;
    std::vector<Voice> voices_;
    std::size_t quiet_ = 0;
};

}  // namespace engine
