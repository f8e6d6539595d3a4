#pragma once
// Fires a missile straight ahead at random intervals.
#include "platform/core/Component.h"

class AudioSource;

class Cannon : public Component {
  public:
    AudioSource* audioSource = nullptr;
    // Seconds left until the next shot.
    float currentPrepareTime = 0;
    // Pace factor set by the course builder: divides the waiting times.
    float speed = 0;

    void Start() override;
    void Update() override;
};
