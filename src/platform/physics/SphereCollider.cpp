/*
 * Builds a ball's world volume as a zero-length capsule, which needs no rotation.
 */
#include "SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "internal/ColliderShape.h"

ColliderShape SphereCollider::Shape(const Vector3& worldCenter, const Quaternion& /*rotation*/,
                                    const Vector3& scale) const {
    // Negative scales count by size: radius 0.5 under (1, -3, 2) gives 1.5.
    Vector3 s = glm::abs(scale);
    return ColliderShape::Capsule(worldCenter, Vector3(0),
                                  std::abs(radius) * std::max({s.x, s.y, s.z}));
}
