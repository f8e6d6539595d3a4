#pragma once
// A pickup that gives the runner a short burst of speed.
#include "platform/core/Component.h"

class SpeedUp : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};
