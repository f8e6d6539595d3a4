#pragma once
// Drives the sources of a scene. Playback advances in the frame's time step (the physics
// phase, which runs exactly when scaled time passes), so a sound started in one frame has
// played the frame times of the following frames, and a time scale of 0 holds it. At the end of
// each frame (end-of-frame phase) volumes and loop flags go to the output, and sources switched
// off are stopped.
#include <vector>

#include "AudioBackend.h"
#include "platform/core/Scene.h"

class AudioSource;

class AudioSystem final : public SceneSystem {
  public:
    static constexpr SystemOrder order = SystemOrder::Audio;

    explicit AudioSystem(Scene& scene);

    void OnPhysics(float deltaTime) override;
    void OnEndOfFrame() override;

    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    // The gain the output uses for the source now (0 when it does not play).
    float Gain(const AudioSource& source) const;

  private:
    static float MixedGain(const AudioSource& source);

    AudioBackend backend_;
    std::vector<AudioSource*> playing_;
};
