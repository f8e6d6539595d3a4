#pragma once
// The sound output of a build. One implementation file per kind, picked by CMake
// (LANECHASE_AUDIO_BACKEND): Silent plays nothing, OpenAL plays on the sound card (or silently
// when there is none). Both answer IsPlaying from game time, so a sound is playing for exactly
// its clip's length of scaled time. Each AudioSystem owns one.
#include <cstdint>
#include <memory>

class AudioClip;

class AudioBackend {
  public:
    // Names one playback; never reused, 0 names none.
    using Voice = uint64_t;

    AudioBackend();
    ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Starts the clip from its beginning; the clip outlives the voice.
    Voice Play(const AudioClip& clip, bool loop, float gain);
    void Stop(Voice voice);
    bool IsPlaying(Voice voice) const;
    // A voice that is no longer looping ends at the end of its current pass.
    void Set(Voice voice, bool loop, float gain);
    // 0 when the voice does not play.
    float Gain(Voice voice) const;
    // Scaled frame time passed.
    void Advance(float deltaTime);

    // Pauses every voice of the program on the sound card while the game is hidden, and goes
    // on where it was when shown again; game time stands still meanwhile, the sound card not.
    static void HoldOutput(bool held);

  private:
    struct State;
    std::unique_ptr<State> state_;
};
