#pragma once
// Waypoint motion of the object's local scale; waypoints are scale factors.
#include "LinearMotion.h"

class LocalResize final : public LinearMotion {
    Vector3 Value() const override;
    void SetValue(const Vector3& value) override;
};
