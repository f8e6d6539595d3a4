/*
 * Plays the meetings of the enemy and the runner: the chase, the catch that loses the level, the
 * strike at the turn-around, the enemy's flight and the final catch that wins. The fixture puts
 * both on empty ground far beyond the course and sets the run's flags by hand, so each stage can
 * be entered directly. A single short step of the enemy or the player then triggers the meeting,
 * and whole frames are run to follow what comes after it in time. Tables of cases cover the single
 * steps, where exact distances matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerTest.h"
#include "motion/Move.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "run/RunState.h"

namespace {

// Beyond the end road, clear of every course piece.
constexpr float farZ = 3000;

class EncounterTest : public RunnerTest {
  protected:
    // Level 5 is built into later expectations: a loss leaves the record at 5, a win takes it to
    // 6, and the payout of the win is worked out from it.
    void SetUp() override {
        RunnerTest::SetUp();
        StartLevel(5);
        Run(1);
    }

    // The turn-around: the runner stopped and waiting, the enemy arriving 3 units behind it.
    void ArriveAtTheTurnAround(float z) {
        // Sets the state by hand instead of playing up to it. The enemy stands 0.5 to the side, so
        // that the direction it turns in when struck can be checked, and its one target lies 500
        // ahead, over half a minute away at 15 a second, so it does not run out of way during a
        // test.
        run->flipping = true;
        run->controllable = false;
        player->running = false;
        Place(root(), Vector3(0, 0, z));
        Place(enemy->transform(), Vector3(0.5f, 0, z - 3));
        enemy->targetPositions = {Vector2(0, z + 500)};
    }

    // Runs frames until `done` holds, at most `limit` of them; the count, or -1.
    template <class F>
    int FramesUntil(F done, int limit) {
        // The frame is run before the question is asked, so the smallest answer is 1, even if
        // `done` held at the start. Callers check for a count above 0 or within a range, which a
        // -1 fails.
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (done()) return n;
        }
        return -1;
    }
};

// Places are relative to a point at farZ on the middle of the road; `expected` is where the enemy
// is after one step of `dt`.
struct ChaseCase {
    const char* name;
    Vector3 enemy;
    Vector3 runner;
    float dt;
    Vector3 expected;
};

class ChaseTest : public EncounterTest, public ::testing::WithParamInterface<ChaseCase> {};

}  // namespace

// Takes one step of the enemy and compares the distances it covered, forward and sideways.
TEST_P(ChaseTest, EnemyChasesAtItsPaceAndSteersTowardTheRunner) {
    const ChaseCase& c = GetParam();
    const Vector3 base(0, 0, farZ);
    Place(enemy->transform(), base + c.enemy);
    Place(root(), base + c.runner);
    enemy->transform().SetRotation(Quaternion(1, 0, 0, 0));
    StepEnemy(c.dt);
    const Vector3 at = enemy->transform().position() - base;
    // Where the enemy should end on the runner's own x, it has to do so exactly, without drift or
    // overshoot. This also holds the straight cases to an x of 0.
    if (c.expected.x == c.runner.x) {
        EXPECT_EQ(at.x, c.expected.x);
    } else {
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
    }
    // Near z = 3000 a float moves in steps of about 0.00024, so z is given a wider margin than x,
    // which stays near 0.
    EXPECT_NEAR(at.z, c.expected.z, 1e-3f);
    EXPECT_EQ(at.y, 0);
}

// Forward the enemy makes 15 a second at 8.5 behind and 30 at 9. Sideways it makes 15 a second for
// each unit of distance, at most 5: 0.2 aside gives 3 a second, 0.03 in a step of 0.01, while 2
// aside gives the capped 0.05. In the last case 0.1 aside gives 1.5 a second, which over 0.1 s
// would be 0.15, so the step is cut to the 0.1 that was left.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChaseTest,
    ::testing::Values(
        ChaseCase{"CloseBehindRunsAt15", {0, 0, 0}, {0, 0, 8.5f}, 0.01f, {0, 0, 0.15f}},
        ChaseCase{"FarBehindRunsAt30", {0, 0, 0}, {0, 0, 9}, 0.01f, {0, 0, 0.3f}},
        ChaseCase{"AheadRunsAt15", {0, 0, 10}, {0, 0, 0}, 0.01f, {0, 0, 10.15f}},
        ChaseCase{"SidewaysByDistance", {0, 0, 0}, {0.2f, 0, 5}, 0.01f, {0.03f, 0, 0.15f}},
        ChaseCase{"SidewaysCapped", {0, 0, 0}, {2, 0, 5}, 0.01f, {0.05f, 0, 0.15f}},
        ChaseCase{"LeftCapped", {1, 0, 0}, {-1, 0, 5}, 0.01f, {0.95f, 0, 0.15f}},
        ChaseCase{"OvershootEndsOnTheRunner", {0, 0, 0}, {0.1f, 0, 5}, 0.1f, {0.1f, 0, 1.5f}}),
    [](const ::testing::TestParamInfo<ChaseCase>& info) { return std::string(info.param.name); });

TEST_F(EncounterTest, EnemyTurnsTowardItsWay) {
    Place(enemy->transform(), Vector3(0, 0, farZ));
    Place(root(), Vector3(0.1f, 0, farZ + 5));
    enemy->transform().SetRotation(Math::Euler(0, -90, 0));
    StepEnemy(0.1f);
    EXPECT_TRUE(
        Math::Approximately(enemy->transform().forward(), glm::normalize(Vector3(1.5f, 0, 15))));
}

// An enemy below the road is lifted to it and goes on running in the same step.
TEST_F(EncounterTest, EnemyStaysAboveTheRoadAndWaitsWhileTheRunnerIsGone) {
    Place(root(), Vector3(0, 0, farZ + 20));
    Place(enemy->transform(), Vector3(1, -2, farZ));
    StepEnemy(0.01f);
    EXPECT_EQ(enemy->transform().position().y, 0);
    EXPECT_GT(enemy->transform().position().z, farZ);

    // With the runner inactive the enemy keeps its x and z, but the floor still holds: a y of -2
    // becomes 0, while 1.5 is left as it is.
    player->gameObject().SetActive(false);
    for (const Vector3& placed : {Vector3(1, -2, farZ), Vector3(1, 1.5f, farZ)}) {
        Place(enemy->transform(), placed);
        StepEnemy(0.01f);
        EXPECT_EQ(enemy->transform().position(), Vector3(1, std::max(placed.y, 0.0f), farZ));
    }
}

// The step is only 0.001 s long, so the two are still about where they were placed when the facing
// is checked. The runner is put at x = 0.7 to show that it is held in its own place and not drawn
// to a lane.
TEST_F(EncounterTest, EnemyCatchingTheRunnerUnderControlLosesTheLevel) {
    game->state.score = 12;
    // Read before the catch, since the payout is checked as a gain over whatever the record held.
    const int64_t diamonds = game->profile->record().currentDiamond;
    Place(root(), Vector3(0.7f, 0, farZ));
    Place(enemy->transform(), Vector3(0, 0, farZ - 3));
    StepEnemy(0.001f);

    EXPECT_FALSE(run->controllable);
    EXPECT_EQ(player->xTarget, 0.7f);
    EXPECT_TRUE(
        Math::Approximately(enemy->transform().forward(), glm::normalize(Vector3(0.7f, 0, 3))));
    EXPECT_EQ(EnemyStatus(), 1);
    EXPECT_TRUE(player->bodyCollider->isTrigger);
    EXPECT_FALSE(enemy->runAudio->isPlaying());
    EXPECT_TRUE(enemy->growlAudio->isPlaying());

    // Half a second later the runner is taken; 1.5 s after that the lose screen pays the score.
    const int taken = FramesUntil([&] { return !player->gameObject().activeSelf(); }, 60);
    // At 60 frames a second half a second is 30 frames; one either way allows for where in a frame
    // the wait begins and ends. The 89 to 91 below stand for 1.5 s in the same way.
    EXPECT_GE(taken, 29);
    EXPECT_LE(taken, 31);
    EXPECT_FALSE(manager->bindings.loseBackground->activeSelf());
    const int lost =
        FramesUntil([&] { return manager->bindings.loseBackground->activeSelf(); }, 120);
    EXPECT_GE(lost, 89);
    EXPECT_LE(lost, 91);
    EXPECT_EQ(game->profile->record().currentDiamond, diamonds + 12);
    EXPECT_EQ(game->profile->record().currentLevel, 5);
}

namespace {

// The flags of the run and the runner when the enemy is 3 behind. `moved` is compared only when no
// strike is expected.
struct CloseCase {
    const char* name;
    bool flipping;
    bool flipped;
    bool passingThrough;
    bool running;
    bool strike;
    Vector3 moved;  // per second, the enemy facing +x
};

class CloseWithoutControlTest : public EncounterTest,
                                public ::testing::WithParamInterface<CloseCase> {};

}  // namespace

// The enemy faces +x, across the course, so a movement along its own facing shows in x and one
// that keeps pace with the runner shows in z.
TEST_P(CloseWithoutControlTest, EnemyCloseByAttacksOnlyARunnerUnderControl) {
    const CloseCase& c = GetParam();
    // Control is derived from the two flags, so of the cases below EndChase alone has it.
    run->controllable = !c.flipping && c.flipped;
    run->flipping = c.flipping;
    run->flipped = c.flipped;
    player->running = c.running;
    player->bodyCollider->isTrigger = c.passingThrough;
    Place(root(), Vector3(0, 0, farZ));
    Place(enemy->transform(), Vector3(0, 0, farZ - 3));
    enemy->transform().SetRotation(Math::Euler(0, 90, 0));

    StepEnemy(0.01f);
    EXPECT_EQ(EnemyStatus(), c.strike ? 2 : 0);
    EXPECT_EQ(Status(), c.strike ? 2 : 1);
    EXPECT_EQ(player->gameObject().activeSelf(), true);
    if (!c.strike) {
        EXPECT_EQ(run->controllable, !c.flipping && c.flipped);
        EXPECT_EQ(player->bodyCollider->isTrigger, c.passingThrough);
        // Divided by the step to give a speed, which also enlarges rounding: 0.00024 at this z
        // becomes 0.024 a second, hence the wider margin for z.
        const Vector3 moved = (enemy->transform().position() - Vector3(0, 0, farZ - 3)) / 0.01f;
        EXPECT_NEAR(moved.x, c.moved.x, 1e-2f);
        EXPECT_NEAR(moved.z, c.moved.z, 1e-1f);
    }
}

// The two turn-around cases differ in the trigger alone: a runner whose body already passes
// through things does not strike.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseWithoutControlTest,
    ::testing::Values(
        // A swing holds control: the enemy keeps pace, 15 along the course and 7 its own way.
        CloseCase{"SwingKeepsPace", false, false, false, true, false, {7, 0, 15}},
        CloseCase{"SwingStopped", false, false, false, false, false, {0, 0, 0}},
        CloseCase{"EndChase", false, true, false, true, false, {0, 0, 0}},
        CloseCase{"TurnAroundPassingThrough", true, false, true, false, false, {0, 0, 0}},
        CloseCase{"TurnAroundStrike", true, false, false, false, true, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Follows the strike through its three waits: the blow, the start of the flight, and the runner
// setting off again.
TEST_F(EncounterTest, StruckEnemyFleesAndTheRunnerGivesChaseOnceItIsAhead) {
    ArriveAtTheTurnAround(farZ);
    StepEnemy(0.001f);
    const Vector3 struckAt = enemy->transform().position();
    EXPECT_EQ(Status(), 2);
    EXPECT_EQ(EnemyStatus(), 2);
    EXPECT_TRUE(player->bodyCollider->isTrigger);
    EXPECT_FALSE(enemy->runAudio->isPlaying());
    EXPECT_TRUE(
        Math::Approximately(enemy->transform().forward(), glm::normalize(Vector3(-0.5f, 0, 3))));

    // A quarter of a second of the strike, the enemy where it was struck.
    Frames(13);
    EXPECT_EQ(enemy->transform().position().z, struckAt.z);
    const int fleeing =
        FramesUntil([&] { return enemy->transform().position().z > struckAt.z; }, 10);
    EXPECT_GE(fleeing, 1);
    EXPECT_EQ(Status(), 1);
    EXPECT_FALSE(player->attackAudio->isPlaying());
    // The sound of the blow comes about a quarter of a second after the flight begins, so it is
    // silent at first and heard 16 frames later.
    Frames(16);
    EXPECT_TRUE(player->attackAudio->isPlaying());

    // The runner waits until the enemy is 6.5 ahead, then runs under control.
    const int resumed = FramesUntil(
        [&] {
            // Checked on every frame, so the runner may set off neither early nor late. From 3
            // behind to 6.5 ahead is 9.5 units, about 38 frames at 15 a second, part of which has
            // passed already.
            const bool ahead = enemy->transform().position().z - farZ >= 6.5f;
            EXPECT_EQ(player->running, ahead);
            if (!player->running) {
                EXPECT_EQ(root().position(), Vector3(0, 0, farZ));
            }
            return player->running;
        },
        60);
    EXPECT_GT(resumed, 0);
    EXPECT_TRUE(run->controllable);
    EXPECT_FALSE(player->bodyCollider->isTrigger);
    EXPECT_TRUE(enemy->runAudio->isPlaying());
    EXPECT_EQ(enemy->runAudio->volume, 0.5f);
}

TEST_F(EncounterTest, CaughtEnemyIsLiftedAwayAndTheLevelIsWon) {
    ArriveAtTheTurnAround(farZ);
    StepEnemy(0.001f);
    // The strike has to run its full course before the flags are changed below, or its remaining
    // steps would mix with those of the catch.
    ASSERT_GT(FramesUntil([&] { return player->running; }, 120), 0);

    // The end chase at the tenth label after the first: factor 5 x 5 + 75 - 10 at level 5.
    const float catchZ = static_cast<float>(run->length) + 7.5f + 50;
    run->flipping = false;
    run->flipped = true;
    game->state.score = 10;
    const int64_t diamonds = game->profile->record().currentDiamond;
    // Given a point to run to, so that the empty list checked after the catch shows the catch
    // cleared it.
    enemy->targetPositions = {Vector2(1, catchZ + 100)};
    // Held by code alone, not by gravity and the road, the enemy shows the lift clearly.
    enemy->GetComponent<Rigidbody>()->isKinematic = true;
    Place(root(), Vector3(1, 0, catchZ));
    Place(enemy->transform(), Vector3(1, 0, catchZ + 1.4f));
    // Here it is the runner's step that makes the catch, with the enemy 1.4 ahead; in the tests
    // before, it was the enemy's step that started the meeting.
    StepPlayer(0.001f);
    EXPECT_FALSE(run->controllable);
    EXPECT_EQ(Status(), 3);
    EXPECT_TRUE(player->bodyCollider->isTrigger);
    EXPECT_FALSE(player->running);
    EXPECT_TRUE(enemy->targetPositions.empty());

    // A quarter of a second later the enemy is lifted 7 units in one second.
    const int lifted = FramesUntil([&] { return !enemy->useGravity; }, 30);
    EXPECT_GE(lifted, 14);
    EXPECT_LE(lifted, 16);
    Move& lift = *enemy->GetComponent<Move>();
    EXPECT_TRUE(Math::Approximately(lift.targets[0], Vector3(1, 7, catchZ + 1.4f)));
    EXPECT_EQ(lift.velocity, 7);
    EXPECT_EQ(EnemyStatus(), 0);
    EXPECT_FALSE(player->attackAudio->isPlaying());
    Frames(16);
    EXPECT_TRUE(player->attackAudio->isPlaying());
    // Seven units a second for 16 frames is 1.87. The margin of 0.2 is less than two frames of
    // lift, which are 0.12 each.
    EXPECT_NEAR(enemy->transform().position().y, 7 * 16 / 60.0f, 0.2f);

    // Half a second after the blow the enemy is gone and the win is counted.
    ASSERT_TRUE(enemy->runAudio->isPlaying()) << "the end chase sounds";
    const int gone = FramesUntil([&] { return !enemy->gameObject().activeSelf(); }, 60);
    EXPECT_GE(gone, 28);
    EXPECT_LE(gone, 31);
    EXPECT_FALSE(enemy->runAudio->isPlaying()) << "the enemy is put away with its sound";
    EXPECT_FALSE(player->bodyCollider->isTrigger);
    // The count's target and the diamonds added at the end are the same 90.
    EXPECT_EQ(game->state.countUp.target, 90);
    const int won = FramesUntil([&] { return manager->bindings.winBackground->activeSelf(); }, 120);
    EXPECT_GE(won, 89);
    EXPECT_LE(won, 91);
    EXPECT_EQ(game->profile->record().currentLevel, 6);
    EXPECT_EQ(game->profile->record().currentDiamond, diamonds + 90);
}

namespace {

// One step of the flight. The points are pairs of x and z, and `left` is how many of them are
// still queued afterwards.
struct FlightCase {
    const char* name;
    std::vector<Vector2> queue;  // relative to where the enemy starts
    float dt;
    Vector3 expected;
    size_t left;
};

class FlightTest : public EncounterTest, public ::testing::WithParamInterface<FlightCase> {};

}  // namespace

TEST_P(FlightTest, FleeingEnemyFollowsItsTargetPoints) {
    const FlightCase& c = GetParam();
    ArriveAtTheTurnAround(farZ);
    StepEnemy(0.001f);
    // The target points are followed only once the strike is over, so the test waits until the
    // enemy has moved past the place where it was struck.
    ASSERT_GT(FramesUntil([&] { return enemy->transform().position().z > farZ - 3; }, 30), 0);

    // Fleeing now; the runner far behind.
    const Vector3 start(1, 0, farZ + 100);
    Place(enemy->transform(), start);
    // Removes the far point set for the turn-around, so that the queue holds the points of the
    // case and nothing else.
    enemy->targetPositions.clear();
    for (const Vector2& p : c.queue) enemy->targetPositions.push_back(p + Vector2(1, start.z));
    StepEnemy(c.dt);
    const Vector3 at = enemy->transform().position() - start;
    EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(at.z, c.expected.z, 1e-3f);
    EXPECT_EQ(enemy->targetPositions.size(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlightTest,
    ::testing::Values(FlightCase{"EmptyQueueStandsStill", {}, 0.1f, {0, 0, 0}, 0},
                      FlightCase{"SteersByDistance", {{0.2f, 50}}, 0.01f, {0.03f, 0, 0.15f}, 1},
                      FlightCase{"SteersCapped", {{-2, 50}}, 0.01f, {-0.05f, 0, 0.15f}, 1},
                      FlightCase{"OvershootEndsOnThePoint", {{0.1f, 50}}, 0.1f, {0.1f, 0, 1.5f}, 1},
                      // A point counts as reached by z alone, its x not reached yet.
                      FlightCase{"ReachedByZ", {{3, 0.1f}, {-2, 50}}, 0.01f, {0.05f, 0, 0.15f}, 1},
                      FlightCase{
                          "NotYetReached", {{3, 0.2f}, {-2, 50}}, 0.01f, {0.05f, 0, 0.15f}, 2}),
    [](const ::testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });
