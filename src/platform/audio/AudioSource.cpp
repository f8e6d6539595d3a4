/*
 * Passes playback requests to the scene's AudioSystem, which sets the voice kept in each source.
 * Stopping and asking only look for an existing system: without one there is nothing to stop and
 * the source is not playing.
 */
#include "AudioSource.h"

#include "AudioSystem.h"
#include "platform/core/GameObject.h"

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (AudioSystem* audio = gameObject().scene().FindSystem<AudioSystem>()) audio->Stop(*this);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    gameObject().scene().System<AudioSystem>().Play(*this);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = gameObject().scene().FindSystem<AudioSystem>()) audio->Stop(*this);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = gameObject().scene().FindSystem<AudioSystem>();
    return audio && audio->IsPlaying(*this);
}
