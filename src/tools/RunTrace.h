#pragma once
// Follows one run of a game as it plays, for the course map: the course as that run met it
// (the level the session's history assembled, and each segment as the run's gates had it built)
// and the runner's place after every step, with its hits, its slow-downs and the diamonds it
// took. It looks at the game after each step and hears the run's hit and diamond reports; it
// changes nothing the game does.
//
//     RunTrace trace(scene, 0, seed);   // before the game's first step
//     ... each step: host.RunFrame(); trace.Observe(); on the run's result: trace.RunEnded();
//     CourseMap(trace.plan()).Draw(&trace.path());
#include <cstddef>
#include <cstdint>

#include "platform/core/Math.h"
#include "run/GameEvents.h"
#include "tools/CourseMap.h"
#include "tools/CoursePlan.h"

class CourseRecord;
class GameContext;
class Scene;

class RunTrace {
  public:
    // Follows the run-th run (from 0) the game in `scene` starts; `seed` is the session's.
    RunTrace(Scene& scene, size_t run, uint32_t seed);
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    // After each step of the game.
    void Observe();
    // The run in play reached its result screen in the last step.
    void RunEnded();

    // The run has started (and perhaps ended).
    bool began() const { return state_ != State::Waiting; }
    const CoursePlan& plan() const { return plan_; }
    const MapPath& path() const { return path_; }

  private:
    enum class State { Waiting, Tracing, Done };

    void Begin();
    void KeepLatestBuilds();
    void TakeBuilds();
    void TakeTargets();
    void Hear();
    void StopHearing();

    GameContext& game_;
    CourseRecord& builds_;
    size_t run_;
    uint32_t seed_;
    State state_ = State::Waiting;
    size_t runsSeen_ = 0;
    bool running_ = false;
    bool hit_ = false;
    CoursePlan plan_;
    MapPath path_;
    // The run's diamonds and hits while it is traced.
    GameEvents::Subscription hearing_;
};
