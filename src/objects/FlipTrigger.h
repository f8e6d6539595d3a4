#pragma once
// Last trigger of the flip area: the end chase begins.
#include "platform/core/Component.h"

class FlipTrigger : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};
