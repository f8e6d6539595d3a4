#include "objects/FlipTrigger.h"

#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "runners/RunnerTables.h"

void FlipTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != GameLayer::Player) return;
    GetComponent<Collider>()->enabled = false;
    GameplayManager& manager = *GameplayManager::Instance;
    manager.flipping = false;
    manager.flipped = true;
}
