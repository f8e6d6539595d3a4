#pragma once
// Raises and lowers its spikes for ever, one movement after the other.
#include "platform/core/Component.h"

class AudioSource;
class LocalMove;

class Spike : public Component {
  public:
    AudioSource* spikeUpAudio = nullptr;
    AudioSource* spikeDownAudio = nullptr;
    // One target each: the raised and the lowered local position.
    LocalMove* spikeUp = nullptr;
    LocalMove* spikeDown = nullptr;
    // Seconds left before the first rise.
    float delayTime = 0;
    // Pace and height factor set by the course builder.
    float speed = 0;
    // True while the spikes rise, or wait for the first rise.
    bool waiting = true;

    void Start() override;
    void Update() override;
};
