#include "RotationMotion.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees between two unit rotations; closer than a dot product of 0.999999 they are the same.
float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so only the size of the dot product counts.
    const float dot = std::fabs(glm::dot(a, b));
    if (dot > 0.999999f) return 0;
    return 2 * std::acos(std::min(dot, 1.0f)) * 57.29578f;
}

}  // namespace

float RotationMotion::LegLength(const Vector3& waypoint) const {
    return Angle(Value(), Math::Euler(waypoint));
}

void RotationMotion::StepTowards(const Vector3& waypoint, float fraction) {
    const Quaternion from = Value();
    Quaternion to = Math::Euler(waypoint);
    // Through the shorter arc, the one Angle measures.
    if (glm::dot(from, to) < 0) to = -to;
    SetValue(glm::normalize(from + (to - from) * fraction));
}

void RotationMotion::Arrive(const Vector3& waypoint) {
    SetValue(Math::Euler(waypoint));
}
