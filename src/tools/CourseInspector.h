#pragma once
// The course of one level for one seed, as the game builds it when no frame runs between the
// builds and the runner always takes the half of each gate whose shape the segment behind it is
// laid out for: start-up (which assembles the level and builds the start segment), the run
// start's build of the first segment, then one gate after the other. Written as JSON Lines: a
// "level" line, per build a "segment" line and one "object" line per piece placed (or, in the
// summary, the counts per template), and last the enemy's "targets".
#include <cstdint>
#include <iosfwd>

#include "tools/CoursePlan.h"

struct CourseBuild;
class GameContext;
class HeadlessHost;
class Scene;

class CourseInspector {
  public:
    CourseInspector() = delete;

    struct Options {
        int32_t level = 1;
        uint32_t seed = 0;
        bool summary = false;
    };

    // `scene` holds a fresh game, built and not yet run in `host`, started from a new record at
    // `options.level` (kept in memory: the player's own save is neither read nor written) with
    // the shared generator seeded with `options.seed`. Builds every segment and reads the
    // course off the game.
    static CoursePlan Inspect(const Options& options, Scene& scene, HeadlessHost& host);

    // The level the game has assembled, without its builds: its shapes, colours, length, pace
    // and the runner's first shape.
    static CoursePlan LevelPlan(const GameContext& game, uint32_t seed);
    // One segment build of the current level, read while its pieces all still stand.
    static CoursePlan::Build PlanOf(const CourseBuild& build);

    static void Write(std::ostream& out, const CoursePlan& plan, bool summary);
    static void Write(std::ostream& out, const Options& options, Scene& scene, HeadlessHost& host) {
        Write(out, Inspect(options, scene, host), options.summary);
    }
};
