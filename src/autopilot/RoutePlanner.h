#pragma once
// Chooses where the runner goes. At the gate ahead it takes the half whose shape gets through
// the rows behind the gate best; through each row it picks a place where the body touches no
// piece, and on the way it takes what pickups it can reach. The course is looked at on a grid
// of sideways places half a lane apart, which holds every lane's middle and every lane
// border: the passages of one lane and of two.
//
// It plans for the hand that steers: touches that arrive late leave the stretch they take up
// to the touches already on their way; a slow finger reaches fewer places in time; an aim that
// misses is judged by what it gains and costs on average over its errors, so it goes for the
// middle of a gap, and a runner that has come to rest where its last aim put it may keep to
// that place rather than aim afresh.
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "autopilot/CourseView.h"
#include "autopilot/Hand.h"
#include "autopilot/ShapeProfile.h"
#include "run/RunTuning.h"

class RoutePlanner {
  public:
    // `settles`: steering help settles the runner on a lane's middle wherever its aim ends.
    explicit RoutePlanner(const std::array<ShapeProfile, 7>& profiles, const Hand& hand = {},
                          bool settles = false);

    struct Runner {
        // The sideways place it keeps to, as far as the planner knows.
        float x = 0;
        float z = 0;
        int32_t shape = 0;
        // `x` is exactly where the runner keeps to, for as long as it gets no new aim.
        bool held = false;
    };
    struct Aim {
        float x = 0;
        // Keep to the held place: no new aim.
        bool hold = false;
    };

    // Where to steer now.
    Aim Steer(const CourseView& view, const Runner& runner);

    // The shape the plan takes at the gate ahead, once it has looked at one.
    std::optional<int32_t> ChoiceAhead() const { return choiceAhead_; }

    static constexpr int places = 19;
    static constexpr float Place(int k) {
        return -RunTuning::steeringLimit + 0.5f * static_cast<float>(k);
    }

  private:
    // The places of the grid, then the runner's held place.
    static constexpr int states = places + 1;
    static constexpr int held = places;

    // A stretch of course over which the runner keeps one sideways place, and what each place
    // gains there (pickups) or costs (pieces in the way, the wrong half of a gate).
    struct Event {
        float from = 0;
        float to = 0;
        std::array<float, states> gain{};
    };
    struct Plan {
        float value = -std::numeric_limits<float>::infinity();
        Aim first;
        bool any = false;
    };

    // The events between the runner and `toZ`: with `before` the body's profile up to
    // `gate`, and `after` behind it, the gate passed on `side` (0 left, 1 right).
    std::vector<Event> Events(const CourseView& view, const Runner& runner, float toZ,
                              const ShapeProfile& before, const ShapeProfile& after,
                              const CourseView::Gate* gate, int side) const;
    // Adds `value` to each place of `e` for the share of its aims that put the runner's root
    // strictly between `lo` and `hi`.
    void Add(Event& e, const Runner& runner, float lo, float hi, float value) const;
    Plan Best(const std::vector<Event>& events, const Runner& runner) const;
    // Whether the runner gets `sideways` across over `along` of course.
    bool Reaches(float along, float sideways) const;
    // How far sideways the runner gets over `along` of course.
    float Reach(float along) const;
    // Where the runner is when the touches made now reach the game.
    float Reacting(const Runner& runner) const;

    std::array<ShapeProfile, 7> profiles_;
    Hand hand_;
    bool settles_;
    // The hand's aim error and its top speed in steering units.
    float aimNoise_;
    float sidewaysSpeed_;
    // The sideways clearance kept from a piece.
    float sideMargin_;
    // Sides taken at gates the runner is close to: no second thoughts that near.
    std::map<uint64_t, int> lockedSides_;
    std::optional<int32_t> choiceAhead_;
};
