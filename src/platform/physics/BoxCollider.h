#pragma once
// A box along its object's axes: rotated objects give oriented boxes.
#include "Collider.h"

class BoxCollider : public Collider {
  public:
    Vector3 size{1, 1, 1};

  private:
    ColliderShape Shape(const Vector3& worldCenter, const Quaternion& rotation,
                        const Vector3& scale) const override;
    std::array<float, 4> Measures() const override { return {size.x, size.y, size.z, 0}; }
};
