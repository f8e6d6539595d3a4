// A session written down by the recorder plays again, in a fresh process, to the same runs and
// checkpoints; a touch changed in the record parts the replay from it at the first checkpoint
// after the change, and a record without a save is not replayed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "autopilot/Autopilot.h"
#include "game/Visibility.h"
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
    ReplayFeed feed(record, again.Hearing(session.VisibilityListener()));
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
    // A slide of the finger well into the run, pushed a lane aside.
    auto move = std::find_if(record.events.begin(), record.events.end(), [](const auto& e) {
        return e.kind == RunRecord::Event::Kind::Move && e.frame >= 1200;
    });
    ASSERT_NE(move, record.events.end());
    move->x += 60;
    const uint32_t interval = record.checkpointInterval;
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
