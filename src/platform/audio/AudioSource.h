#pragma once
// Plays a clip from its object. Only an enabled source on an active object plays; switching
// either off stops it at the end of that frame.
#include "AudioBackend.h"
#include "platform/core/Component.h"

class AudioClip;

class AudioSource final : public Component {
  public:
    // A shared asset, alive for the whole program.
    const AudioClip* clip = nullptr;
    // 0..1, scaled by AudioListener::volume; changes take effect at the end of the frame.
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    void OnDestroy() override;

    // From the beginning, also when already playing. Without a clip, or switched off, nothing.
    void Play();
    void Stop();
    bool isPlaying() const;

  private:
    friend class AudioSystem;
    AudioBackend::Voice voice_ = 0;
};
