#pragma once
// The level's course: the segments level assembly lays out under the level's container, built
// one ahead of the runner (the run's start builds the first, each gate passed the next), and the
// count-down of the end stretch's multiplier labels.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameObject;
class Segment;

class Course : public Component {
  public:
    // The normal segments in course order, then the end segments.
    std::vector<Ref<Segment>> segments;
    // Index into `segments` of the next segment to build.
    int32_t currentSegmentId = 0;
    // In tenths: the value of the next end-stretch label.
    int32_t multiplierFactor = 0;

    void Awake() override;
    void OnDestroy() override;

    // Places `segmentCount` normal segments, the end segments and the end road below
    // `container`, for a normal course ending at `length`; none is built yet.
    void Lay(GameObject& container, int32_t segmentCount, int32_t length);
    // Builds the next segment; past the last one there is nothing left to build.
    void BuildNext();

    // In tenths, the factor of the first end-stretch label at `level`: 5 × level + 75, held at
    // the 32-bit maximum (x214748364.7) from level 429,496,715 on.
    static int32_t FirstLabelFactor(int32_t level);
};
