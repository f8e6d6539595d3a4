#include "autopilot/Hand.h"

#include <cmath>
#include <numbers>

#include "platform/core/Random.h"

float Hand::AimError(RandomGenerator& random) const {
    if (aimNoise <= 0) return 0;
    // Box and Muller's transform of two uniform draws strictly between 0 and 1; written out, so
    // that a seed gives the same errors whatever the standard library.
    const auto uniform = [&random] { return (random.Next() + 0.5) / 4294967296.0; };
    const double radius = std::sqrt(-2 * std::log(uniform()));
    return static_cast<float>(aimNoise * radius * std::cos(2 * std::numbers::pi * uniform()));
}
