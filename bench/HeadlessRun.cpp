// The headless game played by the autopilot and watched by the level watcher, as
// `lanechase play --headless --autopilot` plays it, for a number of frames. Natively it prints
// how many times real time the frames ran (wall clock). Under callgrind the three parts are
// kept in functions of their own (StepGame, Pilot, Watch) inside MeasuredFrames, so that
// `bench/headless` can collect only the measured frames and split their instructions.
//
//     headless_run [--frames N] [--seed S] [--level L]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "autopilot/Autopilot.h"
#include "autopilot/LevelWatch.h"
#include "platform/host/HeadlessHost.h"
#include "session/GameSession.h"

namespace {
constexpr float frameTime = 1.0f / 60.0f;

struct Options {
    long frames = 3600;
    long seed = 1;
    long level = 1;
};

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "headless_run: %s\nusage: headless_run [--frames N] [--seed S] "
                 "[--level L]\n",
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
            options.frames = Number(name, value, 1, 10'000'000);
        } else if (name == "--seed") {
            options.seed = Number(name, value, 0, 4'294'967'295);
        } else if (name == "--level") {
            options.level = Number(name, value, 1, 1'000'000);
        } else {
            Usage("unknown option " + std::string(name));
        }
    }
    return options;
}

struct Game {
    GameSession session;
    HeadlessHost& host;
    // Made after the content it sizes the bodies from.
    std::unique_ptr<Autopilot> pilot;
    LevelWatch watch{session.game()};
    long levels = 0;

    explicit Game(const Options& options)
        : session(static_cast<uint32_t>(options.seed),
                  GameSession::NewRecord(static_cast<int32_t>(options.level))),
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

[[gnu::noinline]] void MeasuredFrames(Game& game, long frames) {
    for (long i = 0; i < frames; ++i) game.Frame();
}
}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    Game game(options);
    // The start-up (content, scene build) runs in the first frame; it is not what is measured.
    game.Frame();
    const auto start = std::chrono::steady_clock::now();
    MeasuredFrames(game, options.frames);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::printf("frames: %ld\nlevels ended: %ld\n", options.frames, game.levels);
    std::printf("headless speed (wall clock, noisy): %.0f times real time (goal 200)\n",
                static_cast<double>(options.frames) * frameTime / wall.count());
    return 0;
}
