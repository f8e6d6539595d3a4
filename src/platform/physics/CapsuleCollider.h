#pragma once
// An upright capsule along the object's y axis: `height` from the bottom of its lower cap to the
// top of its upper one; below twice the radius it is a ball. The radius scales with the larger of
// the object's x and z scale, the height with its y scale.
#include "Collider.h"

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;

  private:
    ColliderShape Shape(const Vector3& worldCenter, const Quaternion& rotation,
                        const Vector3& scale) const override;
    std::array<float, 4> Measures() const override { return {radius, height, 0, 0}; }
};
