#pragma once
// Switches `obj` on once `time` has run down; writing a positive `time` arms it again.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ActivateObjectAfterTime final : public Component {
  public:
    Ref<GameObject> obj;
    float time = 0;

    void Update() override;
};
