#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// In a window a resting device is closed: SDL's audio thread would
// otherwise wake every buffer to mix silence. A page's device is paused
// instead, as its sound could start again only from the player's touch.
#ifdef __EMSCRIPTEN__
constexpr bool kCloseToRest = false;
#else
constexpr bool kCloseToRest = true;
#endif

}  // namespace

SdlAudioOutput::SdlAudioOutput(double restAfterSeconds) : restAfterSeconds_(restAfterSeconds) {}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing first ends the callbacks, which use mixer_ through the raw pointer to this object.
    if (device_) SDL_CloseAudioDevice(device_);
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open() {
    if (opened_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound: ") + SDL_GetError());
        return false;
    }
    startedAudio_ = true;
    if (!OpenDevice()) return false;
    opened_ = true;
    return true;
}

// Opens the device, paused, and makes the sounds at its rate (again only
// when the rate is not the one they were made at).
bool SdlAudioOutput::OpenDevice() {
    SDL_AudioSpec want{}, have{};
    want.freq = Synth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudioOutput::Fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        Log::Warning(std::string("Audio: no sound device: ") + SDL_GetError());
        return false;
    }
    if (have.freq != rate_) {
        rate_ = have.freq;
        for (const std::string& name : Synth::Names())
            mixer_.Add(name, Synth::Make(name, have.freq));
    }
    return true;
}

void SdlAudioOutput::Play(const std::string& sound) {
    if (!opened_) return;
    // Woken at once: the device mixes the sound from its next buffer on.
    if (!device_ && !OpenDevice()) return;
    SDL_LockAudioDevice(device_);
    bool known = mixer_.Play(sound);
    SDL_UnlockAudioDevice(device_);
    if (known && !awake_) {
        SDL_PauseAudioDevice(device_, 0);
        awake_ = true;
    }
    if (!known && warned_.insert(sound).second)
        Log::Warning("Audio: no sound named \"" + sound + "\"");
}

void SdlAudioOutput::Update(bool still) {
    if (!device_ || (kCloseToRest && !still)) return;
    if (awake_) {
        SDL_LockAudioDevice(device_);
        const bool quiet = mixer_.Voices() == 0 &&
                           static_cast<double>(mixer_.Quiet()) >= restAfterSeconds_ * rate_;
        SDL_UnlockAudioDevice(device_);
        if (!quiet) return;
    } else if (!kCloseToRest) {
        return;
    }
    Rest();
}

void SdlAudioOutput::Rest() {
    if (kCloseToRest) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    } else {
        SDL_PauseAudioDevice(device_, 1);
    }
    awake_ = false;
}

void SdlAudioOutput::Fill(void* self, unsigned char* stream, int length) {
    // Runs on SDL's audio thread, with the device locked.
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->mixer_.Mix(reinterpret_cast<float*>(stream),
                       static_cast<std::size_t>(length) / sizeof(float));
}

}  // namespace engine
