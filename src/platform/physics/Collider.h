#pragma once
// Base of the collision volumes. A collider joins the physics of its scene when it wakes and
// leaves it when destroyed; it takes part in a step while it is enabled and its object is
// active. See README.md for the step and its reports.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class PhysicsWorld;
class Rigidbody;
struct ColliderShape;

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    // A trigger reports overlaps; it never pushes nor is pushed.
    bool isTrigger = false;
    // Where the volume sits in its object's local space.
    Vector3 center{0, 0, 0};

    // The Rigidbody on this object or its nearest ancestor with one; nullptr for scenery.
    Rigidbody* attachedRigidbody() const;
    // The box around the volume where its object stands now.
    Bounds bounds() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    // The volume from the world position of `center`, the object's world rotation and its
    // lossy scale.
    virtual ColliderShape Shape(const Vector3& worldCenter, const Quaternion& rotation,
                                const Vector3& scale) const = 0;
    ColliderShape WorldShape() const;
    // The shape's own measures (size, radius, height), so that a change of them is seen.
    virtual std::array<float, 4> Measures() const = 0;

    // The world shape as last worked out, kept while its inputs stay the same bit for bit.
    struct Placement;
    Placement& Place() const;

    std::unique_ptr<Placement> placement_;
    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;
    uint64_t serial_ = 0;
};
