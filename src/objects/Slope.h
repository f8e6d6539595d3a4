#pragma once
// A ramp with a rising wind: each shape takes its own move on it, and the enemy leaps.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class LocalMove;

class Slope : public Component {
  public:
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    // The Winged flight: starts localMoves[0], and 1/6 s later localMoves[1].
    Sequence Fly(std::vector<Ref<LocalMove>> localMoves);

  private:
    // Seconds until the next wind effect.
    float windEffectTime = 0;
    // Each runner is launched once per level.
    bool playerPass = false;
    bool enemyPass = false;
};
