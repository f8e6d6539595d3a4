#pragma once
// Playback counted in scaled game time, the answer every output gives to IsPlaying: a voice
// plays for exactly its clip's length of frame time, a looping one until stopped, and a time
// scale of 0 holds it. A run thus goes the same with a sound card, without one and in the tests.
#include <functional>
#include <map>

#include "platform/audio/AudioBackend.h"

class VoiceClock {
  public:
    struct Playback {
        float length;
        float position;
        bool loop;
        float gain;
    };

    // A new voice, or 0 for a clip of no length that does not loop: it has nothing to play.
    AudioBackend::Voice Start(float length, bool loop, float gain);
    Playback* Find(AudioBackend::Voice voice);
    const Playback* Find(AudioBackend::Voice voice) const;
    void Erase(AudioBackend::Voice voice);
    // Moves every voice on by the frame time; `ended` (if given) hears each voice that reached
    // the end of its clip, once it is gone.
    void Advance(float deltaTime, const std::function<void(AudioBackend::Voice)>& ended = {});

  private:
    std::map<AudioBackend::Voice, Playback> voices_;
    AudioBackend::Voice next_ = 1;
};
