// The headless game played by the autopilot and watched by the level watcher, as
// `lanechase play --headless --autopilot` plays it, for a number of frames or until the level
// ends. Natively it prints how many frames it played and how many times real time they ran
// (wall clock). Under callgrind the three parts are kept in functions of their own (StepGame,
// Pilot, Watch) inside MeasuredFrames, whose four quarters of the frames are its four
// instances, so that `bench/headless` can collect only the measured frames and split their
// instructions by part and by quarter.
//
//     headless_run [--frames N] [--seed S] [--level L] [--data-dir DIR]
//
// Without --frames it plays until the level ends. With --data-dir the game starts from a save
// written there at level L and saves there as the game does; without, the record stays in
// memory.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "autopilot/Autopilot.h"
#include "autopilot/LevelWatch.h"
#include "data/SaveSystem.h"
#include "platform/host/HeadlessHost.h"
#include "platform/storage/Storage.h"
#include "session/GameSession.h"

namespace {
constexpr float frameTime = 1.0f / 60.0f;

// Bounds a level that never ends.
constexpr long maxFrames = 10'000'000;

struct Options {
    std::optional<long> frames;
    long seed = 1;
    long level = 1;
    std::optional<std::string> dataDir;
};

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "headless_run: %s\nusage: headless_run [--frames N] [--seed S] "
                 "[--level L] [--data-dir DIR]\n",
                 problem.c_str());
    std::exit(2);
}

long Number(std::string_view name, const char* text, long min, long max) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < min || value > max) {
        Usage(std::string(name) + " takes a whole number from " + std::to_string(min) + " to " +
              std::to_string(max));
    }
    return value;
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) Usage("missing the value of " + std::string(name));
        const char* value = argv[++i];
        if (name == "--frames") {
            options.frames = Number(name, value, 4, maxFrames);
        } else if (name == "--seed") {
            options.seed = Number(name, value, 0, 4'294'967'295);
        } else if (name == "--level") {
            options.level = Number(name, value, 1, 1'000'000);
        } else if (name == "--data-dir") {
            options.dataDir = value;
        } else {
            Usage("unknown option " + std::string(name));
        }
    }
    return options;
}

// The save the game starts from, on disk: a new player's record at the level.
std::optional<PlayerData> StartRecord(const Options& options) {
    if (!options.dataDir) return GameSession::NewRecord(static_cast<int32_t>(options.level));
    Storage::SetDataFolder(*options.dataDir);
    std::string error;
    std::optional<std::string> path = SaveSystem::SavePath(error);
    if (!path ||
        !Storage::ReplaceFile(
            *path, SaveSystem::Encode(GameSession::NewRecord(static_cast<int32_t>(options.level))),
            error)) {
        std::fprintf(stderr, "headless_run: no save in %s: %s\n", options.dataDir->c_str(),
                     error.c_str());
        std::exit(1);
    }
    return std::nullopt;
}

struct Game {
    GameSession session;
    HeadlessHost& host;
    // Made after the content it sizes the bodies from.
    std::unique_ptr<Autopilot> pilot;
    LevelWatch watch{session.game()};
    long levels = 0;

    explicit Game(const Options& options)
        : session(static_cast<uint32_t>(options.seed), StartRecord(options)),
          host(session.BuildHeadless(1080, 1920, frameTime)) {
        pilot = std::make_unique<Autopilot>(session.game(), true, Hand{},
                                            static_cast<uint32_t>(options.seed));
        host.SetInputSource([this](long frame) { Pilot(frame); });
    }

    // Not inlined: callgrind splits the frames' instructions by these functions' names.
    [[gnu::noinline]] void Pilot(long frame) { pilot->Act(frame); }
    [[gnu::noinline]] void StepGame() { host.RunFrame(); }
    [[gnu::noinline]] void Watch(long frame) {
        if (watch.Observe(frame)) ++levels;
    }
    void Frame() {
        StepGame();
        Watch(host.frame() - 1);
    }
};

// One quarter of the frames; until the level ends when `frames` is 0. Each quarter is a
// function of its own in the profile: noipa keeps the compiler from folding the four into one.
template <int quarter>
[[gnu::noipa]] long MeasuredFrames(Game& game, long frames) {
    long played = 0;
    while (frames ? played < frames : game.levels == 0 && played < maxFrames) {
        game.Frame();
        ++played;
    }
    return played;
}
}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    Game game(options);
    // The start-up (content, scene build) runs in the first frame; it is not what is measured.
    game.Frame();
    const auto start = std::chrono::steady_clock::now();
    long played = 0;
    if (options.frames) {
        const long n = *options.frames;
        played += MeasuredFrames<1>(game, n / 4);
        played += MeasuredFrames<2>(game, n / 2 - n / 4);
        played += MeasuredFrames<3>(game, 3 * n / 4 - n / 2);
        played += MeasuredFrames<4>(game, n - 3 * n / 4);
    } else {
        played = MeasuredFrames<0>(game, 0);
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::printf("frames: %ld\nlevels ended: %ld\n", played, game.levels);
    std::printf("headless speed (wall clock, noisy): %.0f times real time (goal 200)\n",
                static_cast<double>(played) * frameTime / wall.count());
    return 0;
}
