#include "FrameSteps.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

FrameSteps FrameSteps::For(float realDelta) {
    if (!(realDelta > 0)) return {1, 0};
    const float total = std::min(realDelta, Time::maximumDeltaTime);
    // A hair over a whole number of steps (rounding) is no extra step.
    const int count = std::max(1, static_cast<int>(std::ceil(total / longestStep - 1e-4f)));
    return {count, total / static_cast<float>(count)};
}
