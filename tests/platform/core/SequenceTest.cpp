/*
 * Runs coroutines on a component and records the frame number each time one of them resumes.
 * StartSequence runs a sequence up to its first wait at once; after that it advances only as the
 * scene is stepped. Waits are checked against scaled game time, a flag or the next frame, and a
 * sequence ends for good when its object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
struct Runner : Component {
    std::vector<long> marks;
    Sequence WaitThenMark(float seconds) {
        marks.push_back(Time::frameCount);
        co_await Wait(seconds);
        marks.push_back(Time::frameCount);
    }
    // The flag is held by reference across the wait, so the caller's variable must outlive the
    // sequence.
    Sequence UntilThenMark(const bool& flag) {
        co_await WaitUntil([&] { return flag; });
        marks.push_back(Time::frameCount);
    }
    Sequence Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            marks.push_back(Time::frameCount);
        }
    }
    Sequence DeactivateSelf() {
        co_await NextFrame();
        gameObject().SetActive(false);
        marks.push_back(-1);  // runs on to the next wait, as it was already running
        co_await NextFrame();
        marks.push_back(-2);
    }
};

// The order of the members matters: each initializer uses the one before it, and the scene, being
// first, is destroyed last.
struct Fixture {
    Scene scene;
    GameObject& go = scene.CreateObject("R");
    Runner& r = go.AddComponent<Runner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1 / 60.f);
    }
};
}  // namespace

TEST(Sequence, WaitResumesOnTheFrameWhereItsTimeIsReached) {
    struct Case {
        float seconds;
        long framesOfWait;
    };
    // At 60 steps a second, 1.5 seconds take 90 frames. A wait of zero still takes one, and 0.02
    // seconds are 1.2 frames, which round up to two.
    for (Case c : {Case{1.5f, 90}, Case{0, 1}, Case{1 / 60.f, 1}, Case{0.02f, 2}}) {
        Fixture f;
        f.Frames(4);
        f.r.StartSequence(f.r.WaitThenMark(c.seconds));
        ASSERT_EQ(f.r.marks, (std::vector<long>{4}));  // the first step ran at once
        // Stops one frame short to show that the wait does not end early; the single frame after
        // it must end it.
        f.Frames(static_cast<int>(c.framesOfWait) - 1);
        EXPECT_EQ(f.r.marks.size(), 1u) << c.seconds;
        f.Frames(1);
        EXPECT_EQ(f.r.marks, (std::vector<long>{4, 4 + c.framesOfWait})) << c.seconds;
    }
}

TEST(Sequence, WaitIsFrozenAtTimeScaleZero) {
    Fixture f;
    f.r.StartSequence(f.r.WaitThenMark(0.5f));
    f.Frames(10);
    // Ten frames have used a third of the half second. The frozen frames add nothing to the wait
    // but still count as frames.
    Time::timeScale = 0;
    f.Frames(100);
    EXPECT_EQ(f.r.marks.size(), 1u);
    Time::timeScale = 1;
    f.Frames(19);
    EXPECT_EQ(f.r.marks.size(), 1u);
    f.Frames(1);
    // Half a second is 30 frames: 10 before the freeze and 20 after it. With the 100 frozen ones
    // that makes frame 130.
    EXPECT_EQ(f.r.marks.back(), 130);
}

TEST(Sequence, WaitUntilAndNextFrameAreTestedOnceAFrameFromTheNext) {
    Fixture f;
    bool flag = true;
    // The flag is already true, yet the first test waits for the next frame, so nothing is marked
    // at once.
    f.r.StartSequence(f.r.UntilThenMark(flag));
    EXPECT_TRUE(f.r.marks.empty());
    f.Frames(1);
    EXPECT_EQ(f.r.marks, (std::vector<long>{1}));
    f.r.marks.clear();
    f.r.StartSequence(f.r.Frames());
    f.Frames(4);
    // Started after frame 1, the loop marks the next three frames, and the fourth step finds it
    // finished.
    EXPECT_EQ(f.r.marks, (std::vector<long>{2, 3, 4}));
}

TEST(Sequence, StopsForGoodWhenItsObjectIsDeactivatedOrDestroyed) {
    {
        Fixture f;
        f.r.StartSequence(f.r.WaitThenMark(0.1f));
        f.Frames(2);
        // Off and on again with no step between them is enough to stop the sequence; activation
        // does not bring it back.
        f.go.SetActive(false);
        f.go.SetActive(true);
        f.Frames(20);
        EXPECT_EQ(f.r.marks.size(), 1u);
    }
    {
        Fixture f;
        f.r.StartSequence(f.r.DeactivateSelf());
        f.Frames(1);
        f.go.SetActive(true);
        f.Frames(5);
        // The first mark was made after the object was switched off, within a stretch already
        // running. The wait after it never resumes, even though the object is active again.
        EXPECT_EQ(f.r.marks, (std::vector<long>{-1}));
    }
    {
        Fixture f;
        f.r.StartSequence(f.r.WaitThenMark(0.1f));
        Destroy(f.go);
        f.Frames(20);
        // The runner is freed along with its object, so this asks the scene and does not read the
        // marks.
        EXPECT_EQ(f.scene.objectCount(), 0u);
    }
}
