/*
 * Shared movement arithmetic for runner and enemy: TowardsTarget gives the sideways speed, Advance
 * applies it and turns the transform through TurnTowards. No state is kept between calls.
 */
#include "runners/RunnerMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace RunnerMotion {

float TowardsTarget(float dx, float gain, float cap) {
    // With gain 15 and cap 5, dx -0.2 gives -3 and dx 1 gives 5.
    return std::min(std::fabs(dx * gain), cap) * (dx > 0 ? 1.0f : -1.0f);
}

void Advance(Transform& runner, const Vector3& velocity, float targetX, float dx, float dt) {
    Vector3 position = runner.position() + velocity * dt;
    if ((dx > 0 && targetX < position.x) || (dx < 0 && targetX > position.x)) position.x = targetX;
    runner.SetPosition(position);
    TurnTowards(runner, Math::LookRotation(velocity), dt);
}

void TurnTowards(Transform& runner, const Quaternion& goal, float dt) {
    // A frame of 0.02 s covers a fifth of the turn; from 0.1 s on the goal is reached at once.
    const float t = std::min(10 * dt, 1.0f);
    const Quaternion from = runner.rotation();
    // q and -q are the same rotation: blend toward the nearer one so the turn takes the short way.
    const Quaternion to = glm::dot(from, goal) < 0 ? -goal : goal;
    runner.SetRotation(glm::normalize(from * (1 - t) + to * t));
}

void Face(Transform& runner, const Vector3& direction) {
    if (glm::dot(direction, direction) > 0) runner.SetRotation(Math::LookRotation(direction));
}

}  // namespace RunnerMotion
