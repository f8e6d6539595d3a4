// A session written down by the recorder plays again, in a fresh process, to the same runs and
// checkpoints; a touch changed in the record parts the replay from it at the first checkpoint
// after the change, and a record without a save is not replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "game/Visibility.h"
#include "platform/input/Input.h"
#include "record/Recorder.h"
#include "record/Replay.h"
#include "session/GameSession.h"

namespace {
constexpr uint32_t seed = 5;

// The autopilot playing `frames` frames of level 2 at a window's uneven frame times, the game
// hidden for a second on the way.
RunRecord Played(long frames) {
    GameSession session(seed, GameSession::NewRecord(2));
    Recorder recorder(session.game(), seed);
    Autopilot pilot(session.game());
    HeadlessHost& host = session.BuildHeadless(540, 960);
    const auto visibility = recorder.Hearing(session.VisibilityListener());
    host.SetVisibilityListener(visibility);
    host.SetInputSource([&](long frame) {
        if (frame == 900 || frame == 960) visibility(frame == 960);
        host.SetFrameTime(frame % 3 == 0 ? 1.0f / 30 : 1.0f / 60);
        pilot.Act(frame);
    });
    host.Run(frames);
    return recorder.Current();
}

struct Replayed {
    RunRecord record;
    std::optional<std::string> divergence;
};

Replayed Replay(const RunRecord& record) {
    std::string error;
    std::optional<PlayerData> save = StartingSave(record, error);
    EXPECT_TRUE(save) << error;
    GameSession session(record.seed, save.value_or(PlayerData()));
    Recorder again(session.game(), record.seed, RunRecord::Build::Desktop,
                   record.checkpointInterval);
    HeadlessHost& host = session.BuildHeadless(record.canvasWidth, record.canvasHeight);
    ReplayFeed feed(record, session.game(), again.Hearing(session.VisibilityListener()));
    host.SetInputSource([&](long frame) {
        host.SetFrameTime(feed.FrameTime(frame));
        feed.Events(frame);
    });
    ReplayCheck check;
    Replayed replayed;
    while (host.frame() < feed.frames() && !replayed.divergence) {
        host.RunFrame();
        replayed.divergence = check.Next(record, again.Current());
    }
    replayed.record = again.Current();
    return replayed;
}

TEST(Replay, PlaysTheRecordAgainToTheSameCheckpoints) {
    const RunRecord record = Played(1500);
    ASSERT_EQ(record.FrameCount(), 1500u);
    ASSERT_EQ(record.checkpoints.size(), 150u);
    ASSERT_EQ(record.runs.size(), 1u);
    EXPECT_EQ(record.runs[0].level, 2);
    // The runner has gone some way since.
    EXPECT_GT(record.checkpoints.back().z, 100);
    const Replayed replayed = Replay(record);
    EXPECT_EQ(replayed.divergence, std::nullopt);
    EXPECT_EQ(replayed.record, record);
}

TEST(Replay, AChangedTouchPartsAtTheFirstCheckpointAfterIt) {
    RunRecord record = Played(1500);
    // A slide of the finger well into the run, pushed a lane aside, early enough before the next
    // checkpoint for the runner to have moved by then.
    const uint32_t interval = record.checkpointInterval;
    auto move = std::find_if(record.events.begin(), record.events.end(), [&](const auto& e) {
        return e.kind == RunRecord::Event::Kind::Move && e.frame >= 1200 &&
               e.frame % interval < interval / 2;
    });
    ASSERT_NE(move, record.events.end());
    move->x += 60;
    const uint32_t firstAfter = (move->frame / interval + 1) * interval - 1;
    const Replayed replayed = Replay(record);
    ASSERT_TRUE(replayed.divergence);
    EXPECT_EQ(replayed.divergence->rfind(
                  "frame " + std::to_string(firstAfter) + ": the replay has the runner at (", 0),
              0u)
        << *replayed.divergence;
}

TEST(Replay, NeedsTheSaveItStartedFrom) {
    RunRecord record = Played(30);
    record.save.clear();
    std::string error;
    EXPECT_FALSE(StartingSave(record, error));
    EXPECT_EQ(error, "the record holds no save to start from (a ghost is followed, not replayed)");
    record.save = {1, 2, 3};
    EXPECT_FALSE(StartingSave(record, error));
    EXPECT_TRUE(error.starts_with("the record's save does not read: ")) << error;
}
}  // namespace

namespace {
TEST(ReplayCheck, ARunThatEndsOtherwiseThanRecordedIsNamedWithBothEnds) {
    RunRecord recorded;
    // Version 1 holds no score, hits or diamonds picked of a run; they are compared below.
    recorded.format = 1;
    recorded.frameTimes = {{2000, 1.0f / 60}};
    recorded.runs = {{.startFrame = 100, .level = 1, .character = "Slime1"}};
    RunRecord::Run& want = recorded.runs[0];
    want.ended = true;
    want.endFrame = 1500;
    want.won = true;
    want.payout = 40;
    struct Case {
        const char* name;
        void (*change)(RunRecord::Run& run);
        uint32_t steps;  // replayed so far
        std::optional<std::string> says;
    };
    const std::vector<Case> cases = {
        {"the same end", [](RunRecord::Run&) {}, 2000, std::nullopt},
        {"a score a version 1 record does not hold", [](RunRecord::Run& r) { r.score = 7; }, 2000,
         std::nullopt},
        {"another payout", [](RunRecord::Run& r) { r.payout = 999; }, 2000,
         "frame 1500: run 1 ends in the replay won at frame 1500, payout 999; in the record won "
         "at frame 1500, payout 40"},
        {"lost for won", [](RunRecord::Run& r) { r.won = false; }, 2000,
         "frame 1500: run 1 ends in the replay lost at frame 1500, payout 40; in the record won "
         "at frame 1500, payout 40"},
        {"a step later", [](RunRecord::Run& r) { r.endFrame = 1501; }, 2000,
         "frame 1500: run 1 ends in the replay won at frame 1501, payout 40; in the record won "
         "at frame 1500, payout 40"},
        {"not yet at the end",
         [](RunRecord::Run& r) {
             r = {r.startFrame, 0, 1, "Slime1"};
         },
         1500, std::nullopt},
        {"past the end without one",
         [](RunRecord::Run& r) {
             r = {r.startFrame, 0, 1, "Slime1"};
         },
         1501,
         "frame 1500: run 1 ends in the record (won at frame 1500, payout 40), not in the replay"},
    };
    for (const Case& c : cases) {
        RunRecord replayed = recorded;
        replayed.frameTimes = {{c.steps, 1.0f / 60}};
        c.change(replayed.runs[0]);
        ReplayCheck check;
        EXPECT_EQ(check.Next(recorded, replayed), c.says) << c.name;
    }
    // Version 2: the score, hits and diamonds picked as well.
    RunRecord results = recorded;
    results.format = 2;
    results.runs[0].score = 61;
    results.runs[0].diamondsPicked = 45;
    const std::string record =
        "; in the record won at frame 1500, payout 40, score 61, hits 0, "
        "diamonds picked 45";
    const std::vector<Case> more = {
        {"the same results", [](RunRecord::Run&) {}, 2000, std::nullopt},
        {"another score", [](RunRecord::Run& r) { r.score = 62; }, 2000,
         "frame 1500: run 1 ends in the replay won at frame 1500, payout 40, score 62, hits 0, "
         "diamonds picked 45" +
             record},
        {"a hit more", [](RunRecord::Run& r) { r.hits = 1; }, 2000,
         "frame 1500: run 1 ends in the replay won at frame 1500, payout 40, score 61, hits 1, "
         "diamonds picked 45" +
             record},
        {"a diamond fewer", [](RunRecord::Run& r) { r.diamondsPicked = 44; }, 2000,
         "frame 1500: run 1 ends in the replay won at frame 1500, payout 40, score 61, hits 0, "
         "diamonds picked 44" +
             record},
    };
    for (const Case& c : more) {
        RunRecord replayed = results;
        c.change(replayed.runs[0]);
        ReplayCheck check;
        EXPECT_EQ(check.Next(results, replayed), c.says) << c.name;
    }
    // A run the replay ends and the record does not.
    RunRecord open = recorded;
    open.runs[0] = {100, 0, 1, "Slime1"};
    ReplayCheck check;
    EXPECT_EQ(check.Next(open, recorded),
              "frame 1500: run 1 ends in the replay (won at frame 1500, payout 40), not in the "
              "record");
}
}  // namespace

namespace {
// The autopilot's session, asked for its record after each of a touch, a hide, a show and a
// lift heard between two steps; the record at the end.
RunRecord AskedForBetweenSteps() {
    GameSession session(seed, GameSession::NewRecord(2));
    Recorder recorder(session.game(), seed);
    Autopilot pilot(session.game());
    HeadlessHost& host = session.BuildHeadless(540, 960);
    const auto visibility = recorder.Hearing(session.VisibilityListener());
    host.SetVisibilityListener(visibility);
    host.SetInputSource([&](long frame) { pilot.Act(frame); });
    host.Run(600);
    struct Case {
        const char* name;
        void (*heard)(const std::function<void(bool)>& visibility);
    };
    const std::vector<Case> cases = {
        {"a touch",
         [](const auto&) {
             Input::Down(3, {270, 480});
         }},
        {"a hide", [](const auto& hear) { hear(false); }},
        {"a show", [](const auto& hear) { hear(true); }},
        {"a lift", [](const auto&) { Input::Up(3); }},
    };
    for (const Case& c : cases) {
        c.heard(visibility);
        std::string error;
        const std::optional<RunRecord> taken =
            RunRecord::Decode(recorder.Current().Encode(), error);
        EXPECT_TRUE(taken) << c.name << ": " << error;
        EXPECT_EQ(taken ? taken->FrameCount() : 0, static_cast<uint64_t>(host.frame())) << c.name;
        host.Run(20);
    }
    return recorder.Current();
}

TEST(Replay, ARecordAskedForBetweenAnEventAndTheNextStepReplays) {
    std::string error;
    const std::optional<RunRecord> whole =
        RunRecord::Decode(AskedForBetweenSteps().Encode(), error);
    ASSERT_TRUE(whole) << error;
    // Each event is in the record of the step it reached the game before.
    EXPECT_EQ(std::count_if(whole->events.begin(), whole->events.end(),
                            [](const RunRecord::Event& e) { return e.finger == 3; }),
              2);
    const Replayed replayed = Replay(*whole);
    EXPECT_EQ(replayed.divergence, std::nullopt);
}
}  // namespace
