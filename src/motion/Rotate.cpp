/*
 * Supplies the world rotation as the value RotationMotion reads and writes.
 */
#include "Rotate.h"

#include "platform/core/GameObject.h"

Quaternion Rotate::Value() const {
    return transform().rotation();
}

void Rotate::SetValue(const Quaternion& value) {
    transform().SetRotation(value);
}
