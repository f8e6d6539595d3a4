#pragma once
// Opens and shuts on its own after a random delay, with its sound in step.
#include "platform/core/Component.h"

class AudioSource;
class LocalMove;

class Gate : public Component {
  public:
    AudioSource* audioSource = nullptr;
    // Seconds left until the motion starts.
    float delayTime = 0;
    // Seconds left until the next sound; 0 until the motion starts.
    float prepareTime = 0;
    // Pace factor set by the course builder.
    float speed = 0;

    void Start() override;
    void Update() override;

  private:
    // The first motion on or below the gate: its opening and closing.
    LocalMove* motion = nullptr;
};
