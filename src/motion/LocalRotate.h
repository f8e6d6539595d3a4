#pragma once
// Waypoint motion of the object's rotation relative to the parent.
#include "RotationMotion.h"

class LocalRotate final : public RotationMotion {
    Quaternion Value() const override;
    void SetValue(const Quaternion& value) override;
};
