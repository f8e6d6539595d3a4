#pragma once
// Spins its object about its own axes at `angularVelocity` degrees per second.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ForeverRotate final : public Component {
  public:
    Vector3 angularVelocity{0, 0, 0};

    void Update() override;
};
