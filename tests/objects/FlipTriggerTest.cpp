/*
 * Checks how the three triggers of the flip area change the run state, the player and their own
 * colliders when the runner, the enemy or something on another layer enters. Most tests call
 * OnTriggerEnter directly with a chosen collider, which shows one reaction in isolation. The last
 * one moves the player into the areas and steps the scene, so there the contacts come from the
 * physics. All start from the running state written in SetUp.
 */
#include <gtest/gtest.h>

#include "CourseObjectTest.h"
#include "motion/AfterimageEffect.h"
#include "motion/LocalResize.h"
#include "objects/FlipTrigger.h"
#include "objects/FlippingTrigger.h"
#include "objects/StartFlippingTrigger.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {

class FlipTriggerTest : public CourseObjectTest {
  protected:
    // The base SetUp comes first because it creates the run and player written to here. The
    // steering target of 3 is off the middle, so a trigger that resets it to 0 shows.
    void SetUp() override {
        CourseObjectTest::SetUp();
        // A run under way, just before the flip area.
        run->started = true;
        run->controllable = true;
        player->running = true;
        player->xTarget = 3;
        SetStatus(1);
    }

    GameObject& Area(const char* name) const { return At(std::string("FlipArea/") + name); }
    template <class T>
    T& Trigger(const char* name) const {
        // T must sit on the named object itself, not on a child.
        return *Area(name).GetComponent<T>();
    }
    // A disabled collider gets no contacts from the physics, so this flag tells whether a trigger
    // can still go off. Direct calls to OnTriggerEnter do not pass through the physics, hence the
    // separate check.
    bool Armed(const char* name) const { return Area(name).GetComponent<Collider>()->enabled; }
    Collider& Runner() const { return *player->bodyCollider; }
    Collider& Chaser() const { return *enemy->GetComponent<Collider>(); }
};

}  // namespace

TEST_F(FlipTriggerTest, StartFlippingStopsSteeringAndHeadsForTheMiddleEveryTime) {
    auto& start = Trigger<StartFlippingTrigger>("StartFlippingTrigger");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Everything the trigger is expected to change is first put to another value, so the
        // second pass proves a second reaction and not leftovers of the first.
        run->flipping = false;
        run->controllable = true;
        player->xTarget = 3;
        SetStatus(4);
        start.OnTriggerEnter(Runner());
        EXPECT_TRUE(run->flipping);
        EXPECT_FALSE(run->controllable);
        EXPECT_EQ(player->xTarget, 0);
        EXPECT_EQ(Status(), 1);
        EXPECT_TRUE(Armed("StartFlippingTrigger"));
    }
}

TEST_F(FlipTriggerTest, EnemyPassingTheStartShrinksAndDisarmsIt) {
    AfterimageEffect& afterimages = *enemy->GetComponent<AfterimageEffect>();
    afterimages.enabled = false;
    enemy->GetComponent<LocalResize>()->velocity = 1;
    // The enemy must be active: a sound on an inactive object stays silent, and the resize has to
    // advance in the frames below.
    enemy->gameObject().SetActive(true);
    enemy->transform().SetPosition(Vector3(0, 0, -40));
    Trigger<StartFlippingTrigger>("StartFlippingTrigger").OnTriggerEnter(Chaser());
    EXPECT_FALSE(Armed("StartFlippingTrigger"));
    EXPECT_EQ(afterimages.time, 0.25f);
    EXPECT_TRUE(enemy->miniaturizeAudio->isPlaying());
    EXPECT_FALSE(run->flipping);
    EXPECT_TRUE(run->controllable);
    // Three frames are 0.05 s, so the check asks only that the shrink has begun, not that it has
    // finished.
    Frames(3);
    EXPECT_LT(enemy->transform().localScale.x, 1);
}

TEST_F(FlipTriggerTest, FlippingStopsTheRunnerOnce) {
    Trigger<FlippingTrigger>("FlippingTrigger").OnTriggerEnter(Runner());
    EXPECT_FALSE(player->running);
    EXPECT_EQ(Status(), 0);
    EXPECT_FALSE(Armed("FlippingTrigger"));
}

TEST_F(FlipTriggerTest, FlipBeginsTheEndChaseOnce) {
    run->flipping = true;
    Trigger<FlipTrigger>("FlipTrigger").OnTriggerEnter(Runner());
    EXPECT_FALSE(run->flipping);
    EXPECT_TRUE(run->flipped);
    EXPECT_FALSE(Armed("FlipTrigger"));
}

TEST_F(FlipTriggerTest, EnemyAndOtherLayersChangeNothingAtTheFlippingAndFlipTriggers) {
    run->flipping = true;
    for (int layer : {0, 6, 7, 10}) {
        SCOPED_TRACE(layer);
        // Layer 6 is represented by the enemy's real collider, the others by a bare visitor.
        Collider& other = layer == 6 ? Chaser() : Visitor(layer);
        Trigger<FlippingTrigger>("FlippingTrigger").OnTriggerEnter(other);
        Trigger<FlipTrigger>("FlipTrigger").OnTriggerEnter(other);
        EXPECT_TRUE(player->running);
        EXPECT_EQ(Status(), 1);
        EXPECT_TRUE(run->flipping);
        EXPECT_FALSE(run->flipped);
        EXPECT_TRUE(Armed("FlippingTrigger"));
        EXPECT_TRUE(Armed("FlipTrigger"));
    }
    // Layer 6 is left out because the enemy does set off the start trigger, as its own test shows.
    for (int layer : {0, 7, 10}) {
        Trigger<StartFlippingTrigger>("StartFlippingTrigger").OnTriggerEnter(Visitor(layer));
    }
    EXPECT_EQ(player->xTarget, 3);
    EXPECT_TRUE(run->controllable);
    EXPECT_TRUE(Armed("StartFlippingTrigger"));
}

TEST_F(FlipTriggerTest, RunnerPassingTheAreaTwiceMeetsTheStartAgainButNotTheOthers) {
    // Not running and kinematic, the player stays where the test puts it instead of being carried
    // on between frames.
    player->running = false;
    player->bodyRigidbody->isKinematic = true;
    auto enter = [&](const char* name) {
        player->transform().SetPosition(Vector3(0, 0, Area(name).transform().position().z));
        Frames(1);
    };
    // The frame spent outside ends the contact. Without it the next enter would continue the old
    // overlap and bring no new OnTriggerEnter.
    auto leave = [&] {
        player->transform().SetPosition(Vector3(0, 0, 0));
        Frames(1);
    };
    enter("StartFlippingTrigger");
    EXPECT_TRUE(run->flipping);
    leave();
    run->flipping = false;
    enter("StartFlippingTrigger");
    EXPECT_TRUE(run->flipping);
    leave();

    enter("FlipTrigger");
    EXPECT_TRUE(run->flipped);
    leave();
    // Both flags are set to the opposite of what the trigger writes, so a second firing would show
    // in either.
    run->flipped = false;
    run->flipping = true;
    enter("FlipTrigger");
    EXPECT_FALSE(run->flipped);
    EXPECT_TRUE(run->flipping);
}
