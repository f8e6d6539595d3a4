#include "autopilot/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "autopilot/HandleKey.h"
#include "run/RunTuning.h"

namespace {
// Looked at beyond the runner, or beyond the gate ahead: one segment.
constexpr float horizon = RunTuning::segmentLength;
// Clearance kept from a piece, a little more than the physics' contact offset. A hand that
// aims to the pixel keeps it sideways too, for the runner still closing on its target; for one
// that misses, the spread of its errors stands in for it, and a wider clearance would only
// judge narrow passages worse than they are.
constexpr float margin = 0.08f;
constexpr float missingHandMargin = 0.02f;
// What running into a piece costs, against a diamond of value 1.
constexpr float hitCost = 1000;
constexpr float wrongHalfCost = 1e6f;
// Costs that only break ties: moving sideways, standing off the middle.
constexpr float moveCost = 0.01f;
constexpr float offCentreCost = 0.001f;
// Taken a little faster forward and slower sideways than the runner really goes, with a
// moment's delay before a sideways move gets under way.
constexpr float forwardSpeed = 18;
constexpr float sidewaysSpeed = 30;
constexpr float sidewaysDelay = 0.05f;
// Where a moving piece will be is judged from the runner's usual speed, give or take a moment.
constexpr float leeway = 0.15f;
constexpr float still = 0.1f;
constexpr float placeTolerance = 0.02f;
// The choice at a gate is kept once the runner is this close to it.
constexpr float lockDistance = 12;
// What a shape's own speed bonus is worth when everything else is equal.
constexpr std::array<float, 7> shapePreference{0.4f, 0, 0.6f, 0, 0.3f, 0.3f, 0};
constexpr float impossible = -std::numeric_limits<float>::infinity();
constexpr float everywhere = std::numeric_limits<float>::infinity();

// The share of aims at x, missing by a Gaussian error of deviation `noise`, that land strictly
// between lo and hi.
float Share(float x, float lo, float hi, float noise) {
    if (noise <= 0) return lo < x && x < hi ? 1.0f : 0.0f;
    const float spread = noise * std::numbers::sqrt2_v<float>;
    return 0.5f * (std::erfc((lo - x) / spread) - std::erfc((hi - x) / spread));
}

// The same where steering help settles the runner on the middle of the lane its aim ends in:
// the share of aims that end in a lane whose middle is strictly between lo and hi.
float SettledShare(float x, float lo, float hi, float noise) {
    float share = 0;
    for (float middle = -RunTuning::steeringLimit; middle <= RunTuning::steeringLimit;
         middle += 1) {
        if (!(lo < middle && middle < hi)) continue;
        const float from = middle == -RunTuning::steeringLimit ? -everywhere : middle - 0.5f;
        const float to = middle == RunTuning::steeringLimit ? everywhere : middle + 0.5f;
        share += noise <= 0 ? (from <= x && x < to ? 1.0f : 0.0f) : Share(x, from, to, noise);
    }
    return share;
}

Bounds Shifted(Bounds b, const Vector3& by) {
    b.min += by;
    b.max += by;
    return b;
}

// Where a piece may be while a body of `halfWidth` passes it, the runner now at `runnerZ`.
Bounds Passing(const CourseView::Piece& piece, float runnerZ, float halfWidth) {
    if (piece.turnsBack) return piece.range;
    if (glm::length(piece.velocity) <= still) return piece.bounds;
    const float enter = (piece.bounds.min.z - halfWidth - runnerZ) / RunTuning::runSpeed - leeway;
    const float leave = (piece.bounds.max.z + halfWidth - runnerZ) / RunTuning::runSpeed + leeway;
    Bounds b = Shifted(piece.bounds, piece.velocity * std::max(enter, 0.0f));
    b.Encapsulate(Shifted(piece.bounds, piece.velocity * std::max(leave, 0.0f)));
    return b;
}
}  // namespace

RoutePlanner::RoutePlanner(const std::array<ShapeProfile, 7>& profiles, const Hand& hand,
                           bool settles)
    : profiles_(profiles),
      hand_(hand),
      settles_(settles),
      aimNoise_(hand.aimNoise / Hand::dragPerUnit),
      sidewaysSpeed_(hand.fingerSpeed > 0
                         ? std::min(sidewaysSpeed, hand.fingerSpeed / Hand::dragPerUnit)
                         : sidewaysSpeed),
      sideMargin_(hand.aimNoise > 0 ? missingHandMargin : margin) {}

bool RoutePlanner::Reaches(float along, float sideways) const {
    return sideways <= Reach(along);
}

float RoutePlanner::Reach(float along) const {
    const float time = along / forwardSpeed - sidewaysDelay;
    return sidewaysSpeed_ * std::max(time, 0.0f) + placeTolerance;
}

float RoutePlanner::Reacting(const Runner& runner) const {
    return runner.z + RunTuning::runSpeed * hand_.reaction;
}

void RoutePlanner::Add(Event& e, const Runner& runner, float lo, float hi, float value) const {
    for (int k = 0; k < places; ++k) {
        e.gain[k] += value * (settles_ ? SettledShare(Place(k), lo, hi, aimNoise_)
                                       : Share(Place(k), lo, hi, aimNoise_));
    }
    if (runner.held) e.gain[held] += value * Share(runner.x, lo, hi, 0);
}

std::vector<RoutePlanner::Event> RoutePlanner::Events(const CourseView& view, const Runner& runner,
                                                      float toZ, const ShapeProfile& before,
                                                      const ShapeProfile& after,
                                                      const CourseView::Gate* gate,
                                                      int side) const {
    // What lies before the touches made now reach the game is up to those on their way.
    const float fromZ = Reacting(runner);
    const float change = gate ? gate->volume.min.z : std::numeric_limits<float>::infinity();
    std::vector<Event> events;
    for (const CourseView::Piece& seen : view.pieces) {
        const ShapeProfile& body = seen.bounds.max.z < change ? before : after;
        const Bounds piece = Passing(seen, runner.z, body.halfWidth);
        // A piece coming from the side is never seen in time to jump it.
        const bool jumpable = seen.turnsBack || glm::length(seen.velocity) <= still;
        Event e;
        e.from = piece.min.z - body.halfWidth - margin;
        e.to = piece.max.z + body.halfWidth + margin;
        if (body.MeetsHeight(piece, margin, jumpable)) {
            Add(e, runner, piece.min.x - body.halfWidth - sideMargin_,
                piece.max.x + body.halfWidth + sideMargin_, -hitCost);
        } else if (body.MeetsHeight(piece, margin, false)) {
            // Jumped: the runner keeps straight on from before the jump starts, so the piece
            // comes up right in front of it.
            e.from = piece.min.z - body.jumpReach - margin;
        } else {
            continue;
        }
        if (e.to < fromZ || e.from > toZ) continue;
        events.push_back(e);
    }
    for (const CourseView::Pickup& pickup : view.pickups) {
        const Vector3 c = pickup.volume.center();
        const ShapeProfile& body = c.z < change ? before : after;
        if (pickup.volume.max.y < body.bottom || pickup.volume.min.y > body.top) continue;
        if (c.z < fromZ || c.z > toZ) continue;
        Event e;
        e.from = e.to = c.z;
        const float reach = body.halfWidth + pickup.volume.size().x / 2 - margin;
        Add(e, runner, c.x - reach, c.x + reach, pickup.worth);
        events.push_back(e);
    }
    if (gate) {
        Event e;
        e.from = gate->volume.min.z - before.halfWidth;
        e.to = gate->volume.max.z + before.halfWidth;
        // The middle itself belongs to the right half; it is kept clear of either way.
        Add(e, runner, -everywhere, everywhere, -wrongHalfCost);
        if (side == 1) {
            Add(e, runner, 0.25f, everywhere, wrongHalfCost);
        } else {
            Add(e, runner, -everywhere, -0.25f, wrongHalfCost);
        }
        events.push_back(e);
    }
    std::sort(events.begin(), events.end(),
              [](const Event& a, const Event& b) { return a.from < b.from; });
    // Overlapping stretches are one: the runner keeps its place over all of them.
    std::vector<Event> merged;
    for (const Event& e : events) {
        if (!merged.empty() && e.from <= merged.back().to) {
            Event& m = merged.back();
            m.to = std::max(m.to, e.to);
            for (int k = 0; k < states; ++k) m.gain[k] += e.gain[k];
        } else {
            merged.push_back(e);
        }
    }
    return merged;
}

RoutePlanner::Plan RoutePlanner::Best(const std::vector<Event>& events,
                                      const Runner& runner) const {
    Plan plan;
    if (events.empty()) return plan;
    // Only a held place can be kept to; the grid's places are aimed at.
    const int count = runner.held ? states : places;
    const auto at = [&runner](int k) { return k == held ? runner.x : Place(k); };
    std::vector<std::array<float, states>> value(events.size());
    std::vector<std::array<int, states>> from(events.size());
    const Event& first = events.front();
    const float start = Reacting(runner);
    bool reachable = false;
    // A runner that settles comes to rest only on a lane's middle, the grid's even places.
    const auto rests = [this](int k) { return !settles_ || k == held || k % 2 == 0; };
    for (int k = 0; k < count; ++k) {
        const float sideways = std::abs(at(k) - runner.x);
        const bool reaches = rests(k) && Reaches(first.from - start, sideways);
        value[0][k] = reaches ? first.gain[k] - moveCost * sideways : impossible;
        reachable = reachable || reaches;
    }
    // Already inside a stretch away from every place (the game moved the runner): any place,
    // the nearer the better.
    if (!reachable) {
        for (int k = 0; k < count; ++k) {
            value[0][k] =
                rests(k) ? first.gain[k] - hitCost / 10 * std::abs(at(k) - runner.x) : impossible;
        }
    }
    // The same for every stretch: how far apart two places are, what the move costs, and what
    // standing at a place costs.
    std::array<std::array<float, states>, states> apart, moving;
    std::array<float, states> offCentre;
    for (int b = 0; b < count; ++b) {
        for (int a = 0; a < count; ++a) {
            apart[b][a] = std::abs(at(a) - at(b));
            moving[b][a] = moveCost * apart[b][a];
        }
        offCentre[b] = offCentreCost * std::abs(at(b));
    }
    for (size_t i = 1; i < events.size(); ++i) {
        const float reach = Reach(events[i].from - events[i - 1].to);
        for (int b = 0; b < count; ++b) {
            float best = impossible;
            int bestFrom = -1;
            if (!rests(b)) {
                value[i][b] = impossible;
                from[i][b] = bestFrom;
                continue;
            }
            // The held place is kept from the start or not at all.
            for (int a = b == held ? held : 0; a < count; ++a) {
                // Out of reach, or not possible before: never better than nothing.
                const float v = apart[b][a] <= reach ? value[i - 1][a] - moving[b][a] : impossible;
                if (v > best) {
                    best = v;
                    bestFrom = a;
                }
            }
            value[i][b] = best == impossible ? impossible : best + events[i].gain[b] - offCentre[b];
            from[i][b] = bestFrom;
        }
    }
    const std::array<float, states>& last = value.back();
    int k = static_cast<int>(std::max_element(last.begin(), last.begin() + count) - last.begin());
    if (last[k] == impossible) return plan;
    plan.value = last[k];
    plan.any = true;
    for (size_t i = events.size() - 1; i > 0; --i) k = from[i][k];
    plan.first = {at(k), k == held};
    return plan;
}

RoutePlanner::Aim RoutePlanner::Steer(const CourseView& view, const Runner& runner) {
    const ShapeProfile& body = profiles_[runner.shape];
    const CourseView::Gate* gate = nullptr;
    for (const CourseView::Gate& g : view.gates) {
        if (g.volume.max.z + body.halfWidth >= runner.z) {
            gate = &g;
            break;
        }
    }
    choiceAhead_.reset();
    const Aim keep{runner.x, runner.held};
    if (!gate) {
        const Plan plan =
            Best(Events(view, runner, runner.z + horizon, body, body, nullptr, 0), runner);
        return plan.any ? plan.first : keep;
    }
    const float toZ = gate->volume.max.z + horizon;
    std::array<Plan, 2> plans;
    for (int side = 0; side < 2; ++side) {
        const int32_t shape = gate->offers[side];
        plans[side] = Best(Events(view, runner, toZ, body, profiles_[shape], gate, side), runner);
        plans[side].value += shapePreference[shape];
    }
    const uint64_t key = HandleKey(gate->id);
    auto locked = lockedSides_.find(key);
    int side = plans[1].value > plans[0].value ? 1 : 0;
    if (locked != lockedSides_.end()) {
        side = locked->second;
    } else if (gate->volume.min.z - runner.z < lockDistance) {
        lockedSides_[key] = side;
    }
    choiceAhead_ = gate->offers[side];
    return plans[side].any ? plans[side].first : keep;
}
