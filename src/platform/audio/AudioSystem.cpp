/*
 * Links each source to one backend voice and tracks started sources in playing_. Play and Stop act
 * at once, while OnEndOfFrame pushes volume and loop changes and drops finished or switched-off
 * sources.
 */
#include "AudioSystem.h"

#include <algorithm>

#include "AudioClip.h"
#include "AudioListener.h"
#include "AudioSource.h"

AudioSystem::AudioSystem(Scene& /*scene*/) {}

float AudioSystem::MixedGain(const AudioSource& source) {
    // Each factor is clamped before multiplying, so volume 2 at listener volume 0.5 gives 0.5, not
    // 1.
    return std::clamp(source.volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
}

void AudioSystem::Play(AudioSource& source) {
    // A restart replaces the old voice, so a source never sounds twice; its entry in playing_ is
    // reused.
    if (source.voice_) backend_.Stop(source.voice_);
    source.voice_ = backend_.Play(*source.clip, source.loop, MixedGain(source));
    if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end())
        playing_.push_back(&source);
}

void AudioSystem::Stop(AudioSource& source) {
    if (source.voice_) backend_.Stop(source.voice_);
    source.voice_ = 0;
    std::erase(playing_, &source);
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return source.voice_ && backend_.IsPlaying(source.voice_);
}

float AudioSystem::Gain(const AudioSource& source) const {
    return source.voice_ ? backend_.Gain(source.voice_) : 0;
}

void AudioSystem::OnPhysics(float deltaTime) {
    backend_.Advance(deltaTime);
}

void AudioSystem::OnEndOfFrame() {
    std::erase_if(playing_, [this](AudioSource* source) {
        if (!backend_.IsPlaying(source->voice_) || !source->isActiveAndEnabled()) {
            // For a voice that ended by itself the OpenAL backend has already set its source
            // aside, so this does not cut off the last moments.
            backend_.Stop(source->voice_);
            source->voice_ = 0;
            return true;
        }
        backend_.Set(source->voice_, source->loop, MixedGain(*source));
        return false;
    });
}
