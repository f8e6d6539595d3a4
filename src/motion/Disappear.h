#pragma once
// Destroys its own object once its local scale has reached `target` (a shrink by LocalResize).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Disappear final : public Component {
  public:
    Vector3 target{0, 0, 0};

    void Update() override;
};
