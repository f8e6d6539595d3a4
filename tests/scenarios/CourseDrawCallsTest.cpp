#include <gtest/gtest.h>

#include <algorithm>

#include "autopilot/Autopilot.h"
#include "content/Content.h"
#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/render/FramePlan.h"

// Whole levels of the real game, played by the autopilot, planned every few frames: a course
// frame must stay within the draw-call budget, which only instancing makes possible.
TEST(CourseDrawCalls, EveryFrameOfWholeLevelsStaysUnderTheBudget) {
    const FontAtlas font;
    Screen::width = 540;
    Screen::height = 960;
    for (int level : {1, 2, 6}) {
        SCOPED_TRACE(level);
        PlayerData record;
        record.currentLevel = level;
        SaveSystem::KeepInMemory(record);
        Time::Reset();
        Input::Reset();
        Random::InitState(7);
        Scene scene;
        Content::BuildGameScene(scene);
        HeadlessHost host(scene);
        Autopilot pilot;
        host.SetInputSource([&](long frame) { pilot.Act(frame); });
        FramePlan plan;
        int most = 0, mostObjects = 0;
        for (long frame = 0; frame < 3600; ++frame) {
            host.RunFrame();
            if (frame % 6 != 0) continue;
            plan.Build(scene, Screen::width, Screen::height, &font);
            most = std::max(most, plan.stats().drawCalls);
            mostObjects = std::max(mostObjects, plan.stats().objects);
        }
        EXPECT_LT(most, 150);
        // Far more pieces than calls: the course really is drawn instanced.
        EXPECT_GT(mostObjects, 2 * most);
    }
    Input::Reset();
    SaveSystem::UseSaveFile();
    Screen::width = 1080;
    Screen::height = 1920;
}
