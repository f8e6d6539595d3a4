#include "objects/JumpTrigger.h"

#include "game/GameplayManager.h"
#include "objects/CourseLayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "runners/Player.h"

namespace {
constexpr int32_t tall = 2;
constexpr int run = 1;
constexpr int specialMove = 4;
constexpr float stepTime = 0.25f;

// Status is left alone while something else holds control: a phase or a swing owns it then.
void SetStatusIfControllable(int status) {
    if (GameplayManager::Instance->controllable) {
        Player::Instance->animator->SetInteger("Status", status);
    }
}
}  // namespace

void JumpTrigger::OnTriggerEnter(Collider& other) {
    const Player& player = *Player::Instance;
    if (player.transformId == tall && player.animator->GetInteger("Status") != specialMove &&
        other.gameObject().layer == CourseLayer::Obstacle &&
        GameplayManager::Instance->controllable) {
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
    SetStatusIfControllable(specialMove);
    co_await Wait(stepTime);

    SetStatusIfControllable(run);
    co_await Wait(stepTime);

    player.bodyRigidbody->useGravity = true;
    if (capsule) {
        capsule->center = Vector3(0, 1.5f, 0);
        capsule->height = 3;
    }
}
