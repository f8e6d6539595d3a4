#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/host/FrameSteps.h"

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
        // A stall counts a third of a second, in ten steps.
        {Time::maximumDeltaTime, 10, Time::maximumDeltaTime / 10.0f},
        {5.0f, 10, Time::maximumDeltaTime / 10.0f},
        {0.0f, 1, 0.0f},
        {-1.0f, 1, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realDelta);
        const FrameSteps steps = FrameSteps::For(c.realDelta);
        EXPECT_EQ(c.count, steps.count);
        EXPECT_FLOAT_EQ(c.step, steps.step);
        EXPECT_LE(steps.step, FrameSteps::longestStep * 1.001f);
    }
}
