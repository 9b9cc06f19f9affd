/*
 * Play records a sound's name in one process-wide state and then hands it to the installed output,
 * so the history fills even when no output is set.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
    AudioOutput* output = nullptr;
    std::vector<std::string> history;
    bool muted = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Audio::Play(const std::string& sound) {
    // A muted or empty sound returns before the history, so PlayCount never counts it.
    if (sound.empty() || S().muted) return;
    S().history.push_back(sound);
    if (S().output) S().output->Play(sound);
}

void Audio::SetOutput(AudioOutput* output) {
    // Not owned: pass null before destroying the output.
    S().output = output;
}
void Audio::Update(bool still) {
    if (S().output) S().output->Update(still);
}
const std::vector<std::string>& Audio::History() {
    return S().history;
}
int Audio::PlayCount(const std::string& sound) {
    return static_cast<int>(std::count(S().history.begin(), S().history.end(), sound));
}
void Audio::ClearHistory() {
    S().history.clear();
}
void Audio::SetMuted(bool muted) {
    S().muted = muted;
}
bool Audio::Muted() {
    return S().muted;
}

void AudioSource::Play() const {
    Audio::Play(clip);
}

}  // namespace engine
