#pragma once
// The game's real scene and content in the headless host, started from a save kept in memory
// at a given level and with a given seed; touches come from scripts written by the tests or
// from the autopilot.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"

class Course;
class Enemy;
class GameObject;
class GameplayManager;
class Player;
class PlayerData;
class RunState;

class Scenario : public ::testing::Test {
  protected:
    void TearDown() override;

    // Builds the scene and runs its first frame, the start-up, which assembles the level.
    void Start(int32_t level, uint32_t seed, float frameTime = 1.0f / 60.0f);
    // The same from `record` as the save.
    void Start(const PlayerData& record, uint32_t seed, float frameTime = 1.0f / 60.0f);
    // Touches from now on: the script's frames count from the next frame to run.
    void Script(std::string_view text);
    // Runs until `done` holds after a frame; fails the test when `maxFrames` pass first.
    bool RunUntil(const std::function<bool()>& done, long maxFrames);
    // Runs until some level has ended on its win or lose screen.
    bool RunToResult(long maxFrames);
    // The centre, in pixels, of a UI element below "PlayerInterface", active or not.
    Vector2 Centre(std::string_view path) const;
    // An object below "PlayerInterface", active or not.
    GameObject& Interface(std::string_view path) const;
    // A copy of a course template placed under the level's container at `position`.
    GameObject& Place(std::string_view path, Vector3 position) const;

    GameplayManager& manager() const;
    RunState& run() const;
    Course& course() const;
    Player& player() const;
    Enemy& enemy() const;
    bool WinShown() const;
    bool LoseShown() const;

    std::unique_ptr<Scene> scene;
    std::unique_ptr<HeadlessHost> host;
};

// An empty point of the screen in the menu, away from its buttons.
inline const Vector2 EmptyScreen(540, 700);
