#pragma once
// One row of the level table: how many body shapes and course segments a level has.
#include <cstdint>

class LevelData {
  public:
    constexpr LevelData(int32_t newTransformQuantity, int32_t newSegmentQuantity)
        : transformQuantity(newTransformQuantity), segmentQuantity(newSegmentQuantity) {}

    // Transform ids 0 to transformQuantity - 1 are in play.
    int32_t transformQuantity;
    int32_t segmentQuantity;
};
