/*
 * Gives the player its burst of speed on contact, then removes the pickup; other layers are
 * ignored.
 */
#include "objects/SpeedUp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

void SpeedUp::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != GameLayer::Player) return;
    Live<Player>(*this).SpeedUp();
    // Takes the object itself, so it comes before Destroy.
    Live<RunState>(*this).freezeUntilGone(gameObject());
    Destroy(gameObject());
}
