/*
 * Scales size per axis and halves it into half extents; glm::abs keeps mirrored scales from
 * turning them negative.
 */
#include "BoxCollider.h"

#include "internal/ColliderShape.h"

ColliderShape BoxCollider::Shape(const Vector3& worldCenter, const Quaternion& rotation,
                                 const Vector3& scale) const {
    return ColliderShape::Box(worldCenter, rotation, glm::abs(size * scale) * 0.5f);
}
