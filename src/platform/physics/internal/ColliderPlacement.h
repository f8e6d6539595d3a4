#pragma once
// What a collider's world shape was worked out from, with the result: the same inputs, bit for
// bit, give the same shape, so scenery that stands still is placed once.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/internal/ColliderShape.h"
#include "platform/physics/internal/ZSweep.h"

class Transform;

struct Collider::Placement {
    // The collider's object, then each ancestor, with its local placement.
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Link> chain;
    Vector3 center{0};
    std::array<float, 4> measures{};
    ColliderShape shape;
    Bounds bounds;
    bool placed = false;
    // The rigid body the collider moves with, found among the same ancestors for the world's
    // bodies as they were at its count `bodiesSeen` (0: not yet).
    int body = -1;
    uint64_t bodiesSeen = 0;
    // Its place in the last sort of the contact sweep.
    ZSweep::Rank contactRank;
};
