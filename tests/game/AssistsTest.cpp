// The assists in the real game: a sensitivity scales the drag, steering help settles the runner
// on a lane's middle while the finger rests or is lifted, and the settings screen chooses them.
// Off, steering is the rules' own (RunTest's steering cases, which play with the defaults).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "data/Assists.h"
#include "game/GameplayManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {
// The canvas is scaled by 0.5, so 30 pixels of finger travel steer by one unit.
constexpr float u = 30;
// Long enough for any settling to be over.
constexpr int settled = 30;

PlayerData Level(int32_t level) {
    PlayerData record;
    record.currentLevel = level;
    return record;
}
}  // namespace

class AssistsTest : public GameSceneTest {
  protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Down(float x) {
        Input::Down(0, Vector2(x, 900));
        Frame();
    }
    void MoveTo(float x) {
        Input::MoveTo(0, Vector2(x, 900));
        Frame();
    }
    void Up() {
        Input::Up(0);
        Frame();
    }
    void Tap(const std::string& path) {
        const Vector2 at = Centre(path);
        Input::Down(0, at);
        Frame();
        Input::Up(0);
        Frame();
    }
    // At level 2 (no tutorial) with `assists`, the run started by a tap on empty screen.
    void StartRun(const Assists& assists) {
        StartScene(Level(2));
        game->state.assists = assists;
        Down(540);
        Up();
        ASSERT_TRUE(run->started);
    }
    float xTarget() const { return player->xTarget; }

    const std::string settings = "PlayerInterface/SettingsBackground";
};

class SensitivityTest : public AssistsTest, public ::testing::WithParamInterface<float> {};

TEST_P(SensitivityTest, ScalesHowFarADragMovesTheTarget) {
    const float sensitivity = GetParam();
    StartRun({.sensitivity = sensitivity});
    Down(100);
    MoveTo(100 + u);
    EXPECT_FLOAT_EQ(xTarget(), sensitivity);
    MoveTo(100 + 2 * u);
    EXPECT_FLOAT_EQ(xTarget(), 2 * sensitivity);
    // Still within the steering limit, wherever the finger goes.
    MoveTo(100 + 20 * u);
    EXPECT_FLOAT_EQ(xTarget(), 4.5f);
}

INSTANTIATE_TEST_SUITE_P(Offered, SensitivityTest, ::testing::Values(0.5f, 1.0f, 1.25f, 2.0f));

struct Settle {
    const char* name;
    bool help;
    // Units of drag from the start, then whether the finger lifts.
    float drag;
    bool lift;
    // The target once the finger has rested or lifted for half a second.
    float rests;
};

class SteeringHelpTest : public AssistsTest, public ::testing::WithParamInterface<Settle> {};

TEST_P(SteeringHelpTest, SettlesOnTheNearestLanesMiddleOnceTheFingerRestsOrLifts) {
    const Settle& c = GetParam();
    StartRun({.steeringHelp = c.help});
    Down(300);
    MoveTo(300 + c.drag * u);
    EXPECT_FLOAT_EQ(xTarget(), std::clamp(c.drag, -4.5f, 4.5f))
        << "a finger that moves steers as the rules do";
    if (c.lift) Up();
    Frames(settled);
    EXPECT_FLOAT_EQ(xTarget(), c.rests);
    EXPECT_NEAR(player->transform().position().x, c.rests, 1e-3f) << "the runner follows";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteeringHelpTest,
    ::testing::Values(Settle{"Rests", true, 1.3f, false, 1.5f},
                      Settle{"RestsPastTheMiddle", true, 1.8f, false, 1.5f},
                      Settle{"Lifts", true, -2.2f, true, -2.5f},
                      Settle{"OnALaneBorder", true, 1, false, 1.5f},
                      Settle{"AtTheLimit", true, 20, true, 4.5f},
                      Settle{"OffItStaysWhereTheDragLeftIt", false, 1.3f, false, 1.3f},
                      Settle{"OffALiftLeavesItThere", false, -2.2f, true, -2.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssistsTest, SteeringHelpWaitsWhileTheFingerKeepsMoving) {
    StartRun({.steeringHelp = true});
    Down(300);
    // A slow slide of a tenth of a lane a frame for half a second.
    for (int frame = 1; frame <= settled; ++frame) {
        MoveTo(300 + 0.1f * u * static_cast<float>(frame));
        ASSERT_NEAR(xTarget(), 0.1f * static_cast<float>(frame), 1e-4f) << frame;
    }
    Frames(settled);
    EXPECT_FLOAT_EQ(xTarget(), 2.5f);
}

TEST_F(AssistsTest, TheSettingsScreenChoosesTheAssistsAndTellsEachChange) {
    StartScene(Level(2));
    std::vector<Assists> told;
    const GameEvents::Subscription hearing = game->events.Subscribe([&](const AnyGameEvent& e) {
        if (const auto* changed = std::get_if<GameEvent::AssistsChanged>(&e)) {
            told.push_back(changed->assists);
        }
    });
    Tap("PlayerInterface/MenuBackground/SettingsButton");
    ASSERT_EQ(game->state.screen, GameScreen::Settings);
    EXPECT_FALSE(At("PlayerInterface/MenuBackground").activeSelf());
    Text& help = Get<Text>(settings + "/SteeringHelpButton/Text");
    Text& sensitivity = Get<Text>(settings + "/SensitivityText");
    EXPECT_EQ(help.text, "OFF");
    EXPECT_EQ(sensitivity.text, "1x");
    // A touch on the screen's empty middle starts no run.
    Down(270);
    Up();
    EXPECT_FALSE(run->started);

    Tap(settings + "/SteeringHelpButton");
    EXPECT_TRUE(game->state.assists.steeringHelp);
    EXPECT_EQ(help.text, "ON");
    const std::vector<std::pair<const char*, float>> steps{
        {"SensitivityUp", 1.25f},  {"SensitivityUp", 1.5f},    {"SensitivityUp", 2},
        {"SensitivityUp", 2},      {"SensitivityDown", 1.5f},  {"SensitivityDown", 1.25f},
        {"SensitivityDown", 1},    {"SensitivityDown", 0.75f}, {"SensitivityDown", 0.625f},
        {"SensitivityDown", 0.5f}, {"SensitivityDown", 0.5f}};
    for (const auto& [button, expected] : steps) {
        SCOPED_TRACE(button);
        Tap(settings + "/" + button);
        EXPECT_FLOAT_EQ(game->state.assists.sensitivity, expected);
    }
    EXPECT_EQ(sensitivity.text, "0.5x");
    ASSERT_EQ(told.size(), 1 + steps.size());
    EXPECT_EQ(told.front(), (Assists{.sensitivity = 1, .steeringHelp = true}));
    EXPECT_EQ(told.back(), (Assists{.sensitivity = 0.5f, .steeringHelp = true}));

    Tap(settings + "/BackButton");
    EXPECT_EQ(game->state.screen, GameScreen::Menu);
    EXPECT_FALSE(At("PlayerInterface/SettingsBackground").activeSelf());
    EXPECT_TRUE(At("PlayerInterface/MenuBackground").activeSelf());
    Down(540);
    Up();
    EXPECT_TRUE(run->started) << "the menu starts the run again";
    EXPECT_EQ(game->state.assists, (Assists{.sensitivity = 0.5f, .steeringHelp = true}));
}

TEST_F(AssistsTest, TheSettingsOverThePauseScreenKeepTheRunHeld) {
    StartRun({});
    Frames(30);
    manager->PauseButton();
    ASSERT_EQ(game->state.screen, GameScreen::Paused);
    const float z = player->transform().position().z;
    Tap("PlayerInterface/PauseBackground/SettingsButton");
    EXPECT_TRUE(At(settings).activeSelf());
    EXPECT_FALSE(At("PlayerInterface/PauseBackground").activeSelf());
    EXPECT_EQ(game->state.screen, GameScreen::Paused) << "the run stays paused";
    Tap(settings + "/SteeringHelpButton");
    Tap(settings + "/SensitivityDown");
    EXPECT_EQ(game->state.assists, (Assists{.sensitivity = 0.75f, .steeringHelp = true}));
    Frames(30);
    EXPECT_EQ(player->transform().position().z, z) << "no time passes under the settings";

    Tap(settings + "/BackButton");
    EXPECT_FALSE(At(settings).activeSelf());
    EXPECT_TRUE(At("PlayerInterface/PauseBackground").activeSelf());
    EXPECT_EQ(game->state.screen, GameScreen::Paused);
    manager->ResumeButton();
    Down(300);
    MoveTo(300 + 2.2f * u);
    EXPECT_FLOAT_EQ(xTarget(), 0.75f * 2.2f) << "the run goes on with the new sensitivity";
    Up();
    Frames(settled);
    EXPECT_FLOAT_EQ(xTarget(), 1.5f) << "and with steering help";
    EXPECT_GT(player->transform().position().z, z);
}
