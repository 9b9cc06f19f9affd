#pragma once
// Plays the synthesised sounds through an SDL audio device. Open it once at
// start-up in a window; headless runs install no output at all. A sound that
// was not synthesised is logged once by name and not played.
//
// The device rests while nothing plays: once the last sound has ended and
// it has mixed `restAfterSeconds` of silence more, the next Update pauses
// it, and in a window closes it, as SDL's audio thread keeps waking every
// buffer to mix silence on a paused device (closing waits for that thread,
// 20-35 ms, so it waits for a still screen). A sound started wakes it at
// once, inside Play: the device is opened again (in a window; a sound
// server takes a round trip or two, so that is left to real pauses, not the
// gaps between clicks) and its first samples are the sound's first. In a
// page the device is only paused: the browser would let a new one sound
// only from the player's touch.
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"

namespace engine {

class SdlAudioOutput : public AudioOutput {
public:
    static constexpr double kRestAfterSeconds = 5.0;

    explicit SdlAudioOutput(double restAfterSeconds = kRestAfterSeconds);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default device and makes the sounds; false (logged) when there
    // is no device, and then plays nothing.
    bool Open();
    // Whether a device was found to play on (resting or not).
    bool IsOpen() const { return opened_; }
    // Whether the device rests: paused or closed, mixing nothing.
    bool Resting() const { return !awake_; }
    void Play(const std::string& sound) override;
    // Rests the device once it has been quiet long enough (closing it only
    // while the screen is `still`).
    void Update(bool still) override;

private:
    static void Fill(void* self, unsigned char* stream, int length);
    bool OpenDevice();
    void Rest();

    double restAfterSeconds_;
    unsigned int device_ = 0;
    bool opened_ = false;
    bool awake_ = false;
    bool startedAudio_ = false;
    int rate_ = 0;
    Mixer mixer_;
    std::set<std::string> warned_;
};

}  // namespace engine
