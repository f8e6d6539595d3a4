#pragma once
// The player's settings for a game played on the data folder: read into the game's state at its
// start (unless the command line gave assists for this game), and stored whenever the player
// changes them on the settings screen, while `store` is on. A settings file that cannot be read
// is said in the log and the game plays with the defaults.
#include <optional>

#include "data/Assists.h"
#include "run/GameEvents.h"

class GameContext;

class KeptSettings {
  public:
    KeptSettings(GameContext& game, const std::optional<Assists>& given, bool store);

  private:
    GameEvents::Subscription changes_;
};
