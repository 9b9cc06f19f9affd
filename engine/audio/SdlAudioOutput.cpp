/*
 * Feeds an SDL device with mono float samples pulled from a mixer. Open fills the mixer while the
 * device is still paused, then starts it; from there Play and SDL's callback share the mixer under
 * the device lock.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {

SdlAudioOutput::~SdlAudioOutput() {
    // Closing first ends the callbacks, which use mixer_ through the raw pointer to this object.
    if (device_) SDL_CloseAudioDevice(device_);
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound: ") + SDL_GetError());
        return false;
    }
    startedAudio_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = Synth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudioOutput::Fill;
    want.userdata = this;
    // Only the frequency may differ from the request, so Fill can rely on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        Log::Warning(std::string("Audio: no sound device: ") + SDL_GetError());
        return false;
    }
    // Made at the rate obtained, not the one requested, or the pitch would shift.
    for (const std::string& name : Synth::Names())
        mixer_.Add(name, Synth::Make(name, have.freq));
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Play(const std::string& sound) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    bool known = mixer_.Play(sound);
    SDL_UnlockAudioDevice(device_);
    // Logged after unlocking, so a slow log does not hold up the audio thread.
    if (!known && warned_.insert(sound).second)
        Log::Warning("Audio: no sound named \"" + sound + "\"");
}

void SdlAudioOutput::Fill(void* self, unsigned char* stream, int length) {
    // Runs on SDL's audio thread, with the device locked.
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->mixer_.Mix(reinterpret_cast<float*>(stream),
                       static_cast<std::size_t>(length) / sizeof(float));
}

}  // namespace engine
