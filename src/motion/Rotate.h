#pragma once
// Waypoint motion of the object's world rotation.
#include "RotationMotion.h"

class Rotate final : public RotationMotion {
    Quaternion Value() const override;
    void SetValue(const Quaternion& value) override;
};
