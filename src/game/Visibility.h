#pragma once
// Game time stands still while the game is hidden (a background tab, a locked phone, a window
// that lost the focus) or paused. The session hands this to its host's hidden and shown events;
// the game knows no host.
struct GameState;
class GameContext;

namespace Visibility {
// Time scale 1 while shown, 0 while hidden or paused; the state remembers which, and the event
// tells it. The controller hears the event and pauses a run hidden in play.
void OnVisibilityChanged(GameContext& game, bool isGameShown);
// The time scale the state allows once nothing else holds time: 1 only if shown and not paused.
float TimeScale(const GameState& state);
}  // namespace Visibility
