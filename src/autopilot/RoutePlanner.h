#pragma once
// Chooses where the runner goes. At the gate ahead it takes the half whose shape gets through
// the rows behind the gate best; through each row it picks a place where the body touches no
// piece, and on the way it takes what pickups it can reach. The course is looked at on a grid
// of sideways places half a lane apart, which holds every lane's middle and every lane
// border: the passages of one lane and of two.
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "autopilot/CourseView.h"
#include "autopilot/ShapeProfile.h"
#include "run/RunTuning.h"

class RoutePlanner {
  public:
    explicit RoutePlanner(const std::array<ShapeProfile, 7>& profiles) : profiles_(profiles) {}

    struct Runner {
        float x = 0;
        float z = 0;
        int32_t shape = 0;
    };

    // The sideways place to steer to now.
    float Steer(const CourseView& view, const Runner& runner);

    // The shape the plan takes at the gate ahead, once it has looked at one.
    std::optional<int32_t> ChoiceAhead() const { return choiceAhead_; }

    static constexpr int places = 19;
    static constexpr float Place(int k) {
        return -RunTuning::steeringLimit + 0.5f * static_cast<float>(k);
    }

  private:
    // A stretch of course over which the runner keeps one sideways place, and what each place
    // gains there (pickups) or costs (pieces in the way, the wrong half of a gate).
    struct Event {
        float from = 0;
        float to = 0;
        std::array<float, places> gain{};
    };
    struct Plan {
        float value = -std::numeric_limits<float>::infinity();
        float firstPlace = 0;
        bool any = false;
    };

    // The events between the runner and `toZ`: with `before` the body's profile up to
    // `gate`, and `after` behind it, the gate passed on `side` (0 left, 1 right).
    static std::vector<Event> Events(const CourseView& view, float fromZ, float toZ,
                                     const ShapeProfile& before, const ShapeProfile& after,
                                     const CourseView::Gate* gate, int side);
    static Plan Best(const std::vector<Event>& events, const Runner& runner);

    std::array<ShapeProfile, 7> profiles_;
    // Sides taken at gates the runner is close to: no second thoughts that near.
    std::map<uint64_t, int> lockedSides_;
    std::optional<int32_t> choiceAhead_;
};
