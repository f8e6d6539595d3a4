#include "objects/SpeedUp.h"

#include "game/GameplayManager.h"
#include "objects/CourseLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "runners/Player.h"

void SpeedUp::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != CourseLayer::Player) return;
    Player::Instance->SpeedUp();
    GameplayManager::Instance->PauseUntilDestroy(gameObject());
    Destroy(gameObject());
}
