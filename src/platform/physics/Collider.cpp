#include "Collider.h"

#include <cstring>

#include "PhysicsWorld.h"
#include "Rigidbody.h"
#include "internal/ColliderPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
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
    bool same = p.placed && SameBits(p.center, center) && SameBits(p.measures, measures);
    bool sameAncestors = true;
    size_t i = 0;
    for (const Transform* t = &transform(); t; t = t->parent(), ++i) {
        if (i == p.chain.size() || p.chain[i].transform != t) {
            sameAncestors = false;
            break;
        }
        const Placement::Link& link = p.chain[i];
        same = same && SameBits(link.position, t->localPosition) &&
               SameBits(link.rotation, t->localRotation) && SameBits(link.scale, t->localScale);
    }
    sameAncestors = sameAncestors && i == p.chain.size();
    if (same && sameAncestors) return p;
    if (!sameAncestors) p.bodyKnown = false;
    p.chain.clear();
    for (const Transform* t = &transform(); t; t = t->parent()) {
        p.chain.push_back({t, t->localPosition, t->localRotation, t->localScale});
    }
    p.center = center;
    p.measures = measures;
    p.shape = WorldShape();
    p.bounds = p.shape.bounds();
    p.placed = true;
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
        point = t->localPosition + t->localRotation * (t->localScale * point);
        rotation = t->localRotation * rotation;
        scale = t->localScale * scale;
    }
    return Shape(point, rotation, scale);
}
