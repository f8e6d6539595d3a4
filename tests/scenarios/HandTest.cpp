// A person's hand as the autopilot plays with it: aims that miss by Gaussian errors of their own
// generator, and a finger whose touches reach the game a reaction time late, in order.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "autopilot/Finger.h"
#include "autopilot/Hand.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
std::vector<float> Errors(const Hand& hand, uint32_t seed, int count) {
    RandomGenerator random(seed);
    std::vector<float> errors;
    for (int i = 0; i < count; ++i) errors.push_back(hand.AimError(random));
    return errors;
}

TEST(HandTest, AimErrorsSpreadAsTheHandsDeviationAroundTheAim) {
    const Hand hand{0, 20, 0};
    const std::vector<float> errors = Errors(hand, 7, 20000);
    double sum = 0, squares = 0;
    int within = 0;
    for (float e : errors) {
        sum += e;
        squares += static_cast<double>(e) * e;
        if (std::abs(e) < 20) ++within;
    }
    const double mean = sum / static_cast<double>(errors.size());
    EXPECT_NEAR(mean, 0, 0.5);
    EXPECT_NEAR(std::sqrt(squares / static_cast<double>(errors.size()) - mean * mean), 20, 0.5);
    // Two aims in three miss by less than one deviation.
    EXPECT_NEAR(within / static_cast<double>(errors.size()), 0.683, 0.01);
}

TEST(HandTest, ASeedGivesTheSameErrorsAndTheGameItsOwnCourse) {
    const Hand hand{0, 20, 0};
    EXPECT_EQ(Errors(hand, 3, 50), Errors(hand, 3, 50));
    EXPECT_NE(Errors(hand, 3, 50), Errors(hand, 4, 50));
    // The course is drawn from the shared generator; the hand must not draw from it.
    Random::InitState(17);
    const int first = Random::Range(0, 1 << 30);
    Random::InitState(17);
    Errors(hand, 17, 50);
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

TEST(HandTest, AHandThatNeverMissesDrawsNothing) {
    RandomGenerator random(5);
    RandomGenerator untouched(5);
    EXPECT_EQ((Hand{0.2f, 0, 2000}.AimError(random)), 0);
    EXPECT_EQ(random.Next(), untouched.Next());
}

class FingerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
    }
    void TearDown() override {
        Time::Reset();
        Input::Reset();
    }
    // The finger's touches handed over, then the touch list as the next frame reads it.
    static void Frame(Finger& finger, float now) {
        Time::realtimeSinceStartup = now;
        finger.Deliver();
        Input::BeginFrame();
    }
};

TEST_F(FingerTest, TouchesReachTheGameAReactionTimeLateInTheOrderMade) {
    Finger finger(0.2f);
    finger.Down({540, 700});
    Frame(finger, 0);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(finger.Busy());
    Frame(finger, 0.1f);
    EXPECT_EQ(Input::touchCount(), 0);
    finger.MoveTo({600, 700});
    EXPECT_FLOAT_EQ(finger.TravelOnItsWay(), 60) << "the finger knows where it has gone";

    Frame(finger, 0.2f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 700));
    EXPECT_FLOAT_EQ(finger.TravelOnItsWay(), 60);

    Frame(finger, 0.3f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(600, 700));
    // Handed over in this frame, not yet felt by the game: still on its way.
    EXPECT_FLOAT_EQ(finger.TravelOnItsWay(), 60);
    EXPECT_TRUE(finger.Busy());
    Frame(finger, 0.35f);
    EXPECT_FLOAT_EQ(finger.TravelOnItsWay(), 0);
    EXPECT_FALSE(finger.Busy());

    finger.Up();
    Frame(finger, 0.5f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Frame(finger, 0.55f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(FingerTest, WithoutAReactionTimeTouchesGoStraightIn) {
    Finger finger(0);
    finger.Down({100, 200});
    EXPECT_FALSE(finger.Busy());
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    finger.MoveTo({130, 200});
    EXPECT_FLOAT_EQ(finger.TravelOnItsWay(), 0);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 200));
}
}  // namespace
