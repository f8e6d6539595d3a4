#pragma once
// What a collider's world shape was worked out from, with the result: the same inputs, bit for
// bit, give the same shape, so scenery that stands still is placed once.
#include <array>
#include <cstdint>

#include "platform/core/ChainSnapshot.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/internal/ColliderShape.h"
#include "platform/physics/internal/ZSweep.h"

class Rigidbody;

struct Collider::Placement {
    // The collider's object and its ancestors.
    ChainSnapshot chain;
    Vector3 center{0};
    std::array<float, 4> measures{};
    ColliderShape shape;
    Bounds bounds;
    bool placed = false;
    // Counts the times the shape was worked out.
    uint64_t version = 0;
    // The rigid body the collider moves with, the nearest among the same ancestors; known until
    // those change or a body joins or leaves one of them.
    const Rigidbody* rigidbody = nullptr;
    bool bodyKnown = false;
    // Its place in the last sort of the contact sweep.
    ZSweep::Rank contactRank;
    // Its index among the step's volumes, while the world steps.
    uint32_t volume = 0;
    // The steps it has stood as it stands (up to the world's limit), by the shape's version
    // the world saw last; while resting, it is in the world's index with `restingBox`.
    uint64_t seenVersion = 0;
    uint32_t stillSteps = 0;
    bool resting = false;
    Bounds restingBox;
};
