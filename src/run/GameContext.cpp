/*
 * Stores the new screen before telling listeners, even when it is unchanged, and stops fatally for
 * an unregistered class.
 */
#include "run/GameContext.h"

#include <string>

#include "platform/core/Log.h"

void GameContext::SetScreen(GameScreen screen) {
    const GameScreen from = state.screen;
    state.screen = screen;
    events.Emit(GameEvent::ScreenChanged{from, screen});
}

void GameContext::Missing(ComponentType::Id type) {
    Log::Fatal("the scene has no live one of component class " + std::to_string(type));
}
