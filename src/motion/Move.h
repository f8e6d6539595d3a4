#pragma once
// Waypoint motion of the object's world position.
#include "LinearMotion.h"
#include "platform/core/ChainSnapshot.h"

class Move final : public LinearMotion {
    Vector3 Value() const override;
    void SetValue(const Vector3& value) override;

    // The parent's matrices, kept while the parent and its ancestors stand as they did: a
    // motion steps every frame, and its parents mostly stand still.
    struct Frame {
        ChainSnapshot chain;
        Matrix4x4 toWorld{1};
        Matrix4x4 toLocal{1};
    };
    const Frame& ParentFrame() const;
    mutable Frame frame_;
};
