#pragma once
// The menu's and the tutorial's controls: leaving the tutorial, the audio switch, and opening and
// closing the shop over the menu.
class SceneBindings;

class Menu {
  public:
    explicit Menu(const SceneBindings& bindings) : bindings(bindings) {}

    // Leaves the first level's tutorial for the menu.
    void PlayButton() const;
    // The menu's switch: all sound on or off, saved at once.
    void AudioButton() const;
    // Opens the shop over the menu; the 3D view gives way to the UI camera.
    void ShopButton() const;
    // Closes the shop back to the menu.
    void BackButton() const;
    // Listener volume and the switches' pictures and colours (the menu's and the pause screen's),
    // from the save's audio flag.
    void ApplyAudioDisplay() const;
    // Tells a screen reader the menu is up, and for which level.
    void AnnounceMenu() const;

  private:
    const SceneBindings& bindings;
};
