#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Command.h"
#include "KeptSettings.h"
#include "WindowPlay.h"
#include "autopilot/Autopilot.h"
#include "autopilot/LevelWatch.h"
#include "data/Profile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Storage.h"
#include "record/BestRuns.h"
#include "record/Ghost.h"
#include "record/Recorder.h"
#include "session/GameSession.h"

namespace {
// Without a number of levels the run goes on this long after the script's last touch.
constexpr long idleFrames = 600;
// A session's record grows to this (about 130 levels headless, which replay in some ten
// seconds) and then stops: it holds the session's beginning, and the game plays on.
constexpr size_t maxRecordBytes = 1 << 20;

// A game holds its data folder as long as it runs: two on one folder would each save over the
// other's progress. False, said on standard error, when another process holds it. A folder
// that cannot be locked is not saved to either (the first save that is skipped says why), and
// `held` is false.
bool HoldDataFolder(FolderLock& lock, Profile& profile, bool& held) {
    held = false;
    std::string error;
    std::optional<std::string> folder = Storage::DataFolder(error);
    if (folder) {
        switch (lock.Take(*folder, FolderLock::Mode::Exclusive, error)) {
            case FolderLock::Result::Held:
                held = true;
                // Those of writers killed before, of any of the folder's files.
                Storage::RemoveAbandonedTemporaries(*folder);
                return true;
            case FolderLock::Result::Busy:
                std::fprintf(stderr,
                             "lanechase play: the data folder %s is in use by another lanechase "
                             "(one game at a time; --data-dir DIR plays on another)\n",
                             folder->c_str());
                return false;
            case FolderLock::Result::Failed:
                break;
        }
    }
    profile.StopSaving(error);
    return true;
}

// Status 1 for a game that ends with progress its save lacks (the log has said why).
int Finished(const Profile& profile, int status) {
    return status == 0 && profile.LastSaveFailed() ? 1 : status;
}

int Play(Args& args) {
    const bool headless = args.Flag("--headless");
    const bool autopilot = args.Flag("--autopilot");
    const bool noSteering = args.Flag("--no-steering");
    std::optional<long> levels = args.Integer("--levels", 1, 1'000'000);
    std::optional<long> frames = args.Integer("--frames", 1, TouchScript::maxFrame);
    std::optional<uint32_t> seed = args.Seed();
    std::optional<std::string> scriptPath = args.Value("--script");
    std::optional<std::string> recordPath = args.Value("--record");
    std::optional<int> quality = args.Quality();
    const std::optional<int64_t> reactionMs = args.Integer("--reaction-ms", 0, 2000);
    const std::optional<int64_t> aimNoise = args.Integer("--aim-noise-px", 0, 1080);
    const std::optional<int64_t> fingerSpeed = args.Integer("--finger-speed", 0, 1'000'000);
    const std::optional<Assists> assists = args.Assist();
    const bool reducedMotion = args.Flag("--reduced-motion");
    args.Finish();
    if (autopilot && scriptPath) throw UsageError{"--autopilot and --script both touch the screen"};
    for (const auto& [name, given] : {std::pair{"--no-steering", noSteering},
                                      {"--reaction-ms", reactionMs.has_value()},
                                      {"--aim-noise-px", aimNoise.has_value()},
                                      {"--finger-speed", fingerSpeed.has_value()}}) {
        if (given && !autopilot)
            throw UsageError{std::string(name) + " is an option of --autopilot"};
    }
    if (scriptPath && !headless) throw UsageError{"--script plays with --headless only"};
    if (quality && headless) throw UsageError{"--quality draws in a window, not with --headless"};

    if (recordPath) CheckOutput(*recordPath);

    TouchScript script;
    if (scriptPath) {
        std::string error;
        std::optional<TouchScript> read = TouchScript::Read(*scriptPath, error);
        if (!read) throw UsageError{error};
        script = std::move(*read);
    }
    FolderLock lock;  // let go once the game is gone
    // A game in a window has a course of its own unless a seed is given; one headless repeats.
    const uint32_t courseSeed = seed ? *seed : headless ? 0 : ClockSeed();
    GameSession session(courseSeed);
    session.game().state.reducedMotion = reducedMotion;
    // Once the session has reset the save: a folder that cannot be locked stops its saving.
    bool held = false;
    if (!HoldDataFolder(lock, session.profile(), held)) return 1;
    // Stored only where the game holds the folder: it never writes a folder it does not hold.
    KeptSettings settings(session.game(), assists, held);
    Recorder recorder(session.game(), courseSeed);
    Ghost ghost(session.game());
    bool recordKept = true;
    bool bestKept = true;
    // Whether the record still grows: false without --record, and once it is full.
    bool recording = recordPath.has_value();
    // Written at every level's end and at the last, so a crash loses no more than a level.
    auto keepRecord = [&] {
        if (!recording) return;
        const std::vector<uint8_t> bytes = recorder.Current().Encode();
        std::string error;
        if (!Storage::ReplaceFile(*recordPath, bytes, error)) {
            if (recordKept)
                std::fprintf(stderr, "lanechase play: record not kept: %s\n", error.c_str());
            recordKept = false;
        } else if (bytes.size() >= maxRecordBytes) {
            std::fprintf(stderr,
                         "lanechase play: the record %s is full at %zu bytes, after %zu levels: "
                         "what is played from now on is not written down\n",
                         recordPath->c_str(), bytes.size(), recorder.Current().runs.size());
            recording = false;
        }
    };
    // Status 1 as well for a record asked for and not written, or a best run not kept.
    auto finish = [&](int status) {
        keepRecord();
        status = Finished(session.profile(), status);
        return status == 0 && (!recordKept || !bestKept) ? 1 : status;
    };
    std::unique_ptr<Autopilot> pilot;
    std::function<void(long)> input;
    if (autopilot) {
        // It sizes up the bodies from the templates the session has registered.
        const Hand hand{static_cast<float>(reactionMs.value_or(0)) / 1000,
                        static_cast<float>(aimNoise.value_or(0)),
                        static_cast<float>(fingerSpeed.value_or(0))};
        // The hand's misses are drawn from a generator of its own, seeded like the course.
        pilot = std::make_unique<Autopilot>(session.game(), !noSteering, hand, seed.value_or(0));
        input = [&pilot](long frame) { pilot->Act(frame); };
    }

    LevelWatch watch(session.game());
    long played = 0;
    // After each frame: the line of a level that has just ended; whether to play on.
    auto playOn = [&](long frame) {
        if (std::optional<LevelRecord> record = watch.Observe(frame)) {
            std::printf("%s\n", record->ToJson().c_str());
            std::fflush(stdout);
            ++played;
            recorder.RunEnded(static_cast<uint32_t>(frame), record->won, record->diamondsPaid,
                              record->score, record->obstaclesHit, record->diamondsPicked);
            keepRecord();
            std::string error;
            // Nothing is kept while the progress is not (a save this user may not read).
            if (held && !session.profile().LastSaveFailed() &&
                !BestRuns::Offer(recorder.Current(), error)) {
                std::fprintf(stderr, "lanechase play: best run not kept: %s\n", error.c_str());
                bestKept = false;
            }
            // A session that writes no record holds only the level in play.
            if (!recording) recorder.ForgetEndedRuns();
        }
        return !levels || played < *levels;
    };

    if (!headless) {
        // Levels end in a step, and a drawn frame may run several: each step is watched.
        bool going = true;
        recorder.afterStep = [&](long frame) {
            ghost.Follow();
            going = going && playOn(frame);
        };
        WindowPlay play;
        play.input = input;
        play.options.quality = quality;
        play.visibility = recorder.Hearing(session.VisibilityListener());
        play.keepGoing = [&](long frame) { return going && (!frames || frame + 1 < *frames); };
        return finish(PlayInWindow(session, play));
    }

    if (autopilot && !levels) levels = 1;
    const long lastTouch = script.events.empty() ? 0 : script.events.back().frame;
    const long frameLimit =
        frames.value_or(levels ? *levels * framesPerLevel : lastTouch + idleFrames);
    HeadlessHost& host = session.BuildHeadless();
    host.SetVisibilityListener(recorder.Hearing(session.VisibilityListener()));
    recorder.afterStep = [&ghost](long) { ghost.Follow(); };
    host.SetScript(std::move(script));
    if (input) host.SetInputSource(input);
    while (host.frame() < frameLimit) {
        host.RunFrame();
        if (!playOn(host.frame() - 1)) break;
    }
    if (levels && played < *levels) {
        std::fprintf(stderr, "lanechase play: %ld of %ld levels ended within %ld frames\n", played,
                     *levels, frameLimit);
        return finish(1);
    }
    return finish(0);
}
}  // namespace

extern const Command PlayCommand{
    "play",
    "play [--headless] [--autopilot [--no-steering] [--reaction-ms D] [--aim-noise-px S] "
    "[--finger-speed P] | --script FILE] [--levels N] [--frames N] [--seed S] [--quality N] "
    "[--record FILE] [--assist help,sensitivity=X] [--reduced-motion]",
    "play the game in a window, or headless at a fixed 1/60 s frame; the autopilot, with a "
    "person's hand if given one, or a touch script may play; one JSON line a level; --quality "
    "holds a rung of drawing quality, 0 to 5; --record writes the run's record to FILE; --assist "
    "plays with steering help or another steering sensitivity; --reduced-motion shows no flash at "
    "a hit",
    Play};
