#include "objects/JumpTrigger.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
constexpr float stepTime = 0.25f;

// Status is left alone while something else holds control: a phase or a swing owns it then.
void SetStatusIfControllable(int status) {
    if (RunState::Instance->controllable) {
        Player::Instance->animator->SetInteger("Status", status);
    }
}
}  // namespace

void JumpTrigger::OnTriggerEnter(Collider& other) {
    const Player& player = *Player::Instance;
    if (player.transformId == TransformId::Tall &&
        player.animator->GetInteger("Status") != PlayerStatus::SpecialMove &&
        other.gameObject().layer == GameLayer::Obstacle && RunState::Instance->controllable) {
        StartSequence(Jump());
    }
}

Sequence JumpTrigger::Jump() {
    Player& player = *Player::Instance;
    player.bodyRigidbody->useGravity = false;
    // Weak: a gate may replace the body before the jump is over.
    Ref<CapsuleCollider> capsule = player.GetComponentInChildren<CapsuleCollider>();
    if (capsule) {
        capsule->center = Vector3(0, 2.05f, 0);
        capsule->height = 1.9f;
    }
    SetStatusIfControllable(PlayerStatus::SpecialMove);
    co_await Wait(stepTime);

    SetStatusIfControllable(PlayerStatus::Run);
    co_await Wait(stepTime);

    player.bodyRigidbody->useGravity = true;
    if (capsule) {
        capsule->center = Vector3(0, 1.5f, 0);
        capsule->height = 3;
    }
}
