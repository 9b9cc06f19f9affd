#pragma once
// Sound playback by name. The engine synthesises the game's short sounds at
// start-up; an output plays them (SDL in a window, nothing headless). Every
// sound started is remembered so tests and scripts can see what sounded.
// While muted (the player turned the sound effects off) nothing starts: every
// sound source plays through here, so they all fall silent at once.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(const std::string& sound) = 0;
    // Once a frame: an output may rest while nothing plays. `still`: nothing
    // on the screen has moved for a while, so that holding the frame for a
    // few tens of milliseconds would go unseen.
    virtual void Update(bool still) { (void)still; }
};

class Audio {
public:
    static void Play(const std::string& sound);
    static void SetOutput(AudioOutput* output);
    // Once a frame, from the window's loop: the output's Update.
    static void Update(bool still);
    // Every sound played so far, in order.
    static const std::vector<std::string>& History();
    static int PlayCount(const std::string& sound);
    static void ClearHistory();
    static void SetMuted(bool muted);
    static bool Muted();
};

// A sound source on an object (the click, lock, page, correct and wrong sounds).
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::string sound) : clip(std::move(sound)) {}
    std::string clip;
    void Play() const;
    std::string ClassName() const override { return "AudioSource"; }
};

}  // namespace engine
