/*
 * Builds the capsule from its centre, the rotated offset to a cap's centre and the radius.
 */
#include "CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "internal/ColliderShape.h"

ColliderShape CapsuleCollider::Shape(const Vector3& worldCenter, const Quaternion& rotation,
                                     const Vector3& scale) const {
    float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
    float h = std::abs(height * scale.y);
    // Height 2 and radius 0.5 give 0.5; the clamp makes short capsules balls.
    float half = std::max(0.0f, 0.5f * h - r);
    return ColliderShape::Capsule(worldCenter, rotation * Vector3(0, half, 0), r);
}
