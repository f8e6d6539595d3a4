#pragma once
// The run's tuning values that more than one folder uses, each named once here; a value that one
// piece alone uses is named beside it.
#include <cstdint>

namespace RunTuning {

// The course along z: segments of 60 from z 60 on, the flip area after the last of them, whose
// middle is the end of the normal course (`length`), then the nine end segments and the end road.
inline constexpr int32_t segmentLength = 60;
inline constexpr int32_t flipAreaLength = 10;
inline constexpr int32_t endSegmentCount = 9;
// From the end of the normal course to the end road.
inline constexpr int32_t endStretchLength = flipAreaLength / 2 + endSegmentCount * segmentLength;

// The end of the normal course for `segmentCount` normal segments.
constexpr int32_t CourseLength(int32_t segmentCount) {
    return (segmentCount + 1) * segmentLength + flipAreaLength / 2;
}

// The level speed factor of a course of `segmentCount` normal segments: 1 for the eight of the
// full course, more for fewer.
constexpr float Pace(int32_t segmentCount) {
    return 9.0f / static_cast<float>(segmentCount + 1);
}

// The runner's forward speed before shape, slow-down and speed-up.
inline constexpr float runSpeed = 15;
// The sideways target stays within the middles of the two outermost inner lanes.
inline constexpr float steeringLimit = 4.5f;
// Canvas units of finger travel per unit of sideways target.
inline constexpr float steeringUnits = 60;
// In the end chase, this close behind the fleeing enemy the runner homes in on it by itself and
// lets go of a swing bar.
inline constexpr float homingDistance = 2;
// The chaser runs fast until it is this far behind the runner, and attacks this close.
inline constexpr float chaserKeepsBehind = 8.5f;
inline constexpr float chaserAttacksAt = 3.5f;

}  // namespace RunTuning
