#include <cstdio>
#include <optional>
#include <string>

#include "Command.h"
#include "autopilot/LevelWatch.h"
#include "game/Visibility.h"
#include "platform/core/Random.h"
#include "record/Recorder.h"
#include "record/Replay.h"
#include "session/GameSession.h"

namespace {
struct ReplayOptions {
    std::string path;
    bool verify = false;
};

ReplayOptions ReadOptions(Args& args) {
    ReplayOptions options;
    options.verify = args.Flag("--verify");
    // Only headless for now: the flag says so where a window could be asked for later.
    args.Flag("--headless");
    std::optional<std::string> path = args.Positional();
    args.Finish();
    if (!path) throw UsageError{"replay needs the record's FILE"};
    options.path = *path;
    return options;
}

void Diverged(const std::string& where) {
    std::fprintf(stderr, "lanechase replay: the replay diverges at %s\n", where.c_str());
}

int Replay(Args& args) {
    const ReplayOptions options = ReadOptions(args);
    std::string error;
    std::optional<RunRecord> record = ReadRunRecord(options.path, error);
    std::optional<PlayerData> save;
    if (record) save = StartingSave(*record, error);
    if (!save) {
        std::fprintf(stderr, "lanechase replay: %s\n", error.c_str());
        return 2;
    }
    if (record->build == RunRecord::Build::Browser) {
        std::fprintf(stderr,
                     "lanechase replay: the record was played in the browser, whose maths library "
                     "rounds some sines and arcs differently: the replay may part from it\n");
    }
    // On a save of its own in memory: a replay never writes the player's files.
    GameSession session(record->seed, std::move(*save));
    if (options.verify && Random::Shared().State() != record->generator) {
        Diverged("the start: the generator is not seeded as the record's was");
        return 1;
    }
    Recorder again(record->seed, RunRecord::Build::Desktop, record->checkpointInterval);
    HeadlessHost& host = session.BuildHeadless(record->canvasWidth, record->canvasHeight);
    ReplayFeed feed(*record, host, again.Hearing(Visibility::OnVisibilityChanged));
    LevelWatch watch;
    ReplayCheck check;
    while (host.frame() < feed.frames()) {
        host.RunFrame();
        const long frame = host.frame() - 1;
        if (std::optional<LevelRecord> level = watch.Observe(frame)) {
            std::printf("%s\n", level->ToJson().c_str());
            std::fflush(stdout);
            again.RunEnded(static_cast<uint32_t>(frame), level->won, level->diamondsPaid);
        }
        if (!options.verify) continue;
        if (std::optional<std::string> where = check.Next(*record, again.Current())) {
            Diverged(*where);
            return 1;
        }
    }
    return 0;
}
}  // namespace

extern const Command ReplayCommand{
    "replay", "replay FILE [--verify] [--headless]",
    "plays a record of `play --record` again headless, one JSON line a level as play printed; "
    "--verify stops with status 1 at the first checkpoint that differs, naming its frame",
    Replay};
