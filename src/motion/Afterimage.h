#pragma once
// Fades the copy made by AfterimageEffect out over 0.25 s, then removes it.
#include "platform/core/Component.h"

class SkinnedMeshRenderer;

class Afterimage final : public Component {
  public:
    void Start() override;
    void Update() override;

  private:
    SkinnedMeshRenderer* copyMesh = nullptr;
    float time = 0;
};
