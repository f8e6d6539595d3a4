#pragma once
// Level assembly: the level's shapes, pace and colours, its course under a fresh container, the
// runner, the enemy and the camera back at the start, the character in play on show, and the
// menu (on level 1 the tutorial). It undoes whatever the previous run changed, so a level can be
// replayed or the next one prepared without a new scene.
#include <functional>

class Hud;
class Menu;
class RunControl;
class SceneBindings;
class Shop;

class LevelAssembly {
  public:
    LevelAssembly(const SceneBindings& bindings, Hud& hud, Shop& shop, RunControl& control,
                  const Menu& menu)
        : bindings(bindings), hud(hud), shop(shop), control(control), menu(menu) {}

    void BuildGame();

    // Called as a level starts to be laid, before it draws from the shared generator: the
    // onlooker that keeps the generator's state, or sets it, to lay a course again. Not a rule.
    static inline std::function<void()> laying;

  private:
    const SceneBindings& bindings;
    Hud& hud;
    Shop& shop;
    RunControl& control;
    const Menu& menu;
};
