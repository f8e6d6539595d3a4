/*
 * Registers the run state with its GameContext from Awake until OnDestroy.
 */
#include "run/RunState.h"
#include "run/GameContext.h"

void RunState::Awake() {
    GameContext::Of(*this).Register(*this);
}

void RunState::OnDestroy() {
    GameContext::Of(*this).Unregister(*this);
}
