#pragma once
// Plays the synthesised sounds through an SDL audio device. Open it once at
// start-up in a window; headless runs install no output at all. A sound that
// was not synthesised is logged once by name and not played.
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"

namespace engine {

class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default device and makes the sounds; false (logged) when there
    // is no device, and then plays nothing.
    bool Open();
    bool IsOpen() const { return device_ != 0; }
    void Play(const std::string& sound) override;

private:
    static void Fill(void* self, unsigned char* stream, int length);

    unsigned int device_ = 0;
    bool startedAudio_ = false;
    Mixer mixer_;
    std::set<std::string> warned_;
};

}  // namespace engine
