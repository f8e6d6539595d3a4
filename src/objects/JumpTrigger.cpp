/*
 * Starts a timed jump when an obstacle enters the trigger while the runner is Tall, controllable
 * and not already in its special move. The jump is a sequence that turns gravity off and raises
 * the capsule, then undoes both after two waits of a quarter second.
 */
#include "objects/JumpTrigger.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
constexpr float stepTime = 0.25f;

// Status is left alone while something else holds control: a phase or a swing owns it then.
void SetStatusIfControllable(const Component& part, int status) {
    if (Live<RunState>(part).controllable) {
        Live<Player>(part).animator->SetInteger("Status", status);
    }
}
}  // namespace

void JumpTrigger::OnTriggerEnter(Collider& other) {
    const Player& player = Live<Player>(*this);
    if (player.transformId == TransformId::Tall &&
        player.animator->GetInteger("Status") != PlayerStatus::SpecialMove &&
        other.gameObject().layer == GameLayer::Obstacle && Live<RunState>(*this).controllable) {
        StartSequence(Jump());
    }
}

Sequence JumpTrigger::Jump() {
    Player& player = Live<Player>(*this);
    player.bodyRigidbody->useGravity = false;
    // Weak: a gate may replace the body before the jump is over.
    Ref<CapsuleCollider> capsule = player.GetComponentInChildren<CapsuleCollider>();
    if (capsule) {
        // With the capsule upright, this spans 2.05 ± 0.95, so 1.1 to 3; the shape put back at the
        // end spans 0 to 3. The top stays put and only the bottom rises.
        capsule->center = Vector3(0, 2.05f, 0);
        capsule->height = 1.9f;
    }
    SetStatusIfControllable(*this, PlayerStatus::SpecialMove);
    co_await Wait(stepTime);

    // Control is checked anew here, as it may have been lost during the wait.
    SetStatusIfControllable(*this, PlayerStatus::Run);
    co_await Wait(stepTime);

    player.bodyRigidbody->useGravity = true;
    if (capsule) {
        capsule->center = Vector3(0, 1.5f, 0);
        capsule->height = 3;
    }
}
