#pragma once
// Waypoint motion of the object's world position.
#include "LinearMotion.h"

class Move final : public LinearMotion {
    Vector3 Value() const override;
    void SetValue(const Vector3& value) override;
};
