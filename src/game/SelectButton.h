#pragma once
// The component on each character button of the shop; its page position and colours are set
// when the pages are built.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SelectButton : public Component {
  private:
    // Touch 0 when the finger went down on this button, screen pixels.
    Vector3 previousPosition{0, 0, 0};
    // Seconds before this button accepts another pick.
    float recoveryTime = 0;

  public:
    // The character index this button stands for.
    int32_t characterId = 0;
};
