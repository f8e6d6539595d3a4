#pragma once
// Game time stands still while the game is hidden (a background tab, a locked phone). The app
// hands this to its host's hidden and shown events; the game knows no host.
class Visibility {
  public:
    Visibility() = delete;

    // Time scale 1 while shown, 0 while hidden.
    static void OnVisibilityChanged(bool isGameShown);
    // Whether the host last said the game is on screen; it is until told otherwise.
    static bool IsGameShown() { return gameShown; }

  private:
    static inline bool gameShown = true;
};
