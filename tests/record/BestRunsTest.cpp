// The best run of each level: only a better payout replaces it, it is cut to its own frames and
// clock, a damaged one is set aside and counts as none, and its ghost goes where it went without
// changing the run played beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "autopilot/LevelWatch.h"
#include "game/Visibility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/Storage.h"
#include "record/BestRuns.h"
#include "record/Ghost.h"
#include "record/Recorder.h"
#include "session/GameSession.h"
#include "support/TemporaryDataFolder.h"

namespace {
// A session of 30 steps whose one run, of `level`, went from step 10 to 25 and paid `payout`.
RunRecord Session(int32_t level, int64_t payout, bool won = true) {
    RunRecord session;
    session.canvasWidth = 540;
    session.canvasHeight = 960;
    for (int i = 0; i < 30; ++i) session.AddFrame(i < 20 ? 1.0f / 60 : 1.0f / 30);
    session.runs.push_back({.startFrame = 10,
                            .startTime = 0.2f,
                            .level = level,
                            .character = "Slime1",
                            .ended = true,
                            .endFrame = 25,
                            .won = won,
                            .payout = payout});
    for (uint32_t frame = 9; frame < 30; frame += 10) {
        session.checkpoints.push_back({.frame = frame,
                                       .z = static_cast<float>(frame),
                                       .time = static_cast<float>(frame) / 50});
    }
    return session;
}

std::filesystem::path FileOf(const TestSupport::TemporaryDataFolder& folder, int32_t level) {
    return std::filesystem::path(folder.path()) / ("BestRun." + std::to_string(level) + ".run");
}

TEST(BestRuns, OnlyABetterPayoutReplacesTheBestRun) {
    TestSupport::TemporaryDataFolder folder;
    std::string error;
    ASSERT_TRUE(BestRuns::Offer(Session(3, 100, false), error)) << error;
    EXPECT_FALSE(BestRuns::Load(3)) << "a lost run is no best run";
    for (const auto& [payout, kept] : {std::pair{100, 100}, {50, 100}, {100, 100}, {200, 200}}) {
        ASSERT_TRUE(BestRuns::Offer(Session(3, payout), error)) << error;
        std::optional<RunRecord> best = BestRuns::Load(3);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->runs.front().payout, kept) << "after one paying " << payout;
    }
    EXPECT_FALSE(BestRuns::Load(4));
}

TEST(BestRuns, ARunIsCutToItsOwnStepsAndClock) {
    const RunRecord best = BestRuns::Cut(Session(2, 10), Session(2, 10).runs.front());
    EXPECT_EQ(best.FrameCount(), 16u);
    ASSERT_EQ(best.frameTimes.size(), 2u);
    EXPECT_EQ(best.frameTimes[0].count, 10u);
    EXPECT_EQ(best.frameTimes[1].frameTime, 1.0f / 30);
    ASSERT_EQ(best.runs.size(), 1u);
    EXPECT_EQ(best.runs[0].startFrame, 0u);
    EXPECT_EQ(best.runs[0].endFrame, 15u);
    EXPECT_EQ(best.runs[0].startTime, 0);
    // Of the checkpoints at steps 9, 19 and 29, the one within the run.
    ASSERT_EQ(best.checkpoints.size(), 1u);
    EXPECT_EQ(best.checkpoints[0].frame, 9u);
    EXPECT_FLOAT_EQ(best.checkpoints[0].time, 19.0f / 50 - 0.2f);
    EXPECT_TRUE(best.events.empty());
    EXPECT_TRUE(best.save.empty());
}

struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
};

void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

class DamagedBestRun : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedBestRun, IsSetAsideAndCountsAsNone) {
    TestSupport::TemporaryDataFolder folder;
    const std::filesystem::path file = FileOf(folder, 5);
    GetParam().spoil(file);
    EXPECT_FALSE(BestRuns::Load(5));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged.1"));
    // And the next best run is kept where it was.
    std::string error;
    ASSERT_TRUE(BestRuns::Offer(Session(5, 1), error)) << error;
    EXPECT_TRUE(BestRuns::Load(5));
}

void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedBestRun,
    ::testing::Values(
        Damage{"NoRecord", [](const auto& f) { std::ofstream(f) << "not a run\n"; }},
        Damage{"CutShort",
               [](const auto& f) {
                   std::vector<uint8_t> bytes =
                       BestRuns::Cut(Session(5, 1), Session(5, 1).runs[0]).Encode();
                   bytes.resize(bytes.size() / 2);
                   Write(f, bytes);
               }},
        Damage{"AnotherLevel",
               [](const auto& f) {
                   Write(f, BestRuns::Cut(Session(6, 1), Session(6, 1).runs[0]).Encode());
               }},
        Damage{"AWholeSession", [](const auto& f) { Write(f, Session(5, 1).Encode()); }},
        Damage{"Lost",
               [](const auto& f) {
                   Write(
                       f,
                       BestRuns::Cut(Session(5, 1, false), Session(5, 1, false).runs[0]).Encode());
               }},
        Damage{"OverItsSize",
               [](const auto& f) { Write(f, std::vector<uint8_t>(BestRuns::maxBytes + 1)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ghost, GoesBetweenTheCheckpointsByTheRunsClock) {
    RunRecord best;
    best.checkpoints = {{.frame = 9, .x = 1, .z = 10, .time = 1},
                        {.frame = 19, .x = 3, .y = 2, .z = 20, .time = 2}};
    for (const auto& [time, x, y, z] : {std::tuple{0.0f, 1.0f, 0.0f, 10.0f},
                                        {1.0f, 1.0f, 0.0f, 10.0f},
                                        {1.25f, 1.5f, 0.5f, 12.5f},
                                        {2.0f, 3.0f, 2.0f, 20.0f},
                                        {9.0f, 3.0f, 2.0f, 20.0f}}) {
        EXPECT_EQ(Ghost::PlaceAt(best, time), Vector3(x, y, z)) << "at " << time << " s";
    }
}

// The autopilot playing level 2 for `frames` frames, a ghost following if `withGhost`; the
// record of it, and where the ghost stood at the end.
struct Played {
    RunRecord record;
    std::optional<Vector3> ghostAt;
};

Played Play(long frames, bool withGhost) {
    GameSession session(5, GameSession::NewRecord(2));
    Recorder recorder(session.game(), 5);
    Ghost ghost(session.game());
    if (withGhost) recorder.afterStep = [&ghost](long) { ghost.Follow(); };
    Autopilot pilot(session.game());
    HeadlessHost& host = session.BuildHeadless(540, 960);
    host.SetVisibilityListener(recorder.Hearing(session.VisibilityListener()));
    host.SetInputSource([&](long frame) { pilot.Act(frame); });
    host.Run(frames);
    Played played{recorder.Current(), std::nullopt};
    if (const GameObject* figure = session.scene().Find("Ghost")) {
        played.ghostAt = figure->transform().position();
    }
    return played;
}

TEST(Ghost, FollowsTheBestRunAndLeavesTheRunAsItWas) {
    TestSupport::TemporaryDataFolder folder;
    const Played without = Play(900, false);
    ASSERT_EQ(without.record.runs.size(), 1u);
    // The same run, as if it had been won at its last step: the best run of level 2.
    RunRecord won = without.record;
    won.runs[0].ended = won.runs[0].won = true;
    won.runs[0].endFrame = static_cast<uint32_t>(won.FrameCount() - 1);
    won.runs[0].payout = 1;
    std::string error;
    ASSERT_TRUE(BestRuns::Offer(won, error)) << error;

    const Played with = Play(900, true);
    EXPECT_EQ(with.record, without.record);
    ASSERT_TRUE(with.ghostAt);
    // It follows the run it was cut from, the very one played again: where the runner was.
    const RunRecord::Checkpoint& last = without.record.checkpoints.back();
    EXPECT_NEAR(with.ghostAt->z, last.z, 0.5f);
    EXPECT_NEAR(with.ghostAt->x, last.x, 0.5f);
}
}  // namespace

namespace {
// The autopilot's first three levels of seed 4, recorded; after each level's end, the best run
// cut from the record as it stands, and then, if `forget`, the record lets the ended runs go.
struct Levels {
    std::vector<std::vector<uint8_t>> cuts;
    // What the record holds after each level, once it has let go or not.
    std::vector<size_t> checkpoints;
    std::vector<size_t> runs;
};

Levels PlayThree(bool forget) {
    GameSession session(4, GameSession::NewRecord(1));
    Recorder recorder(session.game(), 4);
    Autopilot pilot(session.game());
    LevelWatch watch(session.game());
    HeadlessHost& host = session.BuildHeadless(540, 960);
    host.SetInputSource([&](long frame) { pilot.Act(frame); });
    Levels levels;
    // Ten minutes of frames a level at most.
    while (levels.cuts.size() < 3 && host.frame() < 3 * 36'000) {
        host.RunFrame();
        const long frame = host.frame() - 1;
        if (std::optional<LevelRecord> level = watch.Observe(frame)) {
            recorder.RunEnded(static_cast<uint32_t>(frame), level->won, level->diamondsPaid,
                              level->score, level->obstaclesHit, level->diamondsPicked);
            const RunRecord& record = recorder.Current();
            levels.cuts.push_back(BestRuns::Cut(record, record.runs.back()).Encode());
            if (forget) recorder.ForgetEndedRuns();
            levels.checkpoints.push_back(recorder.Current().checkpoints.size());
            levels.runs.push_back(recorder.Current().runs.size());
        }
    }
    return levels;
}

TEST(BestRuns, ASessionThatLetsEndedRunsGoCutsTheSameBestRunsAndStaysSmall) {
    const Levels whole = PlayThree(false);
    const Levels forgetting = PlayThree(true);
    ASSERT_EQ(whole.cuts.size(), 3u);
    EXPECT_EQ(forgetting.cuts, whole.cuts);
    EXPECT_EQ(forgetting.checkpoints, (std::vector<size_t>{0, 0, 0}));
    EXPECT_EQ(forgetting.runs, (std::vector<size_t>{0, 0, 0}));
    // The whole session's grow with every level.
    EXPECT_LT(whole.checkpoints[0], whole.checkpoints[2]);
    EXPECT_EQ(whole.runs, (std::vector<size_t>{1, 2, 3}));
}
}  // namespace
