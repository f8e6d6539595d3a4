/*
 * Splits a frame's real time into equal steps and runs them, input first in each.
 */
#include "FrameSteps.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"

FrameSteps FrameSteps::For(float realDelta) {
    if (!(realDelta > 0)) return {1, 0};
    const float total = std::min(realDelta, longestCatchUp);
    // A hair over a whole number of steps (rounding) is no extra step.
    const int count = std::max(1, static_cast<int>(std::ceil(total / longestStep - 1e-4f)));
    // 0.05 s is 1.5 longest steps, so 2 steps of 0.025 s; 7 s is cut to 5 s, 150 steps.
    return {count, total / static_cast<float>(count)};
}

void FrameSteps::Run(Scene& scene, const std::function<void(long)>& input, long& frame) const {
    for (int i = 0; i < count; ++i) {
        if (input) input(frame);
        Input::BeginFrame();
        scene.Step(step);
        ++frame;
    }
}
