/*
 * Pins down how one player step turns shape, status, slow-down, speed-up and target into movement,
 * facing and downward pull. A test puts the game into a level, usually starts a run with a chosen
 * shape, overwrites the fields that matter and calls StepPlayer with an explicit frame time.
 * Speeds are then read back as the distance covered divided by that time. The later tests cover
 * the states in which the normal rules give way: a stopped runner, the turn-around and the end
 * chase.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RunnerTest.h"
#include "motion/AfterimageEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "run/RunState.h"

namespace {

// These are the game's shape ids, which also index its shape names and colour lists, so the
// numbers must stay in step with them.
constexpr int32_t normal = 0, shortShape = 1, tall = 2, thin = 3, fat = 4, longHand = 5, winged = 6;

float Angle(const Vector3& a, const Vector3& b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. Neither vector may have zero length.
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

struct SpeedCase {
    const char* name;
    int32_t level;
    float speed;
    int32_t shape;
    int status;
    bool slowed;
    bool fast;
    bool flipped;
    float expected;
};

class ForwardSpeedTest : public RunnerTest, public ::testing::WithParamInterface<SpeedCase> {};

}  // namespace

// The terms simply add up. SlowedAndFast at speed 1 is 15 + 0.083333 for the normal shape - 5 for
// the slow-down + 0.833333 for the speed-up = 10.916667.
TEST_P(ForwardSpeedTest, ForwardSpeedIsBaseShapeBonusSlowAndFast) {
    const SpeedCase& c = GetParam();
    StartLevel(c.level);
    run->speed = c.speed;
    Run(c.shape);
    SetStatus(c.status);
    // One second of slow-down outlasts the 0.1 s step, so the whole step is slowed.
    player->slowTime = c.slowed ? 1 : 0;
    if (c.fast) player->SpeedUp();
    run->flipped = c.flipped;
    Place(root(), Vector3(0, 0, 100));
    // Far ahead, so that the end chase's homing stays out of it.
    Place(enemy->transform(), Vector3(0, 0, 300));
    player->xTarget = 0;

    StepPlayer(0.1f);
    EXPECT_NEAR((root().position().z - 100) / 0.1f, c.expected, 1e-3f);
    EXPECT_EQ(root().position().x, 0);
}

// The normal bonus comes to speed / 12, so 1.8 gives 0.15. Fat and long-handed runners gain theirs
// only in status 4. The slow-down takes 5 x speed, 9 at a speed of 1.8, but in the end chase a
// plain 5, which leaves 10 instead of 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForwardSpeedTest,
    ::testing::Values(
        SpeedCase{"Normal", 5, 1, normal, 1, false, false, false, 15.083333f},
        SpeedCase{"NormalAtPace", 7, 1.8f, normal, 1, false, false, false, 15.15f},
        SpeedCase{"Short", 5, 1, shortShape, 1, false, false, false, 15},
        SpeedCase{"Tall", 7, 1.5f, tall, 1, false, false, false, 15.25f},
        SpeedCase{"Thin", 5, 1, thin, 1, false, false, false, 15},
        SpeedCase{"FatRunning", 7, 1.8f, fat, 1, false, false, false, 15},
        SpeedCase{"FatOnSlope", 7, 1.8f, fat, 4, false, false, false, 15.45f},
        SpeedCase{"LongHandRunning", 5, 1, longHand, 1, false, false, false, 15},
        SpeedCase{"LongHandSwinging", 5, 1, longHand, 4, false, false, false, 15.166667f},
        SpeedCase{"WingedInSpecialMove", 5, 1, winged, 4, false, false, false, 15},
        SpeedCase{"SlowedAtPace", 7, 1.8f, shortShape, 1, true, false, false, 6},
        SpeedCase{"SlowedInEndChase", 7, 1.8f, shortShape, 1, true, false, true, 10},
        // Up to level 5 the speed-up follows the level table's pace, not `speed`.
        SpeedCase{"FastLevel1", 1, 1, shortShape, 1, false, true, false, 16.5f},
        SpeedCase{"FastLevel2", 2, 1.8f, shortShape, 1, false, true, false, 16.25f},
        SpeedCase{"FastLevel4", 4, 1, shortShape, 1, false, true, false, 15.9375f},
        SpeedCase{"FastLevel5", 5, 1, shortShape, 1, false, true, false, 15.833333f},
        SpeedCase{"FastLevel7", 7, 1.125f, shortShape, 1, false, true, false, 15.9375f},
        SpeedCase{"SlowedAndFast", 5, 1, normal, 1, true, true, false, 10.916667f}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

namespace {

struct SideCase {
    const char* name;
    float x;
    float target;
    float dt;
    float expectedX;
};

class SidewaysTest : public RunnerTest, public ::testing::WithParamInterface<SideCase> {};

}  // namespace

TEST_P(SidewaysTest, SidewaysSpeedIsProportionalCappedAndNeverPassesTheTarget) {
    const SideCase& c = GetParam();
    StartLevel(5);
    Run(shortShape);
    Place(root(), Vector3(c.x, 0, 100));
    player->xTarget = c.target;
    StepPlayer(c.dt);
    // A step that would pass the target must land on it exactly, with no rounding error left to
    // make the runner jitter, so this case is compared without tolerance.
    if (c.expectedX == c.target) {
        EXPECT_EQ(root().position().x, c.target);
    } else {
        EXPECT_NEAR(root().position().x, c.expectedX, 1e-5f);
    }
    EXPECT_EQ(player->xTarget, c.target);
}

// The sideways speed is 120 x the distance, at most 40. A distance of 0.25 gives 30, or 0.03 in
// 0.001 s; 0.5 would give 60 and is cut to 40. In OvershootRight, 0.1 gives 12, which in 0.1 s
// would cover 1.2, so the step stops at the target.
INSTANTIATE_TEST_SUITE_P(Cases, SidewaysTest,
                         ::testing::Values(SideCase{"QuarterOff", 0, 0.25f, 0.001f, 0.03f},
                                           SideCase{"HalfOffIsCapped", 0, 0.5f, 0.001f, 0.04f},
                                           SideCase{"FarOffIsCapped", 1, -3, 0.001f, 0.96f},
                                           SideCase{"Left", 2, 1.9f, 0.001f, 1.988f},
                                           SideCase{"OvershootRight", 1.3f, 1.4f, 0.1f, 1.4f},
                                           SideCase{"OvershootLeft", -2, -2.3f, 0.1f, -2.3f},
                                           SideCase{"OnTarget", 0.7f, 0.7f, 0.1f, 0.7f}),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RunnerTest, RunnerTurnsTowardItsWayBlendingByTenTimesTheFrameTime) {
    StartLevel(5);
    Run(shortShape);

    // On its target the runner ends up looking straight ahead, whichever way it faced.
    Place(root(), Vector3(1, 0, 100));
    root().SetRotation(Math::Euler(0, 180, 0));
    player->xTarget = 1;
    StepPlayer(0.1f);
    EXPECT_TRUE(Math::Approximately(root().forward(), Vector3(0, 0, 1)));

    // A factor of 1 or more turns it all the way onto its way of (40, 0, 15), no further.
    for (float dt : {0.1f, 0.2f}) {
        root().SetRotation(Quaternion(1, 0, 0, 0));
        Place(root(), Vector3(0, 0, 100));
        // At 0.2 s the capped speed of 40 would cover 8, so the move is cut at 4. The facing must
        // still follow the uncut (40, 0, 15), or it would depend on the frame time.
        player->xTarget = 4;
        StepPlayer(dt);
        EXPECT_TRUE(Math::Approximately(root().forward(), glm::normalize(Vector3(40, 0, 15))))
            << dt;
    }

    // A smaller factor turns it part of the way.
    root().SetRotation(Quaternion(1, 0, 0, 0));
    Place(root(), Vector3(0, 0, 100));
    StepPlayer(0.01f);
    // The factor is now 0.1 and the full turn about 1.21 rad, so the bounds accept a partial turn
    // without fixing the exact blend.
    const float turned = Angle(root().forward(), Vector3(0, 0, 1));
    EXPECT_GT(turned, 0.05f);
    EXPECT_LT(turned, Angle(Vector3(40, 0, 15), Vector3(0, 0, 1)) * 0.5f);
}

// The slow-down does not fade: 0.5 s covers two steps of 0.25 s at the full 5 off, and the third
// is back at 15.
TEST_F(RunnerTest, SlowDownActsInFullUntilItsTimeIsSpent) {
    StartLevel(5);
    Run(shortShape);
    Place(root(), Vector3(0, 0, 100));
    player->slowTime = 0.5f;
    for (float expected : {10.0f, 10.0f, 15.0f}) {
        const float z = root().position().z;
        StepPlayer(0.25f);
        EXPECT_NEAR((root().position().z - z) / 0.25f, expected, 1e-3f);
    }
    EXPECT_LE(player->slowTime, 0);
}

TEST_F(RunnerTest, SpeedUpsAddUpAndTheAfterimagesLastAsLong) {
    StartLevel(5);
    Run(shortShape);
    AfterimageEffect& afterimages = player->gameObject().AddComponent<AfterimageEffect>();
    Place(root(), Vector3(0, 0, 100));

    player->SpeedUp();
    EXPECT_FLOAT_EQ(afterimages.time, 0.4f);
    EXPECT_TRUE(player->speedUpAudio->isPlaying());
    // This step uses up 0.25 of the 0.4 s, so the next SpeedUp adds 0.4 to the remaining 0.15 and
    // gives 0.55. A step that begins with any time left is fast throughout, as the 0.1 s step with
    // 0.05 s left shows below.
    StepPlayer(0.25f);
    player->SpeedUp();
    EXPECT_FLOAT_EQ(afterimages.time, 0.55f);

    // 0.55 s left: two more fast steps of 0.5 s and 0.1 s, then none.
    for (auto [dt, expected] :
         {std::pair{0.5f, 15.833333f}, std::pair{0.1f, 15.833333f}, std::pair{0.1f, 15.0f}}) {
        const float z = root().position().z;
        StepPlayer(dt);
        EXPECT_NEAR((root().position().z - z) / dt, expected, 1e-3f);
    }
}

namespace {

struct GravityCase {
    const char* name;
    int32_t shape;
    bool trigger;
    bool running;
    bool pulled;
};

class ExtraGravityTest : public RunnerTest, public ::testing::WithParamInterface<GravityCase> {};

}  // namespace

TEST_P(ExtraGravityTest, BodyIsPulledDownUnlessWingedOrPassingThrough) {
    const GravityCase& c = GetParam();
    StartLevel(5);
    Run(c.shape);
    player->running = c.running;
    // Far from every course piece, so nothing pushes the body.
    Place(root(), Vector3(0, 0, 5000));
    player->bodyCollider->isTrigger = c.trigger;
    player->bodyRigidbody->velocity = Vector3(0, 0, 0);

    StepPlayer(0.1f);
    // StepPlayer applies the force and the physics step turns it into velocity, so the order
    // matters. The force of 500000 x 0.1 = 50000 accelerates a mass of 100 by 500, which over 0.1
    // s makes 50.
    scene->System<PhysicsWorld>().OnPhysics(0.1f);
    // Gravity gives -0.981 in 0.1 s to a body that uses it (the Winged one holds its height by
    // itself); 500000 x 0.1 on a mass of 100 adds another -50.
    const float gravity = player->bodyRigidbody->useGravity ? -0.981f : 0.0f;
    const float expected = (c.pulled ? -50.0f : 0.0f) + gravity;
    EXPECT_NEAR(player->bodyRigidbody->velocity.y, expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraGravityTest,
    ::testing::Values(GravityCase{"Normal", normal, false, true, true},
                      GravityCase{"TallInTheMenu", tall, false, false, true},
                      GravityCase{"Winged", winged, false, true, false},
                      GravityCase{"PassingThrough", fat, true, true, false},
                      GravityCase{"WingedPassingThrough", winged, true, true, false}),
    [](const ::testing::TestParamInfo<GravityCase>& info) { return std::string(info.param.name); });

// Physics may push the body about, but the root carries the sideways and forward movement. Each
// step therefore clears the body's local x and z and raises a negative y to 0, while a height such
// as 1.2 is kept, running or not.
TEST_F(RunnerTest, BodyStaysUnderTheRootAndNeverBelowIt) {
    StartLevel(5);
    for (bool running : {false, true}) {
        player->running = running;
        Transform& body = *root().GetChild(0);
        for (auto [placed, expected] : {std::pair{Vector3(0.3f, -0.5f, 0.2f), Vector3(0, 0, 0)},
                                        std::pair{Vector3(-1, 1.2f, 2), Vector3(0, 1.2f, 0)}}) {
            body.localPosition = placed;
            StepPlayer(0.01f);
            EXPECT_EQ(body.localPosition, expected) << running;
        }
    }
}

// While stopped, the slow-down time and the target are left untouched as well. Setting flipping
// allows the turn alone: the runner starts 150 degrees away from facing back, is part of the way
// round after 0.05 s, and gets there with the 0.1 s step.
TEST_F(RunnerTest, StoppedRunnerStandsAndTurnsAboutOnlyInTheTurnAround) {
    StartLevel(5);
    Run(shortShape);
    player->running = false;
    player->slowTime = 1;
    player->xTarget = 3;
    Place(root(), Vector3(0, 0, 100));
    const Quaternion facing = Math::Euler(0, 30, 0);
    root().SetRotation(facing);

    StepPlayer(0.1f);
    EXPECT_EQ(root().position(), Vector3(0, 0, 100));
    EXPECT_EQ(root().rotation(), facing);

    run->flipping = true;
    StepPlayer(0.05f);
    const float halfWay = Angle(root().forward(), Vector3(0, 0, -1));
    EXPECT_GT(halfWay, 0.1f);
    EXPECT_LT(halfWay, Angle(facing * Vector3(0, 0, 1), Vector3(0, 0, -1)));
    StepPlayer(0.1f);
    EXPECT_TRUE(Math::Approximately(root().forward(), Vector3(0, 0, -1)));
    EXPECT_EQ(root().position(), Vector3(0, 0, 100));
    EXPECT_EQ(player->slowTime, 1);
    EXPECT_EQ(player->xTarget, 3);
}

TEST_F(RunnerTest, EndChaseHomesOnTheEnemyAndKeepsTheSpeedUpOn) {
    StartLevel(5);
    Run(shortShape);
    run->flipped = true;
    Place(root(), Vector3(0, 0, 600));
    // Two seconds of homing, longer than any one speed-up; the enemy keeps 1.8 ahead.
    for (int step = 0; step < 200; ++step) {
        // The enemy switches sides on every step, so a target taken only once at the start of the
        // homing would fail at the next step.
        const float enemyX = step % 2 ? -1.5f : 2.0f;
        const Vector3 at = root().position();
        Place(enemy->transform(), Vector3(enemyX, 0, at.z + 1.8f));
        StepPlayer(0.01f);
        ASSERT_EQ(player->xTarget, enemyX);
        ASSERT_NEAR((root().position().z - at.z) / 0.01f, 15.833333f, 1e-2f) << step;
        ASSERT_TRUE(player->running);
    }
}

TEST_F(RunnerTest, EnemyCloseAheadIsNoHomingOutsideTheEndChase) {
    StartLevel(5);
    Run(shortShape);
    Place(root(), Vector3(0, 0, 100));
    Place(enemy->transform(), Vector3(2, 0, 101));
    player->xTarget = 0;
    StepPlayer(0.1f);
    EXPECT_EQ(player->xTarget, 0);
    EXPECT_NEAR((root().position().z - 100) / 0.1f, 15, 1e-3f);
    EXPECT_TRUE(player->running);
}
