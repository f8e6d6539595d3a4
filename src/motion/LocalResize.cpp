/*
 * Supplies the local scale as the value LinearMotion reads and writes.
 */
#include "LocalResize.h"

#include "platform/core/GameObject.h"

Vector3 LocalResize::Value() const {
    return transform().localScale;
}

void LocalResize::SetValue(const Vector3& value) {
    transform().localScale = value;
}
