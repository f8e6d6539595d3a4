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
#include "course/Segment.h"
#include "data/Data.h"
#include "game/GameplayManager.h"
#include "objects/Diamond.h"
#include "platform/core/GameObject.h"
#include "runners/TransformTrigger.h"

namespace {
constexpr long framesPerLevel = 9000;

class AutopilotTest : public Scenario {
  protected:
    // Plays until `levels` levels have ended, the autopilot touching the screen.
    std::vector<LevelRecord> Play(int levels, bool steering) {
        Autopilot pilot(steering);
        host->SetInputSource([&pilot](long frame) { pilot.Act(frame); });
        LevelWatch watch;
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
    ASSERT_TRUE(RunUntil([this] { return manager().started; }, 60));
    // The run has built the first course segment, whose gate shows its two figures.
    const TransformTrigger& trigger =
        *manager().segments[0]->gameObject().GetComponentInChildren<TransformTrigger>();
    CourseView view;
    view.Look(*manager().gameObjects, 0, 130);
    ASSERT_EQ(view.gates.size(), 1u) << "the next gate is not up before its segment is built";
    EXPECT_EQ(view.gates[0].offers[0], trigger.transformIds[0]) << "taken at x below 0";
    EXPECT_EQ(view.gates[0].offers[1], trigger.transformIds[1]) << "taken at x of 0 or more";
    size_t diamonds = 0;
    for (const Transform* child : manager().gameObjects->transform().children()) {
        if (child->gameObject().GetComponent<Diamond>() && child->position().z <= 130) ++diamonds;
    }
    EXPECT_GT(diamonds, 0u);
    EXPECT_EQ(view.pickups.size(), diamonds);
    EXPECT_FALSE(view.pieces.empty());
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
