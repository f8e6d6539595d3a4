#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "motion/LocalMove.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {

PlayerData Level(int32_t level, int64_t diamonds = 0) {
    PlayerData record;
    record.currentLevel = level;
    record.currentDiamond = diamonds;
    return record;
}

// The canvas is scaled by 0.5, so 30 pixels of finger travel steer by one unit.
constexpr float pixelsPerUnit = 30;
constexpr float dt = 1.0f / 60.0f;

}  // namespace

class RunTest : public GameSceneTest {
  protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Down(float x, float y = 900) {
        Input::Down(0, Vector2(x, y));
        Frame();
    }
    void MoveTo(float x, float y = 900) {
        Input::MoveTo(0, Vector2(x, y));
        Frame();
    }
    void Up() {
        Input::Up(0);
        Frame();
    }

    // A button on a canvas of its own over the screen's lower left corner, 200 pixels square.
    Vector2 AddButton() {
        GameObject& overlay = scene->CreateObject("Overlay");
        overlay.AddComponent<Canvas>();
        GameObject& button = scene->CreateObject("Button");
        button.transform().SetParent(&overlay.transform(), false);
        RectTransform& placement = button.AddComponent<RectTransform>();
        placement.sizeDelta = Vector2(200, 200);
        placement.pivot = Vector2(0, 0);
        button.transform().localPosition = Vector3(0, 0, 0);
        button.AddComponent<Image>();
        return placement.screenRect().center();
    }

    // Starts the run with a tap on empty screen at level 2 (no tutorial).
    void StartRun() {
        StartScene(Level(2));
        Down(540);
        Up();
        ASSERT_TRUE(run->started);
    }

    // Puts the runner somewhere along the course without touching what lies there.
    void Place(Vector3 position) {
        player->bodyCollider->enabled = false;
        player->transform().SetPosition(position);
    }
    float xTarget() const { return player->xTarget; }
    RichText& scoreText() const { return (*manager->bindings.scoreText); }
    Camera& mainCamera() const { return Get<Camera>("CameraContainer/MainCamera"); }
};

TEST_F(RunTest, ATouchOnAButtonDoesNotStartTheRun) {
    StartScene(Level(2));
    const Vector2 button = AddButton();
    Down(button.x, button.y);
    MoveTo(button.x + 90, button.y);
    Up();
    EXPECT_FALSE(run->started);
    EXPECT_TRUE(manager->bindings.menuBackground->activeSelf());
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_FALSE(player->running);
    EXPECT_EQ(course->currentSegmentId, 0);
}

TEST_F(RunTest, ATouchOnEmptyScreenStartsTheRunWithoutSteering) {
    StartScene(Level(2));
    AddButton();
    const float before = xTarget();
    const int placed = run->gameObjects->transform().childCount();

    Down(700);
    EXPECT_TRUE(run->started);
    EXPECT_TRUE(run->controllable);
    EXPECT_EQ(xTarget(), before);
    EXPECT_FALSE(manager->bindings.menuBackground->activeSelf());
    EXPECT_FALSE(manager->bindings.diamondImage->activeSelf());
    EXPECT_FALSE(manager->bindings.slideImage->activeSelf());
    EXPECT_TRUE(manager->bindings.completeBar->activeSelf());
    EXPECT_EQ(scoreText().text, "0");
    EXPECT_TRUE(enemy->gameObject().activeSelf());
    EXPECT_TRUE(enemy->growlAudio->isPlaying());
    EXPECT_TRUE(enemy->runAudio->isPlaying());
    EXPECT_TRUE(player->running);
    EXPECT_EQ(player->animator->GetInteger("Status"), 1);
    EXPECT_TRUE(player->GetComponentInChildren<SkinnedMeshRenderer>()->receiveShadows);
    // The first course segment is laid out: its rows join the level's container.
    EXPECT_EQ(course->currentSegmentId, 1);
    EXPECT_GT(run->gameObjects->transform().childCount(), placed);

    // A second touch in the run builds nothing more.
    Up();
    Down(300);
    EXPECT_EQ(course->currentSegmentId, 1);
}

TEST_F(RunTest, TheCameraGlidesFromTheMenuViewOnceTheRunStarts) {
    StartScene(Level(2));
    Transform& camera = mainCamera().transform();
    Frames(5);
    EXPECT_EQ(camera.localPosition, Vector3(0, 1, -10));
    EXPECT_EQ(camera.localRotation, Quaternion(1, 0, 0, 0));
    // The glide takes about 0.6 s.
    Down(540);
    Frames(40);
    EXPECT_EQ(camera.localPosition, Vector3(0, 7, -8));
    EXPECT_NEAR(std::abs(glm::dot(camera.localRotation, Math::Euler(25, 0, 0))), 1, 1e-6);
}

struct DragStep {
    enum Kind { Down, Move, Up, Cancel, Controllable, Uncontrollable } kind;
    float x;         // finger x in pixels, for Down and Move
    float expected;  // xTarget after the frame, in units from where the run began
};

class SteeringTest : public RunTest, public ::testing::WithParamInterface<std::vector<DragStep>> {};

TEST_P(SteeringTest, DragsMoveTheTargetByTheirPerFrameTravel) {
    StartRun();
    const float start = xTarget();
    ASSERT_EQ(start, 0);
    int step = 0;
    for (const DragStep& s : GetParam()) {
        SCOPED_TRACE(step++);
        switch (s.kind) {
            case DragStep::Down:
                Down(s.x);
                break;
            case DragStep::Move:
                MoveTo(s.x);
                break;
            case DragStep::Up:
                Up();
                break;
            case DragStep::Cancel:
                Input::Cancel(0);
                Frame();
                break;
            case DragStep::Controllable:
                run->controllable = true;
                Frame();
                break;
            case DragStep::Uncontrollable:
                run->controllable = false;
                Frame();
                break;
        }
        EXPECT_FLOAT_EQ(xTarget(), s.expected);
    }
}

constexpr float u = pixelsPerUnit;
INSTANTIATE_TEST_SUITE_P(
    Drags, SteeringTest,
    ::testing::Values(
        // One canvas-scaled 60 pixels per unit, in steps.
        std::vector<DragStep>{{DragStep::Down, 100, 0},
                              {DragStep::Move, 100 + u, 1},
                              {DragStep::Move, 100 + 1.5f * u, 1.5f},
                              {DragStep::Move, 100 + 0.5f * u, 0.5f}},
        // A long drag stops at the limit and a drag back leaves it at once.
        std::vector<DragStep>{{DragStep::Down, 100, 0},
                              {DragStep::Move, 100 + 20 * u, 4.5f},
                              {DragStep::Move, 100 + 19 * u, 3.5f},
                              {DragStep::Move, 100 - 20 * u, -4.5f},
                              {DragStep::Move, 100 - 19.5f * u, -4}},
        // A new drag starts from the target, not from where the last finger was.
        std::vector<DragStep>{{DragStep::Down, 100, 0},
                              {DragStep::Move, 100 + 2 * u, 2},
                              {DragStep::Up, 0, 2},
                              {DragStep::Down, 900, 2},
                              {DragStep::Move, 900 - u, 1}},
        // Without control the drag is followed but does not steer; steering resumes with the
        // travel of each frame, not the travel since control was lost.
        std::vector<DragStep>{{DragStep::Down, 100, 0},
                              {DragStep::Uncontrollable, 0, 0},
                              {DragStep::Move, 100 + 3 * u, 0},
                              {DragStep::Controllable, 0, 0},
                              {DragStep::Move, 100 + 4 * u, 1}},
        // A cancelled touch ends the drag like a lifted one (the next one clear of the pause
        // button in the top right corner).
        std::vector<DragStep>{{DragStep::Down, 100, 0},
                              {DragStep::Move, 100 + u, 1},
                              {DragStep::Cancel, 0, 1},
                              {DragStep::Down, 400, 1},
                              {DragStep::Move, 400 + u, 2}}));

// The controller updates before the runner, so the steering moves the runner in the frame of the
// drag.
TEST_F(RunTest, ADragMovesTheRunnerInTheSameFrame) {
    StartRun();
    Down(100);
    ASSERT_EQ(player->transform().position().x, 0);
    MoveTo(100 + pixelsPerUnit);
    ASSERT_FLOAT_EQ(xTarget(), 1);
    // Sideways at its top speed of 40 a second, a whole unit away from the new target.
    EXPECT_FLOAT_EQ(player->transform().position().x, 40 * dt);
}

struct Resize {
    const char* name;
    // The screen after the run has started on the 540 by 960 one.
    int width;
    int height;
    // Pixels of finger travel that make one unit of sideways target at that size.
    float pixelsPerUnit;
};

class ResizedSteeringTest : public RunTest, public ::testing::WithParamInterface<Resize> {};

TEST_P(ResizedSteeringTest, SixtyCanvasUnitsOfDragStillSteerOneUnit) {
    const Resize& c = GetParam();
    StartRun();
    Down(100);
    MoveTo(100 + pixelsPerUnit);
    ASSERT_FLOAT_EQ(xTarget(), 1);
    Screen::width = c.width;
    Screen::height = c.height;
    Frame();  // the canvas follows the screen at the start of the frame
    ASSERT_FLOAT_EQ(Get<Canvas>("PlayerInterface").scaleFactor(), c.pixelsPerUnit / 60);
    MoveTo(100 + pixelsPerUnit + c.pixelsPerUnit);
    EXPECT_FLOAT_EQ(xTarget(), 2) << "a drag under way follows the new size";
    Up();
    const Vector2 finger(0.8f * c.width, 0.5f * c.height);
    Down(finger.x, finger.y);
    MoveTo(finger.x - 2 * c.pixelsPerUnit, finger.y);
    EXPECT_FLOAT_EQ(xTarget(), 0) << "and so does a new one";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizedSteeringTest,
                         ::testing::Values(Resize{"HalfAsWide", 270, 480, 15},
                                           Resize{"TheReferenceSize", 1080, 1920, 60},
                                           // A wide screen scales by its height.
                                           Resize{"TwiceAsWideAndLow", 2160, 960, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTest, ADragThatBeginsOnAButtonNeverSteers) {
    StartRun();
    const Vector2 button = AddButton();
    Down(button.x, button.y);
    MoveTo(button.x + 3 * pixelsPerUnit, button.y);
    MoveTo(button.x + 5 * pixelsPerUnit, button.y);
    EXPECT_EQ(xTarget(), 0);
}

TEST_F(RunTest, ACancelledDragDoesNotCarryOverToATouchOnAButton) {
    StartRun();
    const Vector2 button = AddButton();
    Down(700);
    Input::Cancel(0);
    Frame();
    Down(button.x, button.y);
    MoveTo(button.x + 2 * pixelsPerUnit, button.y);
    EXPECT_EQ(xTarget(), 0);
}

struct MarkerCase {
    float z;  // from the end of the normal course
    bool flipped;
    float x;
};

class ProgressMarkerTest : public RunTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(ProgressMarkerTest, MarkerFollowsTheRunnerOverTheCourseAndTheEndStretch) {
    const MarkerCase& c = GetParam();
    StartScene(Level(2));  // length 365
    run->flipped = c.flipped;
    Place(Vector3(0, 0, run->length + c.z));
    Frame();
    const Vector2 marker = manager->bindings.playerImage->anchoredPosition();
    EXPECT_NEAR(marker.x, c.x, 1e-3f);
    EXPECT_EQ(marker.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, ProgressMarkerTest,
                         ::testing::Values(MarkerCase{-365, false, 0},
                                           MarkerCase{-365 / 2.0f, false, 192},
                                           MarkerCase{0, false, 384}, MarkerCase{0, true, 384},
                                           MarkerCase{545 / 4.0f, true, 480},
                                           MarkerCase{545, true, 768}));

TEST_F(RunTest, CameraFollowsHeightAndDistanceAtOnceAndTheSideSmoothly) {
    StartRun();
    Transform& follower = manager->bindings.cameraContainer->transform();
    player->xTarget = 3;
    Place(Vector3(3, 0.5f, 40));
    follower.SetPosition(Vector3(0, 0, 0));
    Frame();
    const Vector3 runner = player->transform().position();
    EXPECT_FLOAT_EQ(follower.position().x, 3 * 30 * dt);
    EXPECT_EQ(follower.position().y, runner.y);
    EXPECT_EQ(follower.position().z, runner.z);

    // Frozen: no sideways smoothing, but height and distance still snap.
    const float x = follower.position().x;
    Time::timeScale = 0;
    Place(Vector3(3, 2, 80));
    Frame();
    EXPECT_EQ(follower.position(), Vector3(x, 2, 80));
}

TEST_F(RunTest, CameraStaysInTheMenu) {
    StartScene(Level(2));
    Place(Vector3(2, 1, 30));
    Frames(3);
    EXPECT_EQ(manager->bindings.cameraContainer->transform().position(), Vector3(0, 0, 0));
}

TEST_F(RunTest, SkyTurnsWithGameTime) {
    Material sky("Sky");
    StartScene(Level(2));
    scene->System<RenderWorld>().settings.skybox = &sky;
    Frames(30);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Rotation"), Time::time);
    EXPECT_GT(Time::time, 0.4f);
    const float turned = sky.GetFloat("_Rotation");
    Time::timeScale = 0;
    Frames(10);
    EXPECT_EQ(sky.GetFloat("_Rotation"), turned);
    scene->System<RenderWorld>().settings.skybox = nullptr;
}

TEST_F(RunTest, ScoreAddsUpAndTheBestScoreIsKeptAndSaved) {
    PlayerData record = Level(2);
    record.bestScore = 7;
    StartScene(record);
    manager->UpdateScore(5);
    EXPECT_EQ(game->state.score, 5);
    EXPECT_EQ(scoreText().text, "5");
    EXPECT_EQ(SavedRecord().bestScore, 7);
    manager->UpdateScore(1);
    manager->UpdateScore(5);
    EXPECT_EQ(scoreText().text, "11");
    EXPECT_EQ(game->profile->record().bestScore, 11);
    EXPECT_EQ(SavedRecord().bestScore, 11);
}

TEST_F(RunTest, ALossPaysTheScoreAfterOneAndAHalfSeconds) {
    StartScene(Level(2));
    manager->UpdateScore(12);
    manager->LoseGame();
    GameObject& lose = *manager->bindings.loseBackground;
    Frames(85);
    EXPECT_FALSE(lose.activeSelf());
    EXPECT_EQ(game->profile->record().currentDiamond, 0);
    Frames(7);
    EXPECT_TRUE(lose.activeSelf());
    EXPECT_EQ(manager->bindings.loseDiamondText->text, "+12");
    EXPECT_EQ(scoreText().text, "");
    const PlayerData saved = SavedRecord();
    EXPECT_EQ(saved.currentDiamond, 12);
    EXPECT_EQ(saved.currentLevel, 2);
    EXPECT_EQ(game->state.score, 12);
}

TEST_F(RunTest, ALossWithoutScorePaysNothing) {
    StartScene(Level(3, 40));
    manager->LoseGame();
    Frames(92);
    EXPECT_EQ(manager->bindings.loseDiamondText->text, "+0");
    EXPECT_EQ(SavedRecord().currentDiamond, 40);
}

struct WinCase {
    int32_t level;
    float z;  // from the end of the normal course
    int32_t score;
    const char* label;
    int32_t winScore;
};

class WinTest : public RunTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinTest, TheFactorAtTheCatchMultipliesCountsUpAndPays) {
    const WinCase& c = GetParam();
    StartScene(Level(c.level, 100));
    manager->UpdateScore(c.score);
    Place(Vector3(1, 0, run->length + c.z));
    const Vector3 seen =
        mainCamera().WorldToScreenPoint(player->transform().position() + Vector3(0, 3, 0));
    manager->WinGame();
    EXPECT_EQ(game->state.countUp.target, c.winScore);

    RichText* reward = nullptr;
    for (Transform* child : manager->bindings.playerInterface->transform().children()) {
        if (child->gameObject().name == "RewardText")
            reward = child->gameObject().GetComponent<RichText>();
    }
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->text, c.label);
    EXPECT_EQ(reward->fontSize, 128);
    Transform& placement = reward->transform();
    EXPECT_LT(glm::distance(placement.position(), seen), 1e-2f);
    EXPECT_EQ(placement.localScale, Vector3(1, 1, 1));
    EXPECT_EQ(reward->gameObject().GetComponent<LocalMove>()->targets[0],
              placement.localPosition + Vector3(0, 64, 0));

    // The score text counts up over one second, never past the result.
    int shown = c.score;
    for (int frame = 0; frame < 61; ++frame) {
        Frame();
        const int now = std::stoi(scoreText().text);
        EXPECT_GE(now, shown);
        EXPECT_LE(now, c.winScore);
        shown = now;
    }
    EXPECT_EQ(shown, c.winScore);
    EXPECT_EQ(game->state.score, c.winScore);
    EXPECT_EQ(game->profile->record().bestScore, c.winScore);
    GameObject& win = *manager->bindings.winBackground;
    EXPECT_FALSE(win.activeSelf());
    EXPECT_EQ(game->profile->record().currentDiamond, 100);

    Frames(31);
    EXPECT_TRUE(win.activeSelf());
    EXPECT_EQ(manager->bindings.winDiamondText->text, "+" + std::to_string(c.winScore));
    EXPECT_EQ(scoreText().text, "");
    const PlayerData saved = SavedRecord();
    EXPECT_EQ(saved.currentLevel, c.level + 1);
    EXPECT_EQ(saved.currentDiamond, 100 + c.winScore);
}

INSTANTIATE_TEST_SUITE_P(
    Catches, WinTest,
    ::testing::Values(
        // On the first label.
        WinCase{2, 7.5f, 10, "x8.5", 85},
        // Before it: a little more.
        WinCase{2, 0, 10, "x8.7", 87},
        // Halfway between two labels the even one counts: 0.5 labels on is label 0, 1.5 is 2.
        WinCase{2, 10, 10, "x8.5", 85}, WinCase{2, 15, 10, "x8.3", 83},
        // Far along the factor stops at 1.0.
        WinCase{2, 545, 10, "x1.0", 10}, WinCase{7, 545, 10, "x1.0", 10},
        // Payouts that end in a half go to the even neighbour.
        WinCase{2, 7.5f, 1, "x8.5", 8}, WinCase{2, 7.5f, 3, "x8.5", 26},
        // A score of 0 pays nothing.
        WinCase{5, 7.5f, 0, "x10.0", 0}));

TEST_F(RunTest, TheCountUpStandsStillWhileTimeIsFrozen) {
    StartScene(Level(2));
    manager->UpdateScore(10);
    Place(Vector3(0, 0, run->length + 7.5f));
    manager->WinGame();
    Frames(20);
    EXPECT_EQ(scoreText().text, "35");
    Time::timeScale = 0;
    Frames(20);
    EXPECT_EQ(scoreText().text, "35");
}

TEST_F(RunTest, TheResultScreensControlPreparesTheNextRun) {
    StartRun();
    manager->UpdateScore(4);
    Place(Vector3(0, 0, run->length + 7.5f));
    manager->WinGame();
    Frames(100);
    ASSERT_TRUE(manager->bindings.winBackground->activeSelf());
    manager->NextRunButton();
    EXPECT_FALSE(run->started);
    EXPECT_EQ(game->state.score, 0);
    EXPECT_EQ(run->length, 6 * 60 + 65);  // level 3
    EXPECT_FALSE(manager->bindings.winBackground->activeSelf());
    EXPECT_TRUE(manager->bindings.menuBackground->activeSelf());
    EXPECT_EQ(scoreText().text, "");

    // The next touch on empty screen starts the new run.
    Down(540);
    EXPECT_TRUE(run->started);
    EXPECT_EQ(course->currentSegmentId, 1);
}
