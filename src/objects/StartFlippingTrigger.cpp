/*
 * Serves both runners from one volume. The player's entry opens the flipping phase and takes
 * control away; the enemy's entry starts its resize, with its sound and a new afterimage time.
 */
#include "objects/StartFlippingTrigger.h"

#include "motion/AfterimageEffect.h"
#include "motion/LocalResize.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
constexpr float shrinkTrailTime = 0.25f;
}  // namespace

void StartFlippingTrigger::OnTriggerEnter(Collider& other) {
    const int layer = other.gameObject().layer;
    if (layer == GameLayer::Player) {
        RunState& run = Live<RunState>(*this);
        run.flipping = true;
        run.controllable = false;
        Player& player = Live<Player>(*this);
        player.xTarget = 0;
        // Set here because JumpTrigger and the Grounding sequence of SwingTrigger restore Run only
        // while the run is controllable.
        player.animator->SetInteger("Status", PlayerStatus::Run);
    } else if (layer == GameLayer::Enemy) {
        // Switched off at the enemy's entry, not the player's, so an enemy arriving after the
        // player still shrinks.
        GetComponent<Collider>()->enabled = false;
        Enemy& enemy = Live<Enemy>(*this);
        enemy.GetComponentInChildren<AfterimageEffect>()->time = shrinkTrailTime;
        enemy.GetComponent<LocalResize>()->Begin();
        enemy.miniaturizeAudio->Play();
    }
}
