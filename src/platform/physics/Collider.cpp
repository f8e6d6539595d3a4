#include "Collider.h"

#include "PhysicsWorld.h"
#include "Rigidbody.h"
#include "internal/ColliderShape.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    return WorldShape().bounds();
}

void Collider::Awake() {
    if (!world_) gameObject().scene().System<PhysicsWorld>().Register(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

ColliderShape Collider::WorldShape() const {
    // One walk up the tree, composing as the transform does: point, rotation and lossy scale.
    Vector3 point = center;
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    for (const Transform* t = &transform(); t; t = t->parent()) {
        point = t->localPosition + t->localRotation * (t->localScale * point);
        rotation = t->localRotation * rotation;
        scale = t->localScale * scale;
    }
    return Shape(point, rotation, scale);
}
