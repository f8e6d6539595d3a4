#pragma once
// A game as the player, a tool, a benchmark or a test starts one: a fresh process (every static
// of the engine and of the game as at start), the player record, the shared generator's seed,
// the content registered, the game's scene built from it, and a host to run it whose hidden and
// shown events reach the game. Headless, the session owns its host; a window host is the
// caller's, opened on the session's scene before the game is built, as it sizes the screen the
// interface is laid out for.
//
//     GameSession session(7, GameSession::NewRecord(3));
//     HeadlessHost& host = session.BuildHeadless();
//     host.Run(600);
//
// One session at a time: it is the process's game. The start-up runs in the host's first frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "data/PlayerData.h"
#include "data/Profile.h"
#include "game/Visibility.h"
#include "platform/host/HeadlessHost.h"
#include "run/GameContext.h"

class Scene;

class GameSession {
  public:
    // Resets the process, seeds the shared generator with `seed`, keeps `record` in memory as
    // the record the game starts from (so that no file is read or written; none: the save file
    // of the data folder, read at start-up and written on every change), registers the content
    // and makes the empty scene, current, its game context holding the session's profile.
    explicit GameSession(uint32_t seed, std::optional<PlayerData> record = std::nullopt);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Every static of the engine back to what a fresh process has. Fatal while a scene lives.
    static void ResetProcess();
    // A new player's record, at `level`.
    static PlayerData NewRecord(int32_t level);

    // Builds the game for `host`, opened on scene(), and hands the host's hidden and shown
    // events to the game.
    template <class Host>
    void Build(Host& host) {
        BuildScene();
        host.SetVisibilityListener(VisibilityListener());
    }
    // What a host's hidden and shown events are handed to.
    std::function<void(bool shown)> VisibilityListener();
    // Sizes the screen (in pixels), builds the game and a headless host of the session's own
    // for it, running frames of `frameTime` real seconds.
    HeadlessHost& BuildHeadless(int width = 1080, int height = 1920,
                                float frameTime = 1.0f / 60.0f);

    Scene& scene() const { return *scene_; }
    // The player's record and its store, loaded by the game's start-up.
    Profile& profile() { return profile_; }
    // The scene's game: its state, its events and the live controller, runner and enemy.
    GameContext& game() const { return GameContext::Of(*scene_); }

  private:
    void BuildScene();

    // Before the scene, which reaches it, and gone after it.
    Profile profile_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<HeadlessHost> host_;
};
