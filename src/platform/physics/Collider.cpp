/*
 * Works out a collider's world shape and box, and keeps both in placement_ until the transform
 * chain, center or measures change. Both bounds() and PhysicsWorld go through Place(), which
 * rebuilds by way of WorldShape() and the subclass's Shape(). Awake and OnDestroy enter and remove
 * the collider in its scene's PhysicsWorld.
 */
#include "Collider.h"

#include <cstring>

#include "PhysicsWorld.h"
#include "Rigidbody.h"
#include "internal/ColliderPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// Unlike ==, this finds an unchanged NaN equal, so it forces no rebuild each call.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Collider::Collider() : placement_(std::make_unique<Placement>()) {}

Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    return Place().bounds;
}

Collider::Placement& Collider::Place() const {
    Placement& p = *placement_;
    const std::array<float, 4> measures = Measures();
    const ChainSnapshot::Change change = p.chain.Compare(&transform());
    if (p.placed && change == ChainSnapshot::Change::None && SameBits(p.center, center) &&
        SameBits(p.measures, measures)) {
        return p;
    }
    // A new ancestor may bring another Rigidbody, so PhysicsWorld must look it up again.
    if (change == ChainSnapshot::Change::Ancestors) p.bodyKnown = false;
    p.chain.Take(&transform());
    p.center = center;
    p.measures = measures;
    p.shape = WorldShape();
    p.bounds = p.shape.bounds();
    p.placed = true;
    // PhysicsWorld compares this with the version it last saw to tell whether the volume stood
    // still.
    ++p.version;
    return p;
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
        // Scale, then rotate, then move: x = 1 under scale 2 at position 5 lands at 7.
        point = t->localPosition + t->localRotation * (t->localScale * point);
        rotation = t->localRotation * rotation;
        scale = t->localScale * scale;
    }
    return Shape(point, rotation, scale);
}
