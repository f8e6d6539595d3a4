#pragma once
// First trigger of the flip area: the turn-around phase begins; the enemy shrinks passing it.
#include "platform/core/Component.h"

class StartFlippingTrigger : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};
