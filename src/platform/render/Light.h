#pragma once
// A directional light shining along its object's +z. The scene uses one; with several, the
// backend takes the first live one.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Light : public Component {
  public:
    Color color = Color::white();
    float intensity = 1;
    bool shadows = true;

    Vector3 direction() const;

    void Awake() override;
    void OnDestroy() override;
};
