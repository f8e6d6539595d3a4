#include "runners/Player.h"

void Player::Awake() {
    Instance = this;
}

void Player::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
