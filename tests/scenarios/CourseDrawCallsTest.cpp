#include <gtest/gtest.h>

#include <algorithm>

#include "autopilot/Autopilot.h"
#include "platform/core/Screen.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/FramePlan.h"
#include "support/FreshGame.h"

// Whole levels of the real game, played by the autopilot, planned every few frames: a course
// frame must stay within the draw-call budget, which only instancing makes possible.
class CourseDrawCalls : public FreshGame {};

TEST_F(CourseDrawCalls, EveryFrameOfWholeLevelsStaysUnderTheBudget) {
    const FontAtlas font;
    for (int level : {1, 2, 6}) {
        SCOPED_TRACE(level);
        screenWidth = 540;
        screenHeight = 960;
        Start(level, 7);
        Autopilot pilot(*game);
        host->SetInputSource([&](long frame) { pilot.Act(frame); });
        FramePlan plan;
        int most = 0, mostObjects = 0;
        const auto measure = [&] {
            plan.Build(*scene, Screen::width, Screen::height, &font);
            most = std::max(most, plan.stats().drawCalls);
            mostObjects = std::max(mostObjects, plan.stats().objects);
        };
        // Every sixth frame, from the start-up's on.
        measure();
        while (host->frame() < 3600) {
            host->RunFrame();
            if ((host->frame() - 1) % 6 == 0) measure();
        }
        EXPECT_LT(most, 150);
        // Far more pieces than calls: the course really is drawn instanced.
        EXPECT_GT(mostObjects, 2 * most);
    }
}
