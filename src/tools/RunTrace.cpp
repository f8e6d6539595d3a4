#include "tools/RunTrace.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "course/CourseRecord.h"
#include "course/Segment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"
#include "tools/CourseInspector.h"

RunTrace::RunTrace(Scene& scene, size_t run, uint32_t seed)
    : game_(GameContext::Of(scene)),
      builds_(scene.System<CourseRecord>()),
      run_(run),
      seed_(seed) {}

RunTrace::~RunTrace() {
    StopHearing();
}

void RunTrace::Observe() {
    const RunState* run = game_.Find<RunState>();
    if (!run || !game_.Find<Player>()) return;
    const bool starts = run->started && !running_;
    running_ = run->started;
    if (state_ == State::Waiting && starts && runsSeen_++ == run_) Begin();
    if (state_ == State::Waiting) KeepLatestBuilds();
    if (state_ == State::Done) builds_.builds.clear();
    if (state_ != State::Tracing) return;
    TakeBuilds();
    TakeTargets();
    const Player& player = game_.Get<Player>();
    const Vector3 at = player.transform().position();
    path_.points.push_back({at.x, at.z, hit_, player.slowTime > 0});
    hit_ = false;
}

void RunTrace::RunEnded() {
    if (state_ != State::Tracing) return;
    state_ = State::Done;
    StopHearing();
}

void RunTrace::Begin() {
    state_ = State::Tracing;
    plan_ = CourseInspector::LevelPlan(game_, seed_);
    Hear();
}

void RunTrace::KeepLatestBuilds() {
    // Only the level in play can still become the traced run's: the builds of earlier levels
    // went with their segments, or, for the start segment the levels share, were built again.
    std::vector<CourseBuild>& builds = builds_.builds;
    for (size_t i = builds.size(); i-- > 0;) {
        const bool again = std::any_of(
            builds.begin() + static_cast<std::ptrdiff_t>(i) + 1, builds.end(),
            [&](const CourseBuild& later) { return later.segment == builds[i].segment; });
        if (!builds[i].segment || again)
            builds.erase(builds.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void RunTrace::TakeBuilds() {
    // Read in the step they were made in, before any of their pieces is taken or broken.
    for (const CourseBuild& build : builds_.builds) {
        if (build.segment) plan_.builds.push_back(CourseInspector::PlanOf(build));
    }
    builds_.builds.clear();
}

void RunTrace::TakeTargets() {
    // The builds add to the back of the enemy's way out while it flees along it, eating it from
    // the front: what is new follows the last point already taken.
    const Enemy* enemy = game_.Find<Enemy>();
    if (!enemy) return;
    const std::deque<Vector2>& way = enemy->targetPositions;
    auto from = way.begin();
    if (!plan_.targets.empty()) {
        const auto last = std::find(way.rbegin(), way.rend(), plan_.targets.back());
        if (last != way.rend()) from = last.base();
    }
    plan_.targets.insert(plan_.targets.end(), from, way.end());
}

void RunTrace::Hear() {
    hearing_ = game_.events.Subscribe([this](const AnyGameEvent& event) {
        if (const auto* diamond = std::get_if<GameEvent::DiamondPicked>(&event)) {
            path_.diamonds.push_back(diamond->position);
        } else if (const auto* hit = std::get_if<GameEvent::ObstacleHit>(&event)) {
            if (hit->layer == GameLayer::Player) hit_ = true;
        }
    });
}

void RunTrace::StopHearing() {
    hearing_ = GameEvents::Subscription();
}
