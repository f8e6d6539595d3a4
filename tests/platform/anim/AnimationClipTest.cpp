/*
 * Checks how an AnimationClip stores keys and samples them. Keys added under one path gather in
 * one track, with positions and rotations kept apart, and the latest key's time becomes the clip's
 * length. The tests sample tracks directly through PositionAt and RotationAt, which hold the end
 * keys outside their range. Looping is a separate step, done by WrapTime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "support/CapturedLog.h"

namespace {
// The angle in degrees of the turn that leads from a to b. It tells a quaternion from its
// negative: the two are the same orientation but come out 360 degrees apart, not 0.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}
}  // namespace

TEST(AnimationClip, PositionsBlendLinearlyAndHoldOutsideTheirKeys) {
    AnimationClip clip("Walk", true);
    // Given out of order on purpose.
    clip.AddPositionKey("Armature/Body.M", 1.0f, {2, 4, 0});
    clip.AddPositionKey("Armature/Body.M", 0.5f, {0, 0, 0});
    clip.AddPositionKey("Armature/Body.M", 2.0f, {2, 4, 10});
    // The three keys share a path and so share one track.
    ASSERT_EQ(clip.tracks().size(), 1u);
    const AnimationClip::Track& track = clip.tracks()[0];
    // The length is the time of the last key, 2, and not the 1.5 between the first and the last.
    EXPECT_EQ(clip.length(), 2.0f);
    // A track without rotation keys gives no value rather than an identity rotation, so a caller
    // can leave the bone's rotation alone.
    EXPECT_FALSE(track.RotationAt(1).has_value());

    struct Case {
        float time;
        Vector3 position;
    };
    // At 0.75 the time is halfway from the key at 0.5 to the one at 1, giving (1, 2, 0). At 1.25
    // it is a quarter of the way to the last key, giving z 2.5.
    const Case cases[] = {
        {0.0f, {0, 0, 0}},     {0.5f, {0, 0, 0}},  {0.75f, {1, 2, 0}}, {1.0f, {2, 4, 0}},
        {1.25f, {2, 4, 2.5f}}, {2.0f, {2, 4, 10}}, {3.0f, {2, 4, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Math::Approximately(*track.PositionAt(c.time), c.position)) << c.time;
    }
}

TEST(AnimationClip, RotationsSlerpAlongTheShorterArc) {
    AnimationClip clip("Turn", false);
    clip.AddRotationKey("Head", 0, Math::Euler(0, 0, 0));
    clip.AddRotationKey("Head", 1, Math::Euler(0, 90, 0));
    // The start orientation again with the other sign: the way back must still be the short one.
    clip.AddRotationKey("Head", 2, -Math::Euler(0, 0, 0));
    const AnimationClip::Track& track = clip.tracks()[0];

    struct Case {
        float time;
        Quaternion rotation;
    };
    // At 1.5 the long way round would give 225 degrees instead of 45. At 5 the last key is held,
    // and it must come out with its sign turned to match the earlier keys, or AngleBetween would
    // report 360.
    const Case cases[] = {
        {0.0f, Math::Euler(0, 0, 0)},  {0.25f, Math::Euler(0, 22.5f, 0)},
        {0.5f, Math::Euler(0, 45, 0)}, {1.0f, Math::Euler(0, 90, 0)},
        {1.5f, Math::Euler(0, 45, 0)}, {5.0f, Math::Euler(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const Quaternion q = *track.RotationAt(c.time);
        EXPECT_NEAR(glm::length(q), 1, 1e-5f) << c.time;
        EXPECT_NEAR(AngleBetween(q, c.rotation), 0, 0.05f) << c.time;
    }
}

TEST(AnimationClip, SecondKeyAtTheSameTimeReplacesTheFirst) {
    AnimationClip clip("Pose", false);
    clip.AddPositionKey("", 0, {1, 0, 0});
    clip.AddPositionKey("", 0, {0, 1, 0});
    clip.AddRotationKey("", 0, Math::Euler(0, 30, 0));
    // The rotation key at the same time does not displace the position key, as each kind has its
    // own list.
    EXPECT_EQ(clip.tracks()[0].positions.size(), 1u);
    EXPECT_TRUE(Math::Approximately(*clip.tracks()[0].PositionAt(0), {0, 1, 0}));
    EXPECT_EQ(clip.length(), 0);
}

TEST(AnimationClip, WrapTimeLoopsOrClampsAtTheEnd) {
    AnimationClip loop("Run", true);
    loop.AddPositionKey("", 0, {});
    loop.AddPositionKey("", 0.8f, {});
    AnimationClip once("Win", false);
    once.AddPositionKey("", 0, {});
    once.AddPositionKey("", 0.8f, {});
    // Without keys the length is 0, and WrapTime must return 0 instead of dividing by it.
    AnimationClip empty("Nothing", true);

    struct Case {
        const AnimationClip* clip;
        float time;
        float wrapped;
    };
    // The loop's end already counts as its start, so 0.8 gives 0, and 2.6 is three passes of 0.8
    // plus 0.2. Negative times count back from the end: -0.2 gives 0.6. The one-shot clip is held
    // between 0 and 0.8 instead.
    const Case cases[] = {
        {&loop, 0, 0},       {&loop, 0.4f, 0.4f},  {&loop, 0.8f, 0},    {&loop, 1.0f, 0.2f},
        {&loop, 2.6f, 0.2f}, {&loop, -0.2f, 0.6f}, {&once, 0.4f, 0.4f}, {&once, 0.8f, 0.8f},
        {&once, 5.0f, 0.8f}, {&once, -1.0f, 0},    {&empty, 3.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.clip->WrapTime(c.time), c.wrapped, 1e-5f) << c.clip->name << " " << c.time;
    }
}

TEST(AnimationClip, KeysAtTimesThatAreNotFiniteAreRefused) {
    // Has to exist before the bad keys are added, since it gathers the lines logged while it
    // lives.
    TestSupport::CapturedLog log;
    AnimationClip clip("Broken", true);
    clip.AddPositionKey("Bone", 0.5f, {1, 1, 1});
    clip.AddPositionKey("Bone", std::numeric_limits<float>::quiet_NaN(), {9, 9, 9});
    clip.AddRotationKey("Bone", std::numeric_limits<float>::infinity(), Math::Euler(0, 90, 0));
    EXPECT_EQ(log.lines.size(), 2u);
    // An accepted infinite key would have made the length infinite. Each refused key costs one log
    // line and leaves the track as it was.
    EXPECT_EQ(clip.length(), 0.5f);
    EXPECT_EQ(clip.tracks()[0].positions.size(), 1u);
    EXPECT_TRUE(clip.tracks()[0].rotations.empty());
}
