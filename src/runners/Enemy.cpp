#include "runners/Enemy.h"

#include "game/GameplayManager.h"
#include "motion/Move.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void Enemy::Awake() {
    Instance = this;
    animator = GetComponent<Animator>();
}

void Enemy::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Enemy::Reset() {
    targetPositions.clear();
    targetPositions.push_back(Vector2(0, GameplayManager::Instance->length + 5));
    escaping = false;
    useGravity = true;
    transform().SetPosition(Vector3(0, 0, -20));
    transform().SetRotation(Quaternion(1, 0, 0, 0));
    transform().localScale = Vector3(1, 1, 1);
    Move* move = GetComponent<Move>();
    if (!move || move->targets.empty()) Log::Fatal("the enemy needs a Move with a target");
    move->targets[0] = transform().position();
    animator->SetInteger("Status", 0);
    runAudio->volume = 1;
    gameObject().SetActive(false);
}
