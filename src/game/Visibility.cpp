/*
 * Stores the shown flag first, since the time scale is worked out from it, and emits the event
 * last, so listeners find both already updated.
 */
#include "game/Visibility.h"

#include "platform/core/Time.h"
#include "run/GameContext.h"

void Visibility::OnVisibilityChanged(GameContext& game, bool isGameShown) {
    game.state.shown = isGameShown;
    Time::timeScale = TimeScale(game.state);
    game.events.Emit(GameEvent::VisibilityChanged{isGameShown});
}

float Visibility::TimeScale(const GameState& state) {
    return state.shown && state.screen != GameScreen::Paused ? 1.0f : 0.0f;
}
