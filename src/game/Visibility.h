#pragma once
// Game time stands still while the game is hidden (a background tab, a locked phone). The session
// hands this to its host's hidden and shown events; the game knows no host.
class GameContext;

namespace Visibility {
// Time scale 1 while shown, 0 while hidden; the state remembers which, and the event tells it.
void OnVisibilityChanged(GameContext& game, bool isGameShown);
}  // namespace Visibility
