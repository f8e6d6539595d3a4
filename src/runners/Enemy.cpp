#include "runners/Enemy.h"

void Enemy::Awake() {
    Instance = this;
}

void Enemy::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
