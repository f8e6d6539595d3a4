/*
 * Checks swinging on bars by calling a SwingTrigger's enter and exit handlers by hand with the
 * runner's collider and then stepping frames. A test first calls Become, which gives the runner
 * its shape and a fixed pose, and then Bar, which puts a trigger into the level. What the bar did
 * is read back from run->controllable, the status number and the runner's position. Taking a bar
 * sets status 4; being let go near the enemy, or landing after the last bar, sets 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "CourseObjectTest.h"
#include "objects/SwingTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {

constexpr int32_t longHand = 5;

class SwingTriggerTest : public CourseObjectTest {
  protected:
    void SetUp() override {
        // The base class goes first, since the next line already writes through run.
        CourseObjectTest::SetUp();
        run->controllable = true;
    }

    // The runner in shape `id`, facing +z at the origin, held still by the test; a LongHand
    // body's hand ends are put 2 up, 0.8 beside the root and 0.3 ahead, where the next frame's
    // swing reads them (its animator poses them only after).
    void Become(int32_t id) {
        player->transformId = id;
        player->TransformBody();
        Frames(2);
        // Kinematic from here on, the body is not moved by gravity or forces, so a change of
        // position can be put down to the bar.
        player->bodyRigidbody->isKinematic = true;
        player->transform().SetRotation(Quaternion(1, 0, 0, 0));
        if (id != longHand) return;
        Transform& body = *player->transform().GetChild(0);
        // A std::string rather than a char pointer, so that the + below can join the path.
        for (const std::string side : {"L", "R"}) {
            Transform* hand = body.Find("Armature/Body.M/UpperArm." + side + "/LowerArm." + side +
                                        "/LowerArm." + side + "_end");
            ASSERT_NE(hand, nullptr) << side;
            hand->SetPosition(Vector3(side == "L" ? -0.8f : 0.8f, 2, 0.3f));
        }
    }

    // The flags are set after the trigger is created but before a handler is called on it. isLeft
    // picks the hand, and isEnd decides whether leaving the bar gives control back.
    SwingTrigger& Bar(bool isLeft, bool isEnd, const Vector3& at) {
        SwingTrigger& bar = *InLevel("Triggers/Swing", at).GetComponent<SwingTrigger>();
        bar.isLeft = isLeft;
        bar.isEnd = isEnd;
        return bar;
    }

    Collider& Runner() const { return *player->bodyCollider; }
    Vector3 At() const { return player->transform().position(); }
};

// x is where the root should be after one frame of realDelta seconds. facing may have any length,
// as the test normalises it.
struct HoldCase {
    bool isLeft;
    Vector3 bar;
    float realDelta;
    float x;
    Vector3 facing;
};

class SwingHoldTest : public SwingTriggerTest, public ::testing::WithParamInterface<HoldCase> {};

}  // namespace

// The runner faces at right angles to the line from its moved root to the bar, on the ground
// plane. In the first case the root ends at x -0.85, so the bar lies at (-2.15, 1.3) from it in x
// and z, and the facing is (1.3, 2.15).
TEST_P(SwingHoldTest, HandIsBroughtOverTheBarAndTheRunnerFacesAlongTheCircle) {
    const HoldCase& c = GetParam();
    Become(longHand);
    SwingTrigger& bar = Bar(c.isLeft, false, c.bar);
    bar.OnTriggerEnter(Runner());
    EXPECT_FALSE(run->controllable);
    EXPECT_EQ(Status(), 4);

    Frames(1, c.realDelta);
    EXPECT_NEAR(At().x, c.x, 1e-5f);
    EXPECT_EQ(At().y, 0);
    EXPECT_EQ(At().z, 0);
    // The bar writes the same x to xTarget, hence the exact comparison.
    EXPECT_EQ(player->xTarget, At().x);
    const Vector3 forward = player->transform().forward();
    const Vector3 expected = glm::normalize(c.facing);
    EXPECT_NEAR(forward.x, expected.x, 1e-5f);
    EXPECT_NEAR(forward.y, 0, 1e-5f);
    EXPECT_NEAR(forward.z, expected.z, 1e-5f);
}

// Hand 0.8 beside the root and 0.3 ahead, bar 1 further ahead: target x = bar x - hand x
// +/- 0.5; the share 30 x frame time of the way is taken, all of it from a thirtieth of a second.
INSTANTIATE_TEST_SUITE_P(
    Hands, SwingHoldTest,
    ::testing::Values(HoldCase{true, {-3, 2.5f, 1.3f}, 1.0f / 60, -0.85f, {1.3f, 0, 2.15f}},
                      HoldCase{false, {3, 2.5f, 1.3f}, 1.0f / 60, 0.85f, {-1.3f, 0, 2.15f}},
                      HoldCase{true, {-3, 2.5f, 1.3f}, 0.1f, -1.7f, {1.3f, 0, 1.3f}},
                      HoldCase{false, {3, 2.5f, 1.3f}, 0.1f, 1.7f, {-1.3f, 0, 1.3f}}));

TEST_F(SwingTriggerTest, OtherShapesPassBarsWithoutEffect) {
    // Shape 5, longHand, is the one left out.
    for (int32_t id : {0, 1, 2, 3, 4, 6}) {
        SCOPED_TRACE(id);
        Become(id);
        SetStatus(1);
        // An end bar, so that an exit wrongly acted on would show as control given back.
        SwingTrigger& bar = Bar(true, true, Vector3(-3, 2.5f, 1.3f));
        bar.OnTriggerEnter(Runner());
        Frames(2);
        EXPECT_TRUE(run->controllable);
        EXPECT_EQ(Status(), 1);
        EXPECT_EQ(At(), Vector3(0, 0, 0));
        // Control is taken away by the test itself, because with it still on, an exit that gave it
        // back could not be noticed.
        run->controllable = false;
        bar.OnTriggerExit(Runner());
        EXPECT_FALSE(run->controllable);
        run->controllable = true;
        Destroy(bar.gameObject());
    }
}

TEST_F(SwingTriggerTest, OnlyTheRunnersBodyTakesABar) {
    Become(longHand);
    SetStatus(1);
    SwingTrigger& bar = Bar(true, true, Vector3(-3, 2.5f, 1.3f));
    // The runner could take this bar, so only the colliders' layers can be why nothing happens.
    for (int layer : {0, 6, 7}) bar.OnTriggerEnter(Visitor(layer));
    Frames(2);
    EXPECT_TRUE(run->controllable);
    EXPECT_EQ(Status(), 1);
    EXPECT_EQ(At(), Vector3(0, 0, 0));
}

TEST_F(SwingTriggerTest, NearTheFleeingEnemyNoBarIsTaken) {
    Become(longHand);
    SetStatus(1);
    run->flipped = true;
    // At 2 ahead the enemy counts as near, while at 2.5 in a later test it does not, so the limit
    // lies between the two.
    enemy->transform().SetPosition(Vector3(0, 0, 2));
    Bar(true, false, Vector3(-3, 2.5f, 1.3f)).OnTriggerEnter(Runner());
    Frames(2);
    EXPECT_TRUE(run->controllable);
    EXPECT_EQ(Status(), 1);
}

TEST_F(SwingTriggerTest, NearTheFleeingEnemyTheHeldBarIsLetGo) {
    Become(longHand);
    SwingTrigger& bar = Bar(true, false, Vector3(-3, 2.5f, 1.3f));
    bar.OnTriggerEnter(Runner());
    Frames(1);
    // The bar must have moved the runner already, or standing still after the release would prove
    // nothing.
    ASSERT_NE(At().x, 0);
    run->flipped = true;
    enemy->transform().SetPosition(Vector3(0, 0, 1.5f));
    // One frame with the enemy near is enough to end the hold, without an exit call.
    Frames(1);
    EXPECT_EQ(Status(), 1);
    const Vector3 released = At();
    Frames(3);
    EXPECT_EQ(At(), released);
}

TEST_F(SwingTriggerTest, EnemyFarAheadInTheEndChaseLeavesTheSwingAlone) {
    Become(longHand);
    run->flipped = true;
    enemy->transform().SetPosition(Vector3(0, 0, 2.5f));
    SwingTrigger& bar = Bar(true, false, Vector3(-3, 2.5f, 1.3f));
    bar.OnTriggerEnter(Runner());
    Frames(1);
    EXPECT_EQ(Status(), 4);
    // One default frame covers half of the 1.7 to the target, as the 1/60 second hold cases do.
    EXPECT_NEAR(At().x, -0.85f, 1e-5f);
}

// Control stays off from the first bar's entry to the last bar's exit. It then comes back at once,
// while the status follows some frames later.
TEST_F(SwingTriggerTest, OnlyTheLastBarGivesControlBackAndSetsTheRunnerDown) {
    Become(longHand);
    SwingTrigger& first = Bar(true, false, Vector3(-3, 2.5f, 1.3f));
    SwingTrigger& last = Bar(false, true, Vector3(3, 2.5f, 6.3f));
    first.OnTriggerEnter(Runner());
    Frames(1);
    first.OnTriggerExit(Runner());
    EXPECT_FALSE(run->controllable);
    const Vector3 between = At();
    Frames(3);
    // Off the bar the runner is out of control and keeps its move, held by no bar.
    EXPECT_EQ(At(), between);
    EXPECT_EQ(Status(), 4);

    last.OnTriggerEnter(Runner());
    Frames(1);
    last.OnTriggerExit(Runner());
    EXPECT_TRUE(run->controllable);
    // Five frames after the exit the status is still 4, and by the eighth it is 1, so the landing
    // falls in the sixth to eighth frame.
    Frames(5);
    EXPECT_EQ(Status(), 4);
    Frames(3);
    EXPECT_EQ(Status(), 1);
}

TEST_F(SwingTriggerTest, LandingLeavesStatusAloneWhenControlWentAgain) {
    Become(longHand);
    SwingTrigger& last = Bar(true, true, Vector3(-3, 2.5f, 1.3f));
    last.OnTriggerEnter(Runner());
    Frames(1);
    last.OnTriggerExit(Runner());
    // Control goes while the landing is still pending. The ten frames after it run well past the
    // eighth, by which the status would otherwise be 1, so the landing must look at control when
    // it falls due and not only at the exit.
    Frames(3);
    run->controllable = false;
    Frames(10);
    EXPECT_EQ(Status(), 4);
}
