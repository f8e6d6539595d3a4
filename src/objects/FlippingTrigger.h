#pragma once
// Second trigger of the flip area: the runner stops and turns to face the enemy.
#include "platform/core/Component.h"

class FlippingTrigger : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};
