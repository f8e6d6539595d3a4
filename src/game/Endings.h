#pragma once
// The two ends of a run. Lost: the score is paid as it stands. Won: the score is multiplied by
// the end-stretch label at the runner, whose factor floats up from it, and counted up on screen;
// it is paid and the level rises. Either way the result screen follows 1.5 s after the catch.
#include <cstdint>

#include "platform/core/Sequence.h"

class Hud;
class SceneBindings;
class Shop;

class Endings {
  public:
    Endings(const SceneBindings& bindings, Hud& hud, Shop& shop)
        : bindings(bindings), hud(hud), shop(shop) {}

    Sequence Lose();
    Sequence Win();
    // While the win's count-up runs: the score shown climbs to its target, which the run score
    // becomes at the end.
    void CountUpWinScore();

  private:
    const SceneBindings& bindings;
    Hud& hud;
    Shop& shop;

    // The label of the win factor, floating up from the runner.
    void ShowWinFactor(int32_t factor) const;
};
