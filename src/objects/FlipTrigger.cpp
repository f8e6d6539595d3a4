/*
 * Ends the flipping phase and marks the run as flipped, which SwingTrigger reads when deciding
 * whether to let go.
 */
#include "objects/FlipTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/RunnerTables.h"

void FlipTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != GameLayer::Player) return;
    // Switched off so that later contacts do nothing.
    GetComponent<Collider>()->enabled = false;
    RunState& run = Live<RunState>(*this);
    run.flipping = false;
    run.flipped = true;
}
