#include "run/GameContext.h"

void GameContext::SetScreen(GameScreen screen) {
    const GameScreen from = state.screen;
    state.screen = screen;
    events.Emit(GameEvent::ScreenChanged{from, screen});
}
