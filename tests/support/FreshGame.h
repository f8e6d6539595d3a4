#pragma once
// A fresh game for a test: a session of the real game (a fresh process, the record, the seed,
// the content's scene, a headless host) whose first frame, the start-up, has run, and lookups
// into it. The record is kept in memory, or the game plays on a data folder of the test's own
// (StartOnDisk), reading its save at start-up and writing it on every change.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "TemporaryDataFolder.h"
#include "course/Course.h"
#include "data/PlayerData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "run/RunState.h"
#include "session/GameSession.h"

class Course;
class Enemy;
class GameContext;
class GameplayManager;
class Player;
class RunState;

class FreshGame : public ::testing::Test {
  protected:
    // The game from `record`, kept in memory, and `seed`, on the screen and at the frame time
    // below. A game started before goes first.
    void Start(const PlayerData& record, uint32_t seed = 0);
    // From a new player's record at `level`.
    void Start(int32_t level, uint32_t seed = 0);
    // On the test's data folder, `saved` its save file (none: no file, as for a new player).
    void StartOnDisk(const std::optional<PlayerData>& saved, uint32_t seed = 0);
    // The game goes, its scene with it, as when the player leaves.
    void Stop();

    // The record in the save file now.
    PlayerData SavedRecord() const;
    // The record's level raised to `level` one level at a time, as wins raise it.
    void RaiseTo(int32_t level);
    // Runs until `done` holds after a frame; fails the test when `maxFrames` pass first.
    bool RunUntil(const std::function<bool()>& done, long maxFrames);

    // A slash path from a root object, active or not; fails the test when nothing matches.
    GameObject& At(std::string_view path) const;
    template <class T>
    T& Get(std::string_view path) const {
        T* component = At(path).GetComponent<T>();
        if (!component) {
            ADD_FAILURE() << "no such component on " << path;
            throw std::runtime_error("missing component");
        }
        return *component;
    }
    // The centre, in pixels, of the UI element at `path` (from a root object), active or not.
    Vector2 Centre(std::string_view path) const;

    // The headless host's screen, in pixels, and real time a frame, as the next Start takes them.
    int screenWidth = 1080;
    int screenHeight = 1920;
    float frameTime = 1.0f / 60.0f;
    // Called once the game is built, just before its first frame.
    std::function<void()> beforeStartUp;

    // The game's parts, set by Start, gone with Stop.
    Scene* scene = nullptr;
    HeadlessHost* host = nullptr;
    GameContext* game = nullptr;
    GameplayManager* manager = nullptr;
    RunState* run = nullptr;
    Course* course = nullptr;
    Player* player = nullptr;
    Enemy* enemy = nullptr;

  private:
    void Begin(const std::optional<PlayerData>& record, uint32_t seed);

    std::unique_ptr<GameSession> session_;
    std::unique_ptr<TestSupport::TemporaryDataFolder> folder_;
};
