// The autopilot on the real game: what it sees of the course, that it wins level after level
// from a fresh save, that it loses once it stops steering, and what it writes down per level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Scenario.h"
#include "autopilot/Autopilot.h"
#include "autopilot/CourseView.h"
#include "autopilot/LevelWatch.h"
#include "course/Course.h"
#include "course/Segment.h"
#include "data/Data.h"
#include "objects/Diamond.h"
#include "platform/core/GameObject.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "runners/TransformTrigger.h"

namespace {
constexpr long framesPerLevel = 9000;

class AutopilotTest : public Scenario {
  protected:
    // Plays until `levels` levels have ended, the autopilot touching the screen.
    std::vector<LevelRecord> Play(int levels, bool steering) {
        Autopilot pilot(*game, steering);
        host->SetInputSource([&pilot](long frame) { pilot.Act(frame); });
        LevelWatch watch(*game);
        std::vector<LevelRecord> records;
        RunUntil(
            [&] {
                if (std::optional<LevelRecord> r = watch.Observe(host->frame() - 1)) {
                    records.push_back(*r);
                }
                return static_cast<int>(records.size()) == levels;
            },
            levels * framesPerLevel);
        host->SetInputSource(nullptr);
        return records;
    }
};

TEST_F(AutopilotTest, SeesTheGateOffersOnTheirHalvesAndTheDiamondsAhead) {
    Start(3, 2);
    Script("at 30 down 540 700\nat 31 up\n");
    ASSERT_TRUE(RunUntil([this] { return run->started; }, 60));
    // The run has built the first course segment, whose gate shows its two figures.
    const TransformTrigger& trigger =
        *course->segments[0]->gameObject().GetComponentInChildren<TransformTrigger>();
    CourseView view;
    view.Look(*run->gameObjects, 0, 130, 0);
    ASSERT_EQ(view.gates.size(), 1u) << "the next gate is not up before its segment is built";
    EXPECT_EQ(view.gates[0].offers[0], trigger.transformIds[0]) << "taken at x below 0";
    EXPECT_EQ(view.gates[0].offers[1], trigger.transformIds[1]) << "taken at x of 0 or more";
    size_t diamonds = 0;
    for (const Transform* child : run->gameObjects->transform().children()) {
        if (child->gameObject().GetComponent<Diamond>() && child->position().z <= 130) ++diamonds;
    }
    EXPECT_GT(diamonds, 0u);
    EXPECT_EQ(view.pickups.size(), diamonds);
    EXPECT_FALSE(view.pieces.empty());
}

TEST_F(AutopilotTest, LearnsHowPiecesMoveAndWhereACannonShoots) {
    Start(2, 2);
    host->Run(5);
    // A cannon at the left edge, level 1, aimed across the road; a block on the road beside it.
    GameObject& cannon = Place("Obstacles/Cannon", Vector3(-5.5f, 1, 10));
    cannon.transform().SetRotation(Math::Euler(0, 90, 0));
    GameObject& block = Place("Obstacles/Wall", Vector3(0.5f, 0, 12));
    auto blockSeen = [](const CourseView& view) {
        for (const CourseView::Piece& p : view.pieces) {
            if (p.bounds.min.z >= 11 && p.bounds.max.y <= 1.01f) return p;
        }
        ADD_FAILURE() << "the block is not seen";
        return CourseView::Piece{};
    };
    CourseView view;
    view.Look(*run->gameObjects, 5, 15, 0);
    bool line = false;
    for (const CourseView::Piece& p : view.pieces) {
        line = line || (p.bounds.min.x <= -5.9f && p.bounds.max.x >= 5.9f &&
                        p.bounds.min.y >= 0.99f && p.bounds.max.y <= 2.01f);
    }
    EXPECT_TRUE(line) << "the cannon's shots cross the whole road at its height";
    const CourseView::Piece standing = blockSeen(view);
    EXPECT_EQ(standing.velocity, Vector3(0));

    // A sixtieth of a second later the block has moved 0.2 to the right, then back again.
    block.transform().SetPosition(Vector3(0.7f, 0, 12));
    view.Look(*run->gameObjects, 5, 15, 1.0f / 60);
    const CourseView::Piece sliding = blockSeen(view);
    EXPECT_NEAR(sliding.velocity.x, 12, 1e-3f);
    EXPECT_FALSE(sliding.turnsBack);
    block.transform().SetPosition(Vector3(0.5f, 0, 12));
    view.Look(*run->gameObjects, 5, 15, 1.0f / 60);
    const CourseView::Piece back = blockSeen(view);
    EXPECT_TRUE(back.turnsBack);
    EXPECT_FLOAT_EQ(back.range.min.x, standing.bounds.min.x);
    EXPECT_FLOAT_EQ(back.range.max.x, standing.bounds.max.x + 0.2f) << "everywhere it has been";
}

class FreshSaveTest : public AutopilotTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(FreshSaveTest, WinsAtLeastNineOfTenLevelsInARow) {
    Start(1, GetParam());
    const std::vector<LevelRecord> records = Play(10, true);
    ASSERT_EQ(records.size(), 10u);
    int wins = 0;
    int32_t level = 1;
    for (const LevelRecord& r : records) {
        EXPECT_EQ(r.level, level) << "each level starts from the last one's screen";
        if (r.won) {
            ++wins;
            ++level;
            ASSERT_TRUE(r.winFactor);
            EXPECT_EQ(r.diamondsPaid, std::lrint(r.score * *r.winFactor / 10.0));
        } else {
            EXPECT_FALSE(r.winFactor);
            EXPECT_EQ(r.diamondsPaid, r.score);
        }
        ASSERT_FALSE(r.shapes.empty());
        for (const std::string& shape : r.shapes) {
            EXPECT_NE(std::find(Data::TransformNames.begin(), Data::TransformNames.end(), shape),
                      Data::TransformNames.end());
        }
        // Common diamonds are worth 1 and special ones more.
        EXPECT_LE(r.diamondsPicked, r.score);
        EXPECT_GT(r.diamondsPicked, 0);
    }
    EXPECT_GE(wins, 9) << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreshSaveTest, ::testing::Values(1u, 2u, 3u));

// A slow machine's frames: no gate or flip trigger may be passed unseen between two steps.
class LongFrameTest : public AutopilotTest, public ::testing::WithParamInterface<float> {};

TEST_P(LongFrameTest, EveryGateTheRunnerPassesIsSeen) {
    frameTime = GetParam();
    for (uint32_t seed : {1u, 2u, 3u}) {
        Start(2, seed);
        const std::vector<LevelRecord> records = Play(1, true);
        ASSERT_EQ(records.size(), 1u) << "seed " << seed;
        const float reached = player->transform().position().z;
        size_t passed = 0;
        for (const Ref<Segment>& segment : course->segments) {
            const TransformTrigger* gate = segment->GetTransformTrigger();
            if (gate && gate->transform().position().z + 1 < reached) ++passed;
        }
        // One shape for the start and one for each gate behind the runner.
        EXPECT_EQ(records[0].shapes.size(), passed + 1) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, LongFrameTest, ::testing::Values(0.1f, 0.2f, 1.0f / 3.0f));

class NoSteeringTest : public AutopilotTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(NoSteeringTest, LosesOnceItStopsSteering) {
    Start(2, GetParam());
    const std::vector<LevelRecord> records = Play(1, false);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].won);
    EXPECT_GE(records[0].obstaclesHit, 2) << "slowed down until the chaser caught up";
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoSteeringTest, ::testing::Values(1u, 2u, 3u));
}  // namespace
