/*
 * Checks the ramp, which launches the runner and the enemy once each on contact and sends up wind
 * as time passes. Become puts the runner in a shape and stills all but the body's LocalMove
 * motions, so the heights of body and armature tell which motion ran. The enemy's leap is read
 * from its Move targets, and the wind from the copies at the top of the scene. Contacts are made
 * by calling OnTriggerEnter directly, on the one ramp that slope() keeps for the test.
 */
#include <gtest/gtest.h>

#include "CourseObjectTest.h"
#include "game/GameplayManager.h"
#include "motion/LocalMove.h"
#include "motion/Move.h"
#include "objects/Slope.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {

constexpr int32_t winged = 6;

class SlopeTest : public CourseObjectTest {
  protected:
    // The runner in shape `id`, held still by the test so that only motions move its body.
    void Become(int32_t id) {
        player->transformId = id;
        player->TransformBody();
        Frames(2);
        player->bodyRigidbody->isKinematic = true;
        // The body's animation would pose it over the motions.
        player->animator->enabled = false;
        // All motions on the body and below it get the same upward target, so any height above
        // zero proves that the motion on that object has started.
        for (LocalMove* move : Body().GetComponentsInChildren<LocalMove>()) {
            move->targets = {Vector3(0, 2, 0)};
            move->velocity = 10;
        }
    }

    GameObject& Body() const { return player->transform().GetChild(0)->gameObject(); }
    float BodyHeight() const { return Body().transform().localPosition.y; }
    float ArmatureHeight() const { return Body().transform().Find("Armature")->localPosition.y; }

    Slope& slope() {
        // Made on first use and then kept, because the once-per-slope tests must hit the same ramp
        // again. Each test has its own fixture, so no ramp carries over.
        if (!slope_) slope_ = InLevel("Objects/Slope", Vector3(0, 0, 40)).GetComponent<Slope>();
        return *slope_;
    }

    Slope* slope_ = nullptr;
};

class SlopeShapeTest : public SlopeTest, public ::testing::WithParamInterface<int32_t> {};

}  // namespace

TEST_P(SlopeShapeTest, EachShapeTakesItsOwnMove) {
    const int32_t id = GetParam();
    Become(id);
    SetStatus(1);
    slope().OnTriggerEnter(*player->bodyCollider);
    // Shape 4 also changes the status, at once within the contact; the other shapes leave it at 1.
    EXPECT_EQ(Status(), id == 4 ? 4 : 1);
    Frames(1);
    if (id == winged) {
        // The nearest motion first, the one further up a sixth of a second later.
        EXPECT_GT(ArmatureHeight(), 0);
        EXPECT_EQ(BodyHeight(), 0);
        // A sixth of a second is 10 frames at 60 per second: after 1 + 8 = 9 the body must still
        // be down, after 12 it must be rising.
        Frames(8);
        EXPECT_EQ(BodyHeight(), 0);
        Frames(3);
        EXPECT_GT(BodyHeight(), 0);
    } else {
        EXPECT_GT(BodyHeight(), 0);
        EXPECT_EQ(ArmatureHeight(), 0);
    }
}

// Range leaves out its end, so this runs shapes 0 to 6.
INSTANTIATE_TEST_SUITE_P(Shapes, SlopeShapeTest, ::testing::Range(0, 7));

TEST_F(SlopeTest, PlayerIsLaunchedOncePerSlope) {
    Become(0);
    LocalMove& motion = *Body().GetComponent<LocalMove>();
    // Half a second is 30 frames. The second contact comes at frame 18 and the check at 36: the
    // first launch is then past its pause, while a restarted one would wait until 48.
    motion.delayTime = 0.5f;
    slope().OnTriggerEnter(*player->bodyCollider);
    Frames(18);
    slope().OnTriggerEnter(*player->bodyCollider);
    // Restarted, the motion would pause another half second from here.
    Frames(18);
    EXPECT_GT(BodyHeight(), 0);
}

TEST_F(SlopeTest, EnemyLeapsOnceUpAndAhead) {
    enemy->transform().SetPosition(Vector3(1, 0, 38));
    Collider& enemyCollider = *enemy->GetComponent<Collider>();
    slope().OnTriggerEnter(enemyCollider);
    Move& leap = *enemy->GetComponent<Move>();
    // The leap aims 10 up and 2.5 ahead of where the enemy stood at the contact: z 38 becomes
    // 40.5.
    EXPECT_TRUE(Math::Approximately(leap.targets[0], Vector3(1, 10, 40.5f)));
    EXPECT_EQ(leap.velocity, 60);

    // A second leap from here would aim at (0, 10, 47.5), so an unchanged target shows that the
    // ramp ignored this contact.
    enemy->transform().SetPosition(Vector3(0, 0, 45));
    slope().OnTriggerEnter(enemyCollider);
    EXPECT_TRUE(Math::Approximately(leap.targets[0], Vector3(1, 10, 40.5f)));
}

TEST_F(SlopeTest, PlayerAndEnemyPassIndependently) {
    Become(0);
    Collider& enemyCollider = *enemy->GetComponent<Collider>();
    enemy->transform().SetPosition(Vector3(0, 0, 30));
    // The enemy goes first: if the ramp kept one mark for both, the runner's launch after it would
    // be missing.
    slope().OnTriggerEnter(enemyCollider);
    slope().OnTriggerEnter(*player->bodyCollider);
    Frames(1);
    EXPECT_GT(BodyHeight(), 0);
    EXPECT_TRUE(
        Math::Approximately(enemy->GetComponent<Move>()->targets[0], Vector3(0, 10, 32.5f)));
}

TEST_F(SlopeTest, OtherLayersAreIgnored) {
    // Shape 4 is used because its launch shows in the status at once, with no frame needed.
    Become(4);
    SetStatus(1);
    const Vector3 leapTarget = enemy->GetComponent<Move>()->targets[0];
    for (int layer : {0, 7, 10}) slope().OnTriggerEnter(Visitor(layer));
    slope().OnTriggerEnter(*player->bodyCollider);
    // The player still gets its first, and only, launch.
    EXPECT_EQ(Status(), 4);
    EXPECT_EQ(enemy->GetComponent<Move>()->targets[0], leapTarget);
}

TEST_F(SlopeTest, WindRisesFromARandomPointBehindTheSlope) {
    Slope& ramp = slope();
    ramp.transform().SetPosition(Vector3(2, 0.5f, 100));
    ramp.transform().SetRotation(Math::Euler(-15, 0, 0));
    Random::InitState(8);
    // Seeded like the shared generator, this one replays the ramp's draws. They have to be taken
    // in the same order: sideways from -5 to 5, then backward from -10 to -5.
    RandomGenerator expected(8);
    Frames(1);
    const float a = expected.Range(-5.0f, 5.0f);
    const float b = expected.Range(-10.0f, -5.0f);
    ASSERT_EQ(CopiesAtTop("Effects/Wind"), 1);
    for (Transform* root : scene->rootTransforms()) {
        if (root->gameObject().templatePath() != "Effects/Wind") continue;
        // The random offset is in the ramp's own space and so follows its 15 degree tilt, while
        // the rise of 10 is added in world space, straight up.
        const Vector3 at = ramp.transform().TransformPoint(Vector3(a, 0, b));
        EXPECT_TRUE(Math::Approximately(root->position(), at));
        EXPECT_TRUE(Math::Approximately(root->gameObject().GetComponent<Move>()->targets[0],
                                        at + Vector3(0, 10, 0)));
    }
}

TEST_F(SlopeTest, WindComesEveryTwentiethOfASecondAndAtMostOncePerFrame) {
    slope();
    // What a frame overshoots counts toward the next wind: three seconds give sixty.
    Frames(100, 0.03f);
    const int smooth = CopiesAtTop("Effects/Wind");
    // 100 frames of 0.03 s make 3 s, or 60 winds, with one either way for rounding. Dropping the
    // overshoot would give one wind every second frame, only 50.
    EXPECT_GE(smooth, 59);
    EXPECT_LE(smooth, 61);
    Frames(10, 0.05f);
    EXPECT_EQ(CopiesAtTop("Effects/Wind"), smooth + 10);
    // A frame of 0.2 s covers four intervals but may bring only one wind, so ten frames add 10 and
    // not 40.
    Frames(10, 0.2f);
    EXPECT_EQ(CopiesAtTop("Effects/Wind"), smooth + 20);
}
