#pragma once
// Vector and rotation types of the engine, and the Euler convention every folder shares:
// degrees, applied z first, then x, then y (q = qy * qx * qz); +y up, +z forward, +x right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace Math {

// Squared distance below 1e-10 counts as the same point.
bool Approximately(const Vector3& a, const Vector3& b);

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
// Angles in [0, 360) that Euler() turns back into the same rotation.
Vector3 EulerAngles(const Quaternion& q);
// The rotation whose +z is `forward` and whose +x is cross(up, forward).
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

}  // namespace Math
