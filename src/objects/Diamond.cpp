/*
 * On contact with the player layer, reports the value and position as an event, then removes the
 * pickup.
 */
#include "objects/Diamond.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/RunnerTables.h"

void Diamond::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != GameLayer::Player) return;
    RunState& run = Live<RunState>(*this);
    GameContext::Of(*this).events.Emit(GameEvent::DiamondPicked{value, transform().position()});
    // Takes the object itself, so it comes before Destroy.
    run.freezeUntilGone(gameObject());
    Destroy(gameObject());
}
