/*
 * Converts between world and local position through the parent's cached matrices; without a parent
 * the two are the same.
 */
#include "Move.h"

#include "platform/core/GameObject.h"

// As Transform::position and SetPosition work it out, from the same matrices.
Vector3 Move::Value() const {
    const Transform& t = transform();
    if (!t.parent()) return t.localPosition;
    return Vector3(ParentFrame().toWorld * Vector4(t.localPosition, 1));
}

void Move::SetValue(const Vector3& value) {
    Transform& t = transform();
    t.localPosition = t.parent() ? Vector3(ParentFrame().toLocal * Vector4(value, 1)) : value;
}

// Call only with a parent, as both callers check. The two matrices are refreshed together, so they
// stay inverse views of one placement.
const Move::Frame& Move::ParentFrame() const {
    const Transform* parent = transform().parent();
    if (frame_.chain.Compare(parent) != ChainSnapshot::Change::None) {
        frame_.chain.Take(parent);
        frame_.toWorld = parent->localToWorldMatrix();
        frame_.toLocal = parent->worldToLocalMatrix();
    }
    return frame_;
}
