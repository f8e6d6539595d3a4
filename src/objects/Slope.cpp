/*
 * Spawns rising wind on a timer and, separately, launches each runner on its first contact. A
 * Winged player starts two flight motions found on the ancestors of its body, another shape the
 * motion on the entering object itself, and the enemy a leap whose target is worked out on the
 * spot.
 */
#include "objects/Slope.h"

#include "motion/LocalMove.h"
#include "motion/Move.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "run/GameContext.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
constexpr float windInterval = 0.05f;
constexpr float windRise = 10;
}  // namespace

void Slope::Update() {
    windEffectTime -= Time::deltaTime;
    if (windEffectTime > 0) return;
    // Adds to the leftover and spawns at most once a frame: a 0.2 s frame starting from 0 leaves
    // -0.15, which is made up on the following frames.
    windEffectTime += windInterval;
    // Two statements, so the draws come in this order.
    const float across = Random::Range(-5.0f, 5.0f);
    const float along = Random::Range(-10.0f, -5.0f);
    GameObject& wind = Instantiate("Effects/Wind");
    // Placed in the slope's own space, but given a target straight up in world space.
    wind.transform().SetPosition(transform().TransformPoint(Vector3(across, 0, along)));
    wind.GetComponent<Move>()->targets[0] = wind.transform().position() + Vector3(0, windRise, 0);
}

void Slope::OnTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (!playerPass && entering.layer == GameLayer::Player) {
        playerPass = true;
        Player& player = Live<Player>(*this);
        if (player.transformId == TransformId::Winged) {
            std::vector<Ref<LocalMove>> moves;
            // Starts at the parent, so motions on the entering object itself are left out. Nearer
            // ancestors come first, and component order decides within one object; this order
            // settles which motion Fly starts first.
            for (Transform* t = entering.transform().parent(); t; t = t->parent()) {
                for (const auto& component : t->gameObject().components()) {
                    if (auto* move = dynamic_cast<LocalMove*>(component.get())) {
                        moves.emplace_back(move);
                    }
                }
            }
            StartSequence(Fly(std::move(moves)));
        } else {
            LocalMove* move = entering.GetComponent<LocalMove>();
            if (!move) Log::Fatal("body \"" + entering.name + "\" has no slope motion");
            move->Begin();
        }
        if (player.transformId == TransformId::Fat)
            player.animator->SetInteger("Status", PlayerStatus::SpecialMove);
    } else if (!enemyPass && entering.layer == GameLayer::Enemy) {
        enemyPass = true;
        Enemy& enemy = Live<Enemy>(*this);
        Move& leap = *enemy.GetComponent<Move>();
        leap.targets[0] = enemy.transform().position() + Vector3(0, 10, 2.5f);
        leap.velocity = 60;
        // WaypointMotion works out the duration of the leg in Begin, so target and velocity must
        // be in place by now.
        leap.Begin();
    }
}

Sequence Slope::Fly(std::vector<Ref<LocalMove>> localMoves) {
    // Guards the two indexed reads; motions beyond the second are ignored.
    if (localMoves.size() < 2) Log::Fatal("the Winged body needs two flight motions");
    if (LocalMove* first = localMoves[0].get()) first->Begin();
    co_await Wait(0.16666667f);
    // The body may have been changed in the meantime.
    if (LocalMove* second = localMoves[1].get()) second->Begin();
}
