/*
 * Supplies the local rotation as the value RotationMotion reads and writes.
 */
#include "LocalRotate.h"

#include "platform/core/GameObject.h"

Quaternion LocalRotate::Value() const {
    return transform().localRotation;
}

void LocalRotate::SetValue(const Quaternion& value) {
    transform().localRotation = value;
}
