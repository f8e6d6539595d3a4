#include "objects/FlippingTrigger.h"

#include "objects/CourseLayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "runners/Player.h"

namespace {
constexpr int idle = 0;
}

void FlippingTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != CourseLayer::Player) return;
    GetComponent<Collider>()->enabled = false;
    Player& player = *Player::Instance;
    player.running = false;
    player.animator->SetInteger("Status", idle);
}
