#pragma once
// Level assembly: the level's shapes, pace and colours, its course under a fresh container, the
// runner, the enemy and the camera back at the start, the character in play on show, and the
// menu (on level 1 the tutorial). It undoes whatever the previous run changed, so a level can be
// replayed or the next one prepared without a new scene.
class Hud;
class Menu;
class RunControl;
class SceneBindings;
class Shop;

class LevelAssembly {
  public:
    LevelAssembly(const SceneBindings& bindings, Hud& hud, Shop& shop, const RunControl& control,
                  const Menu& menu)
        : bindings(bindings), hud(hud), shop(shop), control(control), menu(menu) {}

    // Tells LevelLaying first, before anything is drawn from the shared generator, and
    // LevelLaid once the menu or the tutorial is set.
    void BuildGame();

  private:
    const SceneBindings& bindings;
    Hud& hud;
    Shop& shop;
    const RunControl& control;
    const Menu& menu;
};
