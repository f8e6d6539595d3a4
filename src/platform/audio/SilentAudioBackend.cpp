/*
 * Produces no sound and keeps only the timing of voices, passing each playback call on to one
 * VoiceClock. A voice counts as playing while the clock still finds it, which ends when Stop
 * erases it or Advance carries it to its clip's end.
 */
#include "AudioBackend.h"
#include "AudioClip.h"
#include "internal/VoiceClock.h"

struct AudioBackend::State {
    VoiceClock clock;
};

AudioBackend::AudioBackend() : state_(std::make_unique<State>()) {}
AudioBackend::~AudioBackend() = default;

AudioBackend::Voice AudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    return state_->clock.Start(clip.length(), loop, gain);
}

void AudioBackend::Stop(Voice voice) {
    state_->clock.Erase(voice);
}

bool AudioBackend::IsPlaying(Voice voice) const {
    return state_->clock.Find(voice) != nullptr;
}

void AudioBackend::Set(Voice voice, bool loop, float gain) {
    if (VoiceClock::Playback* p = state_->clock.Find(voice)) {
        p->loop = loop;
        p->gain = gain;
    }
}

float AudioBackend::Gain(Voice voice) const {
    const VoiceClock::Playback* p = state_->clock.Find(voice);
    // An ended or unknown voice reads as 0, just like a muted one.
    return p ? p->gain : 0;
}

void AudioBackend::Advance(float deltaTime) {
    state_->clock.Advance(deltaTime);
}

// Nothing sounds, and game time already stands still while the game is hidden.
void AudioBackend::HoldOutput(bool /*held*/) {}
