#pragma once
// What a body shape can get through, as the autopilot judges it: the box its collider fills
// around the runner's root, and whether it jumps pieces low on the road. Measured from the
// body templates themselves, so the judgement follows the content's sizes.
#include <array>

#include "platform/physics/Bounds.h"

struct ShapeProfile {
    float halfWidth = 0;
    float bottom = 0;
    float top = 0;
    // A Tall body lifts its collider when a low piece comes up just ahead of it, this far
    // ahead of its root at most.
    bool jumps = false;
    float jumpReach = 0;

    // A jumping body's collider starts this high above the road, clearing any piece whose top
    // is lower.
    static constexpr float jumpClearance = 1.1f;

    // Whether a piece filling `piece` can stand in the body's way at some sideways place, by
    // height alone; `jumping`: as the body is while it jumps, if it jumps at all.
    bool MeetsHeight(const Bounds& piece, float margin, bool jumping) const;

    // One profile per transform id, from the templates "Bodies/" + each shape name, copied into
    // a scene of their own that is gone again on return.
    static std::array<ShapeProfile, 7> MeasureBodies();
};
