#include "Move.h"

#include "platform/core/GameObject.h"

Vector3 Move::Value() const {
    return transform().position();
}

void Move::SetValue(const Vector3& value) {
    transform().SetPosition(value);
}
