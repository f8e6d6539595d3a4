/*
 * When the player layer enters, clears the runner's running flag and sets its animation to Idle.
 */
#include "objects/FlippingTrigger.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "run/GameContext.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

void FlippingTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != GameLayer::Player) return;
    // Switched off so that a later contact does not stop the runner again.
    GetComponent<Collider>()->enabled = false;
    Player& player = Live<Player>(*this);
    player.running = false;
    player.animator->SetInteger("Status", PlayerStatus::Idle);
}
