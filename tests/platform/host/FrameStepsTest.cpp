/*
 * Checks how the real time of one frame is cut into equal steps, and how those steps are then run
 * on a scene. For turns a duration into a count and a step length; Run goes through them, calling
 * back with the frame number before each step and advancing the caller's counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/host/FrameSteps.h"
#include "platform/input/Input.h"

TEST(FrameSteps, SlowFramesAreRunAsEqualShortSteps) {
    struct Case {
        float realDelta;
        int count;
        float step;
    } cases[] = {
        {1.0f / 60.0f, 1, 1.0f / 60.0f},
        {1.0f / 30.0f, 1, 1.0f / 30.0f},
        {0.05f, 2, 0.025f},
        {0.1f, 3, 0.1f / 3.0f},
        {0.13f, 4, 0.0325f},
        {Time::maximumDeltaTime, 10, Time::maximumDeltaTime / 10.0f},
        // A stall is caught up in full, up to five seconds.
        {2.0f, 60, 2.0f / 60.0f},
        {FrameSteps::longestCatchUp, 150, FrameSteps::longestCatchUp / 150.0f},
        {60.0f, 150, FrameSteps::longestCatchUp / 150.0f},
        {0.0f, 1, 0.0f},
        {-1.0f, 1, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1, 0.0f},
    };
    // The count is the duration divided by about a thirtieth of a second, rounded up: 0.13 gives
    // 3.9, so 4 steps of 0.0325. Zero, negative and NaN durations still give one step, of length
    // zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realDelta);
        const FrameSteps steps = FrameSteps::For(c.realDelta);
        EXPECT_EQ(c.count, steps.count);
        EXPECT_FLOAT_EQ(c.step, steps.step);
        // The small margin allows for float rounding when the duration is divided by the count.
        EXPECT_LE(steps.step, FrameSteps::longestStep * 1.001f);
    }
}

namespace {
struct StepLog : Component {
    std::vector<float> deltas;
    std::vector<TouchPhase> phases;
    void Update() override {
        deltas.push_back(Time::unscaledDeltaTime);
        // GetTouch(0) needs a touch to exist, so frames without one add a delta but no phase.
        if (Input::touchCount()) phases.push_back(Input::GetTouch(0).phase);
    }
};
}  // namespace

TEST(FrameSteps, EachStepIsAWholeFrameWithItsOwnInput) {
    Scene scene;
    StepLog& log = scene.CreateObject("Log").AddComponent<StepLog>();
    std::vector<long> asked;
    long frame = 7;
    FrameSteps::For(0.1f).Run(
        scene,
        [&](long f) {
            asked.push_back(f);
            // The finger goes down inside the callback for frame 7 and must already be seen by
            // that same step's Update, not by the next one.
            if (f == 7) Input::Down(0, {1, 1});
        },
        frame);
    // The counter is left at the first frame not yet run: 7 plus three steps.
    EXPECT_EQ(10, frame);
    EXPECT_EQ((std::vector<long>{7, 8, 9}), asked);
    ASSERT_EQ(3u, log.deltas.size());
    for (float delta : log.deltas) EXPECT_FLOAT_EQ(0.1f / 3.0f, delta);
    // The finger put down before the first step began there and stands still in the others.
    EXPECT_EQ((std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                       TouchPhase::Stationary}),
              log.phases);
}
