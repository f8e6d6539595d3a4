#pragma once
// Fades the rich text label on its object out over `fadingTime` seconds, then removes the object.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

class RichText;

class Fading final : public Component {
  public:
    Color baseColor;
    float fadingTime = 0;

    void Start() override;
    void Update() override;

  private:
    RichText* text = nullptr;
    float time = 0;
};
