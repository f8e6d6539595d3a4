#pragma once
// A collider's volume in world space, and the one contact test every pair of volumes goes
// through. Spheres are capsules whose core segment has no length.
#include <span>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

// How two volumes stand to each other.
struct Contact {
    // Distance between the volumes; below 0, how deep they overlap.
    float separation = 0;
    // The unit direction that moves the first volume away from the second.
    Vector3 normal{0, 1, 0};
};

struct ColliderShape {
    enum class Kind { Capsule, Box };

    Kind kind = Kind::Capsule;
    Vector3 center{0, 0, 0};
    // Capsule: its core segment runs from center - halfSegment to center + halfSegment.
    Vector3 halfSegment{0, 0, 0};
    float radius = 0;
    // Box: unit axes as columns, and the half size along each.
    glm::mat3 axes{1};
    Vector3 halfSize{0, 0, 0};

    static ColliderShape Capsule(const Vector3& center, const Vector3& halfSegment, float radius);
    static ColliderShape Box(const Vector3& center, const Quaternion& rotation,
                             const Vector3& halfSize);

    Bounds bounds() const;
    // Half the thinnest extent: a step longer than this may carry a volume through another.
    float thickness() const;
    // Exact for capsules and for a capsule against a box. Two boxes are separated along the best
    // of their fifteen axes, which never overstates their distance.
    Contact Against(const ColliderShape& other) const;
    // As above, for a capsule overlapping a box that stands among the `solid` volumes: a face of
    // the box that runs on flush into one of them, as the top of a road piece runs into the next,
    // is no face where they meet, so the capsule meets the surface they make together there. When
    // that leaves no face, the separation is infinite: the neighbour is met on its own. Other
    // kinds of pairs ignore `solid`.
    Contact Against(const ColliderShape& other, std::span<const ColliderShape> solid) const;
    // Whether the point lies in the volume or at most `margin` outside it.
    bool Contains(const Vector3& point, float margin) const;
};
