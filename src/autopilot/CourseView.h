#pragma once
// What the autopilot sees of the course around the runner, as a person sees it on the screen:
// the solid pieces in the way, the pickups, the gates with the shapes their figures show, and
// the swing bars. Everything is read from the level's container as it stands in this frame.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Bounds.h"

class GameObject;

class CourseView {
  public:
    struct Pickup {
        Bounds volume;
        // What the pickup is worth to the autopilot: a diamond's value, or a speed-up's weight.
        float worth = 0;
        bool speedUp = false;
    };
    struct Gate {
        // Tells one gate from another, also across levels.
        Object::Handle id;
        Bounds volume;
        // The shapes its halves offer: [0] taken at x below 0, [1] at 0 or more.
        std::array<int32_t, 2> offers{};
    };

    // Only pieces that can still be met: those wholly behind `fromZ` or beyond `toZ` are left out.
    void Look(const GameObject& container, float fromZ, float toZ);

    std::vector<Bounds> pieces;
    std::vector<Pickup> pickups;
    // Gates that are up, in course order; a gate whose segment is not built yet shows no
    // figures and is left out.
    std::vector<Gate> gates;
    std::vector<Bounds> swings;

    // What a speed-up is worth against a diamond of value 1.
    static constexpr float speedUpWorth = 3;
};
