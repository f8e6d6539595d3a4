#pragma once
// A waypoint motion of a rotation. Waypoints are Euler angles in degrees; a leg is measured by
// the angle between the two rotations and stepped by normalised quaternion interpolation.
#include "WaypointMotion.h"

class RotationMotion : public WaypointMotion {
  protected:
    virtual Quaternion Value() const = 0;
    virtual void SetValue(const Quaternion& value) = 0;

    float LegLength(const Vector3& waypoint) const override;
    void StepTowards(const Vector3& waypoint, float fraction) override;
    void Arrive(const Vector3& waypoint) override;
};
