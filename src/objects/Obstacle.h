#pragma once
// A solid course piece the runners smash; breaking can cascade to other pieces.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Obstacle : public Component {
  public:
    // Pieces that break together with this one. Weak: a dropped piece may destroy itself first.
    std::vector<Ref<Obstacle>> childs;
    // Template path of the debris that takes the piece's place; empty for pieces that drop.
    std::string broken;
    // Seconds of slow-down a player hit gives.
    float slowTime = 0;

    // `struct`: inside this class the bare name is the operation below.
    void OnCollisionEnter(struct Collision& collision) override;
    // Breaks or drops this piece, then the enabled ones among `childs`.
    void Collision();
};
