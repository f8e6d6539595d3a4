/*
 * Starts a game in a fixed order and takes it down in reverse: engine reset, record, seed,
 * content, scene, then the host that steps it.
 */
#include "session/GameSession.h"

#include <utility>

#include "content/Content.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

GameSession::GameSession(uint32_t seed, std::optional<PlayerData> record) {
    // First, because a reset after seeding would undo the seed.
    ResetProcess();
    if (record) profile_.KeepInMemory(std::move(*record));
    Random::InitState(seed);
    Content::RegisterAll();
    scene_ = std::make_unique<Scene>();
    game().profile = &profile_;
}

// The host goes before the scene it steps.
GameSession::~GameSession() {
    host_.reset();
    scene_.reset();
}

void GameSession::ResetProcess() {
    Engine::Reset();
}

PlayerData GameSession::NewRecord(int32_t level) {
    PlayerData record;
    record.currentLevel = level;
    return record;
}

std::function<void(bool shown)> GameSession::VisibilityListener() {
    // The listener holds a reference to the scene's game context, so it must not be called after
    // the scene is gone.
    return [&game = game()](bool shown) { Visibility::OnVisibilityChanged(game, shown); };
}

void GameSession::BuildScene() {
    Content::BuildGameScene(*scene_);
}

HeadlessHost& GameSession::BuildHeadless(int width, int height, float frameTime) {
    if (host_) Log::Fatal("GameSession::BuildHeadless called twice");
    // The size is set before Build, as the interface is laid out for it.
    Screen::width = width;
    Screen::height = height;
    host_ = std::make_unique<HeadlessHost>(*scene_, frameTime);
    Build(*host_);
    return *host_;
}
