/*
 * Supplies the local position as the value LinearMotion reads and writes.
 */
#include "LocalMove.h"

#include "platform/core/GameObject.h"

Vector3 LocalMove::Value() const {
    return transform().localPosition;
}

void LocalMove::SetValue(const Vector3& value) {
    transform().localPosition = value;
}
