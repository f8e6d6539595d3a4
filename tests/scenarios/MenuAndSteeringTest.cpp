// A touch starts the run only on empty screen, and a drag steers by its sideways travel.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "Scenario.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {
std::string Tap(Vector2 at) {
    return "at 0 down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nat 1 up\n";
}

struct MenuTouch {
    const char* name;
    // Below "PlayerInterface"; none for the empty screen.
    std::optional<const char*> button;
    bool starts;
};

class MenuTouchTest : public Scenario, public ::testing::WithParamInterface<MenuTouch> {};

TEST_P(MenuTouchTest, OnlyATouchOnEmptyScreenStartsTheRun) {
    const MenuTouch& c = GetParam();
    Start(2, 5);
    host->Run(10);
    ASSERT_FALSE(run->started);
    const Vector2 at = c.button ? Centre("PlayerInterface/" + std::string(*c.button)) : EmptyScreen;
    ASSERT_EQ(scene->FindSystem<EventSystem>()->Raycast(at) != nullptr, c.button.has_value());
    Script(Tap(at));
    host->Run(30);
    EXPECT_EQ(run->started, c.starts);
    EXPECT_EQ(player->running, c.starts);
    EXPECT_EQ(enemy->gameObject().activeSelf(), c.starts);
    EXPECT_EQ(player->xTarget, 0) << "a touch alone steers nowhere";
}

INSTANTIATE_TEST_SUITE_P(
    Touches, MenuTouchTest,
    ::testing::Values(MenuTouch{"AudioButton", "MenuBackground/AudioButton", false},
                      MenuTouch{"ShopButton", "MenuBackground/ShopButton", false},
                      MenuTouch{"EmptyScreen", std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

using SteeringTest = Scenario;

TEST_F(SteeringTest, SixtyPixelsOfDragSteerOneUnitWithinTheLimits) {
    Start(2, 5);
    host->Run(10);
    ASSERT_EQ(scene->Find("PlayerInterface")->GetComponent<Canvas>()->scaleFactor(), 1);
    struct Step {
        const char* touch;
        float xTarget;
    };
    const Step steps[] = {
        {"down 540 700", 0},      // starts the run; the frame a drag begins steers by nothing
        {"move 600 700", 1},      // 60 pixels to the right
        {"move 1000 700", 4.5f},  // a long drag stops at the limit
        {"move 940 700", 3.5f},   // and a drag back leaves it at once
        {"up", 3.5f},             // lifting forgets where the finger was
        {"down 100 700", 3.5f},   // a new drag starts from the runner's target...
        {"move 40 700", 2.5f},    // ...not from the old finger's place
        {"move 40 700", 2.5f},    // a finger held still steers by nothing
    };
    std::string script;
    for (size_t i = 0; i < std::size(steps); ++i) {
        script += "at " + std::to_string(i) + " " + steps[i].touch + "\n";
    }
    Script(script);
    for (const Step& step : steps) {
        host->RunFrame();
        EXPECT_FLOAT_EQ(player->xTarget, step.xTarget) << "after " << step.touch;
    }
    EXPECT_TRUE(run->started);
}
}  // namespace
