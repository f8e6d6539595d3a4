#include "ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kTiny = 1e-12f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The margin of the look for a flush neighbour, so that rounding never opens a joint: it grows
// with the distance from the origin, as the spacing of floats does.
float JointGap(const Vector3& at) {
    float reach = std::max({std::abs(at.x), std::abs(at.y), std::abs(at.z)});
    return std::max(1e-4f, 16 * std::numeric_limits<float>::epsilon() * reach);
}

// The closest points of segments p1-q1 and p2-q2.
void ClosestOnSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                       Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e > kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else if (a > kTiny) {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments: any s gives a closest pair once t is fitted to it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Contact CapsuleAgainstCapsule(const ColliderShape& a, const ColliderShape& b) {
    Vector3 ca, cb;
    ClosestOnSegments(a.center - a.halfSegment, a.center + a.halfSegment, b.center - b.halfSegment,
                      b.center + b.halfSegment, ca, cb);
    Vector3 d = ca - cb;
    float distance = glm::length(d);
    Contact contact;
    contact.separation = distance - a.radius - b.radius;
    if (distance > 1e-6f) {
        contact.normal = d / distance;
    } else {
        // The cores cross: part them along the line of their centres where there is one.
        Vector3 m = a.center - b.center;
        float length = glm::length(m);
        if (length > 1e-6f) contact.normal = m / length;
    }
    return contact;
}

Contact CapsuleAgainstBox(const ColliderShape& capsule, const ColliderShape& box,
                          std::span<const ColliderShape> solid) {
    glm::mat3 toBox = glm::transpose(box.axes);
    Vector3 a = toBox * (capsule.center - capsule.halfSegment - box.center);
    Vector3 u = toBox * (2.0f * capsule.halfSegment);
    const Vector3& h = box.halfSize;

    // The squared distance from the core segment to the box is quadratic between the points
    // where the segment crosses a face plane: minimise it on each piece.
    float cuts[8] = {0, 1};
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(u[i]) <= kTiny) continue;
        for (float side : {-h[i], h[i]}) {
            float t = (side - a[i]) / u[i];
            if (!(t > 0 && t < 1)) continue;
            // Few enough to keep in order as they come.
            int k = count++;
            for (; cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
            cuts[k] = t;
        }
    }
    float bestSquared = kInfinity;
    Vector3 onSegment{0}, onBox{0};
    for (int k = 0; k + 1 < count; ++k) {
        float t0 = cuts[k], t1 = cuts[k + 1], mid = 0.5f * (t0 + t1);
        float quadratic = 0, linear = 0;
        for (int i = 0; i < 3; ++i) {
            float x = a[i] + mid * u[i];
            float face;
            if (x > h[i]) {
                face = h[i];
            } else if (x < -h[i]) {
                face = -h[i];
            } else {
                continue;
            }
            quadratic += u[i] * u[i];
            linear += u[i] * (a[i] - face);
        }
        float t = quadratic > 0 ? std::clamp(-linear / quadratic, t0, t1) : t0;
        Vector3 p = a + u * t;
        Vector3 q = glm::clamp(p, -h, h);
        float squared = glm::dot(p - q, p - q);
        if (squared < bestSquared) {
            bestSquared = squared;
            onSegment = p;
            onBox = q;
        }
    }

    Contact contact;
    if (bestSquared > kTiny) {
        Vector3 away = onSegment - onBox;
        if (!solid.empty() && bestSquared < capsule.radius * capsule.radius) {
            // Step just off each face the capsule lies beyond, and back from the other faces it
            // lies beyond so as to stay clear of their planes: a face with a solid neighbour
            // there runs on into it, and only the other faces part the two.
            const float gap = JointGap(box.center + box.axes * onBox);
            const Vector3 side = glm::sign(away);
            for (int i = 0; i < 3; ++i) {
                if (side[i] == 0) continue;
                Vector3 probe = onBox - 2 * gap * side;
                probe[i] = onBox[i] + 2 * gap * side[i];
                const Vector3 at = box.center + box.axes * probe;
                auto covers = [&](const ColliderShape& other) { return other.Contains(at, gap); };
                if (std::any_of(solid.begin(), solid.end(), covers)) away[i] = 0;
            }
        }
        float squared = glm::dot(away, away);
        if (squared <= kTiny) {
            contact.separation = kInfinity;
            return contact;
        }
        float distance = std::sqrt(squared);
        contact.separation = distance - capsule.radius;
        contact.normal = box.axes * (away / distance);
        return contact;
    }
    // The core reaches into the box: leave along the box axis that needs the least travel.
    float least = kInfinity;
    for (int i = 0; i < 3; ++i) {
        float low = std::min(a[i], a[i] + u[i]) - capsule.radius;
        float high = std::max(a[i], a[i] + u[i]) + capsule.radius;
        if (h[i] - low < least) {
            least = h[i] - low;
            contact.normal = box.axes[i];
        }
        if (high + h[i] < least) {
            least = high + h[i];
            contact.normal = -box.axes[i];
        }
    }
    contact.separation = -least;
    return contact;
}

Contact BoxAgainstBox(const ColliderShape& a, const ColliderShape& b) {
    Vector3 between = b.center - a.center;
    auto gapAlong = [&](const Vector3& axis) {
        float reach = 0;
        for (int i = 0; i < 3; ++i) {
            reach += a.halfSize[i] * std::abs(glm::dot(axis, a.axes[i]));
            reach += b.halfSize[i] * std::abs(glm::dot(axis, b.axes[i]));
        }
        return std::abs(glm::dot(between, axis)) - reach;
    };
    float faceGap = -kInfinity, edgeGap = -kInfinity;
    Vector3 faceAxis{0, 1, 0}, edgeAxis{0, 1, 0};
    for (const ColliderShape* box : {&a, &b}) {
        for (int i = 0; i < 3; ++i) {
            float gap = gapAlong(box->axes[i]);
            if (gap > faceGap) {
                faceGap = gap;
                faceAxis = box->axes[i];
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vector3 axis = glm::cross(a.axes[i], b.axes[j]);
            float squared = glm::dot(axis, axis);
            if (squared < 1e-6f) continue;  // parallel edges add nothing to the face axes
            axis /= std::sqrt(squared);
            float gap = gapAlong(axis);
            if (gap > edgeGap) {
                edgeGap = gap;
                edgeAxis = axis;
            }
        }
    }
    // Overlapping boxes leave along an edge axis only when it is clearly shorter: near-ties
    // would make a box resting on a face jitter between the two.
    bool edge = edgeGap > 0 ? edgeGap > faceGap : edgeGap > 0.95f * faceGap + 0.001f;
    Vector3 axis = edge ? edgeAxis : faceAxis;
    Contact contact;
    contact.separation = edge ? edgeGap : faceGap;
    contact.normal = glm::dot(between, axis) > 0 ? -axis : axis;
    return contact;
}

}  // namespace

ColliderShape ColliderShape::Capsule(const Vector3& center, const Vector3& halfSegment,
                                     float radius) {
    ColliderShape shape;
    shape.kind = Kind::Capsule;
    shape.center = center;
    shape.halfSegment = halfSegment;
    shape.radius = radius;
    return shape;
}

ColliderShape ColliderShape::Box(const Vector3& center, const Quaternion& rotation,
                                 const Vector3& halfSize) {
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.axes = glm::mat3_cast(rotation);
    shape.halfSize = halfSize;
    return shape;
}

Bounds ColliderShape::bounds() const {
    Vector3 extent;
    if (kind == Kind::Capsule) {
        extent = glm::abs(halfSegment) + Vector3(radius);
    } else {
        glm::mat3 reach(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
        extent = reach * halfSize;
    }
    return Bounds{center - extent, center + extent};
}

float ColliderShape::thickness() const {
    if (kind == Kind::Capsule) return radius;
    return std::min({halfSize.x, halfSize.y, halfSize.z});
}

Contact ColliderShape::Against(const ColliderShape& other) const {
    return Against(other, {});
}

Contact ColliderShape::Against(const ColliderShape& other,
                               std::span<const ColliderShape> solid) const {
    if (kind == Kind::Capsule && other.kind == Kind::Capsule) {
        return CapsuleAgainstCapsule(*this, other);
    }
    if (kind == Kind::Box && other.kind == Kind::Box) return BoxAgainstBox(*this, other);
    if (kind == Kind::Capsule) return CapsuleAgainstBox(*this, other, solid);
    Contact contact = CapsuleAgainstBox(other, *this, {});
    contact.normal = -contact.normal;
    return contact;
}

bool ColliderShape::Contains(const Vector3& point, float margin) const {
    if (kind == Kind::Box) {
        Vector3 local = glm::transpose(axes) * (point - center);
        return glm::all(glm::lessThanEqual(glm::abs(local), halfSize + margin));
    }
    Vector3 start = center - halfSegment, along = 2.0f * halfSegment;
    float length = glm::dot(along, along);
    float t = length > kTiny ? std::clamp(glm::dot(point - start, along) / length, 0.0f, 1.0f) : 0;
    Vector3 off = point - (start + along * t);
    float reach = radius + margin;
    return glm::dot(off, off) <= reach * reach;
}
