#pragma once
// The settings screen over the menu or the pause screen: the assists a player may choose (steering
// help, the steering sensitivity) and the way back. Each change goes into the game's state at once
// and out as an `AssistsChanged` event; whoever keeps the settings (the window's and the page's
// play, the recorder) hears it. The game itself writes no file.
class Menu;
class SceneBindings;

class SettingsScreen {
  public:
    SettingsScreen(const SceneBindings& bindings, const Menu& menu)
        : bindings(bindings), menu(menu) {}

    // Opens the screen over the menu, or over the pause screen of a paused run.
    void Open() const;
    // Back to the menu or the pause screen.
    void Close() const;
    // Steering help on or off.
    void ToggleHelp() const;
    // The next sensitivity offered up (+1) or down (-1), held at the ends.
    void StepSensitivity(int by) const;
    // The screen's labels from the state's assists.
    void Show() const;

  private:
    void Changed() const;

    const SceneBindings& bindings;
    const Menu& menu;
};
