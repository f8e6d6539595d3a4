/*
 * Plays a recorded session again and, if asked, checks it against its record or draws one of its
 * runs. The record yields a starting save and a seed for a new session; a feed then gives that
 * session the recorded input and frame times, while a second recorder takes down what happens.
 * After each step the same function watches for ended levels, advances the trace and compares the
 * two records, whether the steps come from the headless loop or from the window.
 */
#include <cstdio>
#include <optional>
#include <string>

#include "Command.h"
#include "WindowPlay.h"
#include "autopilot/LevelWatch.h"
#include "platform/core/Random.h"
#include "record/Recorder.h"
#include "record/Replay.h"
#include "session/GameSession.h"
#include "tools/CourseMap.h"
#include "tools/RunTrace.h"

namespace {
struct ReplayOptions {
    std::string path;
    bool verify = false;
    bool headless = false;
    // Draw the map of run `run` (from 1) into `png`, replaying headless.
    std::optional<std::string> png;
    // Counted from 1 as the user types it; the trace is given run - 1, so --run 3 becomes index 2.
    long run = 1;
};

// Options that contradict each other are refused here, before the record is read. --png also turns
// on headless, so the caller needs to test just that one flag to choose how to play.
ReplayOptions ReadOptions(Args& args) {
    ReplayOptions options;
    options.verify = args.Flag("--verify");
    options.headless = args.Flag("--headless");
    options.png = args.Value("--png");
    const std::optional<long> run = args.Integer("--run", 1, RunRecord::maxRuns);
    std::optional<std::string> path = args.Positional();
    args.Finish();
    if (!path) throw UsageError{"replay needs the record's FILE"};
    if (options.png && options.verify)
        throw UsageError{
            "--verify stops at the first difference, --png draws a whole run; give one"};
    // A name needs at least one character before the suffix: "a.png" has five and passes, a bare
    // ".png" has four and is refused.
    if (options.png && (options.png->size() < 5 || !options.png->ends_with(".png")))
        throw UsageError{"--png takes the name of a .png file, not '" + *options.png + "'"};
    if (run && !options.png) throw UsageError{"--run picks the run --png draws"};
    if (run) options.run = *run;
    // Before the replay, which may be long.
    if (options.png) CheckOutput(*options.png);
    // The map is drawn from a headless replay: no window would show it.
    options.headless = options.headless || options.png;
    options.path = *path;
    return options;
}

// Returns 2 when the record cannot be used as asked, and 1 when the replay diverges under --verify
// or the picture cannot be made. In a window, a status other than 0 from the play itself is passed
// on before either of those is considered.
int Replay(Args& args) {
    const ReplayOptions options = ReadOptions(args);
    std::string error;
    std::optional<RunRecord> record = ReadRunRecord(options.path, error);
    std::optional<PlayerData> save;
    // The save is assigned inside the condition, so it stays empty when either the record or its
    // save fails, and the one test below covers both. The path is put before the message in the
    // second case alone.
    if (record && !(save = StartingSave(*record, error))) error = options.path + ": " + error;
    if (!save) {
        std::fprintf(stderr, "lanechase replay: %s\n", error.c_str());
        return 2;
    }
    // Tested before the range below, since run is 1 even when --run was not given, and an empty
    // record would then be blamed on an option the user never typed.
    if (options.png && record->runs.empty()) {
        std::fprintf(stderr, "lanechase replay: the record holds no run to draw\n");
        return 2;
    }
    if (options.png && static_cast<size_t>(options.run) > record->runs.size()) {
        std::fprintf(stderr, "lanechase replay: --run %ld: the record holds %zu run%s\n",
                     options.run, record->runs.size(), record->runs.size() == 1 ? "" : "s");
        return 2;
    }
    if (record->build == RunRecord::Build::Browser) {
        std::fprintf(stderr,
                     "lanechase replay: the record was played in the browser, whose maths library "
                     "rounds some sines and arcs differently: the replay may part from it\n");
    }
    // On a save of its own in memory: a replay never writes the player's files.
    GameSession session(record->seed, std::move(*save));
    std::optional<std::string> divergence;
    // Compared right after the session is built, before any frame runs and draws numbers. A
    // mismatch is held as a divergence rather than returned at once, so --verify reports it at the
    // end like any other.
    if (Random::Shared().State() != record->generator) {
        divergence = "the start: the generator is not seeded as the record's was";
    }
    // Takes the record's own checkpoint interval, so that its checkpoints fall on the same frames
    // as those they are compared with.
    Recorder again(session.game(), record->seed, RunRecord::Build::Desktop,
                   record->checkpointInterval);
    // The recorded visibility changes go through the second recorder on their way to the session,
    // just as play wires its own recorder.
    ReplayFeed feed(*record, session.game(), again.Hearing(session.VisibilityListener()));
    LevelWatch watch(session.game());
    ReplayCheck check;
    std::optional<RunTrace> trace;
    if (options.png) trace.emplace(session.scene(), options.run - 1, record->seed);
    // After each step: the line of a level that ended in it; whether to go on.
    auto afterStep = [&](long frame) {
        if (trace) trace->Observe();
        if (std::optional<LevelRecord> level = watch.Observe(frame)) {
            std::printf("%s\n", level->ToJson().c_str());
            std::fflush(stdout);
            // Fed the same fields as play feeds its recorder at a level's end, so the two records
            // can be compared run by run.
            again.RunEnded(static_cast<uint32_t>(frame), level->won, level->diamondsPaid,
                           level->score, level->obstaclesHit, level->diamondsPicked);
            if (trace) trace->RunEnded();
        }
        // Once a divergence is set no further comparison is made, so the one reported is the
        // first.
        if (options.verify && !divergence) divergence = check.Next(*record, again.Current());
        return !options.verify || !divergence;
    };

    if (options.headless) {
        HeadlessHost& host = session.BuildHeadless(record->canvasWidth, record->canvasHeight);
        host.SetInputSource([&](long frame) {
            // The frame's recorded duration is set before its events are fed, both ahead of the
            // step that uses them.
            host.SetFrameTime(feed.FrameTime(frame));
            feed.Events(frame);
        });
        // Under --verify a divergence found at the start means that no frame is run at all.
        while ((!options.verify || !divergence) && host.frame() < feed.frames()) {
            host.RunFrame();
            afterStep(host.frame() - 1);
        }
    } else {
        // In a window of the record's canvas, one recorded step a drawn frame; the window's own
        // hiding does not reach the game, which hears the record's.
        bool going = !divergence;
        // After a stop, the && keeps any later step from being observed, so no level line is
        // printed past it.
        again.afterStep = [&](long frame) { going = going && afterStep(frame); };
        WindowPlay play;
        play.options.width = record->canvasWidth;
        play.options.height = record->canvasHeight;
        play.options.clock = [&feed](long frame) { return feed.FrameTime(frame); };
        play.input = [&feed](long frame) { feed.Events(frame); };
        play.visibility = [](bool) {};
        // Asked with the frame just played: with 600 recorded frames, frame 599 gives 600 < 600
        // and the window stops.
        play.keepGoing = [&](long frame) { return going && frame + 1 < feed.frames(); };
        if (const int status = PlayInWindow(session, play)) return status;
        again.Current();
    }
    if (trace) {
        // The trace may never have seen its run begin, if the replay parted from the record
        // earlier; there is then no plan to draw.
        if (!trace->began()) {
            std::fprintf(stderr, "lanechase replay: run %ld of the record did not start again\n",
                         options.run);
            return 1;
        }
        std::string error;
        if (!CourseMap(trace->plan()).Draw(&trace->path()).WritePng(*options.png, error)) {
            std::fprintf(stderr, "lanechase replay: cannot write %s: %s\n", options.png->c_str(),
                         error.c_str());
            return 1;
        }
    }
    if (options.verify && divergence) {
        std::fprintf(stderr, "lanechase replay: the replay diverges at %s\n", divergence->c_str());
        return 1;
    }
    return 0;
}
}  // namespace

extern const Command ReplayCommand{
    "replay", "replay FILE [--verify] [--headless] [--png FILE.png [--run N]]",
    "plays a record of `play --record` again in a window, one recorded step a frame, or "
    "headless; one JSON line a level as play printed; --verify stops with status 1 at the first "
    "checkpoint that differs, naming its frame; --png replays headless and draws the course of "
    "the record's first run (or run N) as that run met it, with the runner's path, its hits and "
    "slow-downs and the diamonds it took",
    Replay};
