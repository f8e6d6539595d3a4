#pragma once
// Destroys its own object in the first frame step that begins with `time` at 0 or below.
#include "platform/core/Component.h"

class DestroyAfterTime final : public Component {
  public:
    float time = 0;

    void Update() override;
};
