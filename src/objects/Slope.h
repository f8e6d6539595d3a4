#pragma once
// A ramp with a rising wind: each shape takes its own move on it, and the enemy leaps.
#include "platform/core/Component.h"

class Slope : public Component {
  private:
    // Seconds until the next wind effect.
    float windEffectTime = 0;
    // Each runner is launched once per level.
    bool playerPass = false;
    bool enemyPass = false;
};
