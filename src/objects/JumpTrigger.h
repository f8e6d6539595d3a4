#pragma once
// Makes the Tall runner jump clear of a low obstacle piece entering its volume.
#include "platform/core/Component.h"

class JumpTrigger : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
    // Lifts the Tall body's collider for half a second, clear of low pieces.
    Sequence Jump();
};
