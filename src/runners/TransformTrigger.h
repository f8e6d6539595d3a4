#pragma once
// The two-way gate near the start of a segment: each half offers a shape other than the
// runner's, shown by a coloured half and a frozen figure of the character in that shape.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

class TransformTrigger : public Component {
  public:
    // Entry 0 belongs to the left half, entry 1 to the right half.
    std::vector<int32_t> transformIds;

    // Draws the two offers and puts up the halves' colours and figures.
    void Build();
    // The runner passing the gate takes the shape of its half, and the next segment is built.
    void OnTriggerEnter(Collider& other) override;
};
