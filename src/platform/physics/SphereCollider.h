#pragma once
// A ball; its radius grows with the largest of the object's scale factors.
#include "Collider.h"

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

  private:
    ColliderShape Shape(const Vector3& worldCenter, const Quaternion& rotation,
                        const Vector3& scale) const override;
    std::array<float, 4> Measures() const override { return {radius, 0, 0, 0}; }
};
