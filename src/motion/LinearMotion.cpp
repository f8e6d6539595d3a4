#include "LinearMotion.h"

float LinearMotion::LegLength(const Vector3& waypoint) const {
    const Vector3 from = Value();
    // A world value passes through the parents' matrices and comes back a hair off; standing on
    // the waypoint must still be a leg of no length.
    if (Math::Approximately(from, waypoint)) return 0;
    return glm::distance(from, waypoint);
}

void LinearMotion::StepTowards(const Vector3& waypoint, float fraction) {
    const Vector3 from = Value();
    SetValue(from + (waypoint - from) * fraction);
}

void LinearMotion::Arrive(const Vector3& waypoint) {
    SetValue(waypoint);
}
