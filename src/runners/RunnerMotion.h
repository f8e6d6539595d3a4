#pragma once
// The way both runners move themselves: forward and sideways toward a target x, never past it,
// turning smoothly toward where they head.
#include "platform/core/Math.h"

class Transform;

namespace RunnerMotion {

// The downward force per second of frame time that keeps a runner on the road.
constexpr float extraGravity = 500000;

// Sideways speed toward a target `dx` away: `gain` per unit of distance, at most `cap`.
float TowardsTarget(float dx, float gain, float cap);

// Moves `runner` by `velocity` × `dt` in world axes; a sideways step that passes `targetX` (which
// was `dx` away before it) ends exactly on it. Then turns toward `velocity`.
void Advance(Transform& runner, const Vector3& velocity, float targetX, float dx, float dt);

// Blends the rotation toward `goal` by the factor 10 × `dt`, at most all the way.
void TurnTowards(Transform& runner, const Quaternion& goal, float dt);

// Turns `runner` to look along `direction`; a zero direction leaves it as it is.
void Face(Transform& runner, const Vector3& direction);

}  // namespace RunnerMotion
