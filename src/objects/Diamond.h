#pragma once
// A pickup that adds its value to the run's score.
#include <cstdint>

#include "platform/core/Component.h"

class Diamond : public Component {
  public:
    // Set in the template; any value other than 1 marks a special diamond.
    int32_t value = 0;

    void OnTriggerEnter(Collider& other) override;
};
