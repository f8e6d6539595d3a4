#pragma once
// A waypoint motion of a vector property (a position or a scale): straight-line legs, stepped
// linearly.
#include "WaypointMotion.h"

class LinearMotion : public WaypointMotion {
  protected:
    virtual Vector3 Value() const = 0;
    virtual void SetValue(const Vector3& value) = 0;

    float LegLength(const Vector3& waypoint) const override;
    void StepTowards(const Vector3& waypoint, float fraction) override;
    void Arrive(const Vector3& waypoint) override;
};
