#include <cmath>
#include <map>

#include "AudioBackend.h"
#include "AudioClip.h"

struct AudioBackend::State {
    struct Playback {
        float length;
        float position;
        bool loop;
        float gain;
    };
    std::map<Voice, Playback> voices;
    Voice next = 1;
};

AudioBackend::AudioBackend() : state_(std::make_unique<State>()) {}
AudioBackend::~AudioBackend() = default;

AudioBackend::Voice AudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    float length = clip.length();
    // A clip of no length has nothing to play, unless it loops: then it plays until stopped.
    if (length <= 0 && !loop) return 0;
    Voice voice = state_->next++;
    state_->voices.emplace(voice, State::Playback{length, 0, loop, gain});
    return voice;
}

void AudioBackend::Stop(Voice voice) {
    state_->voices.erase(voice);
}

bool AudioBackend::IsPlaying(Voice voice) const {
    return state_->voices.count(voice) != 0;
}

void AudioBackend::Set(Voice voice, bool loop, float gain) {
    auto found = state_->voices.find(voice);
    if (found == state_->voices.end()) return;
    found->second.loop = loop;
    found->second.gain = gain;
}

float AudioBackend::Gain(Voice voice) const {
    auto found = state_->voices.find(voice);
    return found == state_->voices.end() ? 0 : found->second.gain;
}

void AudioBackend::Advance(float deltaTime) {
    for (auto it = state_->voices.begin(); it != state_->voices.end();) {
        State::Playback& p = it->second;
        p.position += deltaTime;
        if (p.position < p.length) {
            ++it;
        } else if (p.loop) {
            if (p.length > 0) p.position = std::fmod(p.position, p.length);
            ++it;
        } else {
            it = state_->voices.erase(it);
        }
    }
}
