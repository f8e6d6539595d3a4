#include "objects/FlipTrigger.h"

#include "game/GameplayManager.h"
#include "objects/CourseLayer.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void FlipTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != CourseLayer::Player) return;
    GetComponent<Collider>()->enabled = false;
    GameplayManager& manager = *GameplayManager::Instance;
    manager.flipping = false;
    manager.flipped = true;
}
