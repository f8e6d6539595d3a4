#include "game/Visibility.h"

#include "platform/core/Time.h"
#include "run/GameContext.h"

void Visibility::OnVisibilityChanged(GameContext& game, bool isGameShown) {
    game.state.shown = isGameShown;
    Time::timeScale = isGameShown ? 1.0f : 0.0f;
    game.events.Emit(GameEvent::VisibilityChanged{isGameShown});
}
