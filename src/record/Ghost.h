#pragma once
// The ghost of the level's best run: while the player runs a level that has one (BestRuns), a
// translucent figure of the runner goes where the best run went at the same time of the run,
// between its checkpoints, and a second, smaller marker shows on the progress bar where it is.
// A race follows the raced run instead.
// It only draws: no collider, nothing the rules read, and nothing written. Follow, called after
// each step, starts it with the run, moves it and puts it away when the run is over.
#include <optional>
#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "record/RunRecord.h"

class GameContext;
class GameObject;

class Ghost {
  public:
    explicit Ghost(const GameContext& game) : game_(game) {}

    // Called after each step of the game.
    void Follow();
    // Follows `run` on every run from now on instead of the level's best.
    void Race(RunRecord run) { raced_ = std::move(run); }
    // Whether a figure is on the course.
    bool shown() const;

    // The best run's place at `time` seconds into the run, between the checkpoints about it.
    static Vector3 PlaceAt(const RunRecord& best, float time);

  private:
    void Begin();
    void End();
    void Show(const Vector3& at);

    const GameContext& game_;
    bool following_ = false;
    float startTime_ = 0;
    std::optional<RunRecord> best_;
    std::optional<RunRecord> raced_;
    Ref<GameObject> figure_;
    Ref<GameObject> marker_;
    int32_t shape_ = -1;
};
