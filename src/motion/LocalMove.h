#pragma once
// Waypoint motion of the object's position relative to the parent.
#include "LinearMotion.h"

class LocalMove final : public LinearMotion {
    Vector3 Value() const override;
    void SetValue(const Vector3& value) override;
};
