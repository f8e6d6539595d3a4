#pragma once
// What a person's hand brings to the autopilot: touches that reach the game a reaction time
// late, an aim that misses by a Gaussian error drawn afresh for each new aim and then held, and
// a finger that slides no faster than a thumb. All zero is a perfect hand, the autopilot's own.
#include "run/RunTuning.h"

class RandomGenerator;

struct Hand {
    // Seconds between the autopilot's touch and the game feeling it.
    float reaction = 0;
    // Standard deviation of an aim's error, in canvas pixels (the 1080-wide reference layout).
    float aimNoise = 0;
    // Canvas pixels a second at most; 0 for no limit.
    float fingerSpeed = 0;

    bool Perfect() const { return reaction <= 0 && aimNoise <= 0 && fingerSpeed <= 0; }
    // One aim's error in canvas pixels, drawn from `random`.
    float AimError(RandomGenerator& random) const;

    // Canvas pixels of finger travel that steer the runner one unit sideways.
    static constexpr float dragPerUnit = RunTuning::steeringUnits;
};
