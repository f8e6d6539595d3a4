/*
 * Exercises the jump that a sensor starts on the runner: which contacts may start it, what it does
 * to the capsule, gravity and status, and how these come back. Become builds a runner of a chosen
 * shape with a sensor on its body; a test then calls OnTriggerEnter with a visitor of some layer,
 * starts the sequence itself, or lets physics report the contact. Frames moves the game on so that
 * later stages of the jump can be read. Become runs two frames of its own, so the tests set the
 * status after it.
 */
#include <gtest/gtest.h>

#include "CourseObjectTest.h"
#include "objects/JumpTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {

constexpr int32_t tall = 2;

class JumpTriggerTest : public CourseObjectTest {
  protected:
    void SetUp() override {
        CourseObjectTest::SetUp();
        // Control is on by default because a contact without it starts no jump; tests that need it
        // off clear it after Become.
        run->controllable = true;
    }

    // The runner in shape `id` with a jump sensor on its body, its capsule standing as the Tall
    // body's does.
    JumpTrigger& Become(int32_t id) {
        player->transformId = id;
        player->TransformBody();
        Frames(2);
        // Set by hand after the body change, because Standing compares the centre with exactly
        // this value.
        Capsule().center = Vector3(0, 1.5f, 0);
        GameObject& sensor = scene->CreateObject("JumpSensor");
        // Child 0 is the runner's current body, so the sensor can only be attached once
        // TransformBody has run.
        sensor.transform().SetParent(player->transform().GetChild(0), false);
        sensor.transform().localPosition = Vector3(0, 0.5f, 2);
        BoxCollider& volume = sensor.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        return sensor.AddComponent<JumpTrigger>();
    }

    CapsuleCollider& Capsule() const { return *player->GetComponentInChildren<CapsuleCollider>(); }
    // With height as the full extent, a standing capsule spans 0 to 3 and a lifted one 2.05 - 0.95
    // = 1.1 to 3: the top stays and the bottom rises.
    bool Lifted() const {
        return Capsule().center == Vector3(0, 2.05f, 0) && Capsule().height == 1.9f;
    }
    bool Standing() const {
        return Capsule().center == Vector3(0, 1.5f, 0) && Capsule().height == 3;
    }
};

struct JumpCase {
    int32_t shape;
    int status;
    int layer;
    bool controllable;
    bool jumps;
};

class JumpConditionTest : public JumpTriggerTest, public ::testing::WithParamInterface<JumpCase> {};

}  // namespace

TEST_P(JumpConditionTest, OnlyAControlledTallRunnerJumpsForAnObstaclePiece) {
    const JumpCase& c = GetParam();
    JumpTrigger& trigger = Become(c.shape);
    SetStatus(c.status);
    run->controllable = c.controllable;
    // Read before the contact, since a case without a jump expects whatever this shape's body had.
    const bool gravity = player->bodyRigidbody->useGravity;
    trigger.OnTriggerEnter(Visitor(c.layer));
    EXPECT_EQ(Lifted(), c.jumps);
    // A jump turns gravity off; otherwise the body keeps its own.
    EXPECT_EQ(player->bodyRigidbody->useGravity, !c.jumps && gravity);
    EXPECT_EQ(Status(), c.jumps ? 4 : c.status);
}

// The first two rows jump, from status 1 and from status 0. Each later row changes one field of
// the first row, so a failure points at a single condition.
INSTANTIATE_TEST_SUITE_P(
    Conditions, JumpConditionTest,
    ::testing::Values(JumpCase{tall, 1, 7, true, true}, JumpCase{tall, 0, 7, true, true},
                      JumpCase{0, 1, 7, true, false}, JumpCase{6, 1, 7, true, false},
                      JumpCase{tall, 4, 7, true, false}, JumpCase{tall, 1, 3, true, false},
                      JumpCase{tall, 1, 0, true, false}, JumpCase{tall, 1, 8, true, false},
                      JumpCase{tall, 1, 7, false, false}));

TEST_F(JumpTriggerTest, JumpLiftsTheColliderForHalfASecond) {
    JumpTrigger& trigger = Become(tall);
    SetStatus(1);
    trigger.OnTriggerEnter(Visitor(7));
    Frames(10);
    EXPECT_TRUE(Lifted());
    EXPECT_EQ(Status(), 4);
    EXPECT_FALSE(player->bodyRigidbody->useGravity);
    // By frame 20 the status is back at 1 while the capsule is still up: the status ends earlier
    // than the lift.
    Frames(10);
    EXPECT_TRUE(Lifted());
    EXPECT_EQ(Status(), 1);
    // A second piece while the move is under way starts no second jump.
    SetStatus(4);
    // Status 4 is what turns this contact away. A jump started here, at frame 20, would hold the
    // capsule up until about frame 50, so Standing would fail at frame 32.
    trigger.OnTriggerEnter(Visitor(7));
    SetStatus(1);
    Frames(12);
    EXPECT_TRUE(Standing());
    EXPECT_TRUE(player->bodyRigidbody->useGravity);
    EXPECT_EQ(Status(), 1);
}

TEST_F(JumpTriggerTest, WithoutControlTheJumpLeavesStatusAlone) {
    JumpTrigger& trigger = Become(tall);
    SetStatus(1);
    trigger.OnTriggerEnter(Visitor(7));
    // Control goes after the jump has begun. The status must then stay 2 where the jump would
    // otherwise write 1, yet capsule and gravity are still restored.
    run->controllable = false;
    SetStatus(2);
    Frames(20);
    EXPECT_EQ(Status(), 2);
    EXPECT_TRUE(Lifted());
    Frames(12);
    EXPECT_EQ(Status(), 2);
    EXPECT_TRUE(Standing());
    EXPECT_TRUE(player->bodyRigidbody->useGravity);
}

TEST_F(JumpTriggerTest, JumpStartedWithoutControlStillLiftsTheCollider) {
    JumpTrigger& trigger = Become(tall);
    run->controllable = false;
    SetStatus(1);
    // Starting the sequence directly skips the conditions in OnTriggerEnter. No frame runs before
    // the checks, so the lift has to happen within this call.
    trigger.StartSequence(trigger.Jump());
    EXPECT_TRUE(Lifted());
    EXPECT_FALSE(player->bodyRigidbody->useGravity);
    EXPECT_EQ(Status(), 1);
}

TEST_F(JumpTriggerTest, BodyChangedMidJumpGetsItsGravityBack) {
    Become(tall);
    GameObject& elsewhere = scene->CreateObject("Sensor");
    // This trigger sits on an object of its own, so its running sequence does not hang on the body
    // that is replaced below.
    JumpTrigger& trigger = elsewhere.AddComponent<JumpTrigger>();
    SetStatus(1);
    trigger.OnTriggerEnter(Visitor(7));
    ASSERT_TRUE(Lifted());
    player->transformId = 0;
    player->TransformBody();
    // Switched off on the new body by hand, so that finding it on later can only come from the end
    // of the jump.
    player->bodyRigidbody->useGravity = false;
    Frames(40);
    EXPECT_TRUE(player->bodyRigidbody->useGravity);
    // The new body's capsule was never lifted and is left as its template made it.
    EXPECT_NE(Capsule().center, Vector3(0, 2.05f, 0));
}

TEST_F(JumpTriggerTest, LowPieceEnteringTheSensorMakesTheRunnerJump) {
    JumpTrigger& trigger = Become(tall);
    SetStatus(1);
    GameObject& block = scene->CreateObject("Block");
    block.layer = 7;
    block.AddComponent<BoxCollider>();
    Rigidbody& body = block.AddComponent<Rigidbody>();
    body.isKinematic = true;
    // The block lies right on the sensor, so the contact comes out of the physics step and not
    // from a direct call.
    block.transform().SetPosition(trigger.transform().position());
    Frames(1);
    EXPECT_TRUE(Lifted());
    EXPECT_EQ(Status(), 4);
}
