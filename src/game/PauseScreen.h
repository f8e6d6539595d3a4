#pragma once
// The run's pause: the HUD's pause button, shown only in a run, and the pause screen over the
// stopped run (Resume, the sound switch). A run hidden in play pauses by itself and waits on
// the pause screen until Resume.
class Menu;
class RunControl;
class SceneBindings;

class PauseScreen {
  public:
    PauseScreen(const SceneBindings& bindings, const Menu& menu, const RunControl& control)
        : bindings(bindings), menu(menu), control(control) {}

    // Stops the run under the pause screen; nothing outside a run. `byPlayer`: the button or a
    // key, not a hide.
    void Pause(bool byPlayer) const;
    // Back to the run; time starts again as the visibility rule allows.
    void Resume() const;
    // The pause screen's sound switch, the menu's own.
    void SoundButton() const;
    // The pause button is shown exactly while a run is on.
    void ShowButtonFor(bool running) const;

  private:
    const SceneBindings& bindings;
    const Menu& menu;
    const RunControl& control;
};
