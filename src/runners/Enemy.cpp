/*
 * Drives the creature that chases the runner and then either catches it or is struck and flees
 * along a queue of points. Update picks the behaviour each frame from the distance, the private
 * escaping flag and the phase flags in RunState. Close up it hands over to the Attack or Defeated
 * sequence, which change those flags and the runner's collider around timed waits.
 */
#include "runners/Enemy.h"

#include <algorithm>

#include "motion/Move.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Player.h"
#include "runners/RunnerMotion.h"
#include "runners/RunnerTables.h"

namespace {
// How far ahead in z the enemy must be before the runner gives chase. From 3.5 behind a standing
// runner that is 10 units, about 0.67 s at speed 15. The queued points have to reach that far, as
// an enemy with none left stands still.
constexpr float fleeLead = 6.5f;
}  // namespace

void Enemy::Awake() {
    GameContext::Of(*this).Register(*this);
    animator = GetComponent<Animator>();
}

void Enemy::OnDestroy() {
    GameContext::Of(*this).Unregister(*this);
}

void Enemy::Update() {
    const RunState& run = Live<RunState>(*this);
    const Player& player = Live<Player>(*this);
    const float dt = Time::deltaTime;

    if (useGravity) {
        Rigidbody* body = GetComponent<Rigidbody>();
        if (!body) Log::Fatal("the enemy needs a Rigidbody");
        body->AddForce(Vector3(0, -RunnerMotion::extraGravity * dt, 0));
    }
    Vector3 position = transform().position();
    position.y = std::max(position.y, 0.0f);
    transform().SetPosition(position);

    if (!player.gameObject().activeInHierarchy()) return;
    const Vector3 runner = player.transform().position();
    const float d = glm::distance(position, runner);

    if (escaping) {
        // Player::Attack empties the queue to hold the fleeing enemy in place here.
        if (targetPositions.empty()) return;
        const Vector2 target = targetPositions.front();
        const float dx = target.x - position.x;
        const Vector3 velocity(RunnerMotion::TowardsTarget(dx, 15, 5), 0, 15);
        RunnerMotion::Advance(transform(), velocity, target.x, dx, dt);
        if (transform().position().z >= target.y) targetPositions.pop_front();
    } else if (d > RunTuning::chaserAttacksAt) {
        const float dx = runner.x - position.x;
        // A runner 12 ahead in z is chased at 30, one 8 ahead at 15, the runner's own base speed,
        // so from there the gap closes only when the runner falls below that.
        const float forward = runner.z - position.z <= RunTuning::chaserKeepsBehind ? 15 : 30;
        const Vector3 velocity(RunnerMotion::TowardsTarget(dx, 15, 5), 0, forward);
        RunnerMotion::Advance(transform(), velocity, runner.x, dx, dt);
    } else {
        if (run.flipped) return;
        // Each sequence undoes its own start condition before its first wait: Attack clears
        // controllable, and both make the collider a trigger. Later frames therefore do not start
        // them again.
        if (run.controllable) {
            StartSequence(Attack());
        } else if (run.flipping && !player.bodyCollider->isTrigger) {
            StartSequence(Defeated());
        }
        // Keeps the attacker moving with a runner that has not stopped: facing along z, it covers
        // 22 units a second.
        if (player.running) {
            transform().SetPosition(transform().position() +
                                    (Vector3(0, 0, 15) + transform().forward() * 7.0f) * dt);
        }
    }
}

void Enemy::Reset() {
    targetPositions.clear();
    // The one starting point is the far end of the flip area: with eight segments length is 545
    // and the point lies at z 550.
    targetPositions.push_back(
        Vector2(0, Live<RunState>(*this).length + RunTuning::flipAreaLength / 2));
    escaping = false;
    useGravity = true;
    transform().SetPosition(Vector3(0, 0, -20));
    transform().SetRotation(Quaternion(1, 0, 0, 0));
    transform().localScale = Vector3(1, 1, 1);
    Move* move = GetComponent<Move>();
    if (!move || move->targets.empty()) Log::Fatal("the enemy needs a Move with a target");
    move->targets[0] = transform().position();
    // The final attack puts the enemy away during its lift; left running, that leg would carry
    // on in the next run and pull the enemy back here.
    move->Stop();
    animator->SetInteger("Status", EnemyStatus::Run);
    runAudio->volume = 1;
    PutAway();
}

void Enemy::PutAway() {
    // The sound plays from an object of its own, which switching the enemy off leaves playing.
    runAudio->Stop();
    gameObject().SetActive(false);
}

Sequence Enemy::Attack() {
    RunState& run = Live<RunState>(*this);
    Player& player = Live<Player>(*this);
    run.controllable = false;
    // Without this the runner would go on drifting to its last steering target during the wait.
    player.xTarget = player.transform().position().x;
    RunnerMotion::Face(transform(), player.transform().position() - transform().position());
    animator->SetInteger("Status", EnemyStatus::Attack);
    player.bodyCollider->isTrigger = true;
    runAudio->Stop();
    growlAudio->Play();
    co_await Wait(0.5f);

    player.gameObject().SetActive(false);
    run.lost();
}

Sequence Enemy::Defeated() {
    RunState& run = Live<RunState>(*this);
    Player& player = Live<Player>(*this);
    RunnerMotion::Face(transform(), player.transform().position() - transform().position());
    player.animator->SetInteger("Status", PlayerStatus::Strike);
    animator->SetInteger("Status", EnemyStatus::Struck);
    player.bodyCollider->isTrigger = true;
    runAudio->Stop();
    co_await Wait(0.25f);

    player.animator->Play("Attack", 0);
    escaping = true;
    player.animator->SetInteger("Status", PlayerStatus::Run);
    co_await Wait(0.25f);

    player.attackAudio->Play();
    co_await WaitUntil([this, &player] {
        return transform().position().z - player.transform().position().z >= fleeLead;
    });

    // By now escaping is set, so a solid collider cannot make Update start Defeated again.
    player.bodyCollider->isTrigger = false;
    player.running = true;
    run.controllable = true;
    runAudio->volume = 0.5f;
    runAudio->Play();
}
