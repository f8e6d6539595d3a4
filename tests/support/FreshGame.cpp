/*
 * Starts, steps and takes down a game session for a test. Both kinds of start end in Begin, which
 * drops the old session, builds a new one and runs its first frame before looking up the game's
 * parts. The public pointers borrow from session_, so they hold only until the next Stop or start.
 */
#include "FreshGame.h"

#include <filesystem>
#include <vector>

#include "course/Course.h"
#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/core/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/ui/RectTransform.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

void FreshGame::Start(const PlayerData& record, uint32_t seed) {
    Begin(record, seed);
}

void FreshGame::Start(int32_t level, uint32_t seed) {
    Begin(GameSession::NewRecord(level), seed);
}

void FreshGame::StartOnDisk(const std::optional<PlayerData>& saved, uint32_t seed) {
    // The old game goes before its save file is replaced under it.
    Stop();
    // A second start in the same test keeps the folder, so only the save file is renewed.
    if (!folder_) folder_ = std::make_unique<TestSupport::TemporaryDataFolder>();
    std::string error;
    const std::optional<std::string> path = SaveSystem::SavePath(error);
    ASSERT_TRUE(path) << error;
    // Without a saved record this leaves no file; removing one that doesn't exist is not an error.
    std::filesystem::remove(*path);
    if (saved) {
        ASSERT_TRUE(Storage::ReplaceFile(*path, SaveSystem::Encode(*saved), error)) << error;
    }
    Begin(std::nullopt, seed);
}

void FreshGame::Begin(const std::optional<PlayerData>& record, uint32_t seed) {
    Stop();
    session_ = std::make_unique<GameSession>(seed, record);
    host = &session_->BuildHeadless(screenWidth, screenHeight, frameTime);
    scene = &session_->scene();
    game = &session_->game();
    if (beforeStartUp) beforeStartUp();
    host->RunFrame();
    // Looked up after the first frame, since the start-up runs in it; only a missing manager fails
    // the test.
    manager = game->Find<GameplayManager>();
    run = game->Find<RunState>();
    course = game->Find<Course>();
    player = game->Find<Player>();
    enemy = game->Find<Enemy>();
    ASSERT_NE(manager, nullptr) << "the start-up found no controller";
}

void FreshGame::Stop() {
    session_.reset();
    scene = nullptr;
    host = nullptr;
    game = nullptr;
    manager = nullptr;
    run = nullptr;
    course = nullptr;
    player = nullptr;
    enemy = nullptr;
}

PlayerData FreshGame::SavedRecord() const {
    std::string error;
    std::vector<uint8_t> bytes;
    const std::optional<std::string> path = SaveSystem::SavePath(error);
    // EXPECT rather than ASSERT, which can't be used in a function returning a value; after a
    // failure a default record is returned.
    EXPECT_TRUE(path) << error;
    EXPECT_EQ(Storage::ReadFile(path.value_or(""), 1 << 20, bytes, error),
              Storage::ReadResult::Read)
        << error;
    std::optional<PlayerData> record = SaveSystem::Decode(bytes, error);
    EXPECT_TRUE(record) << error;
    return record.value_or(PlayerData());
}

bool FreshGame::RunUntil(const std::function<bool()>& done, long maxFrames) {
    const bool held = host->RunUntil(done, maxFrames);
    EXPECT_TRUE(held) << "not reached within " << maxFrames << " frames";
    return held;
}

GameObject& FreshGame::At(std::string_view path) const {
    // "PlayerInterface/WinBackground" splits into the root's name and "WinBackground" for Find;
    // without a slash, the whole path is the root's name. When several roots share the name, the
    // next is tried if one lacks the child.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* root : scene->rootTransforms()) {
        if (root->gameObject().name != first) continue;
        if (slash == std::string_view::npos) return root->gameObject();
        if (Transform* found = root->Find(path.substr(slash + 1))) return found->gameObject();
    }
    ADD_FAILURE() << "no object at " << path;
    // A reference can't be null, so the test's body is left by an exception.
    throw std::runtime_error("no object at " + std::string(path));
}

Vector2 FreshGame::Centre(std::string_view path) const {
    return Get<RectTransform>(path).screenRect().center();
}

void FreshGame::RaiseTo(int32_t level) {
    ASSERT_LE(game->profile->record().currentLevel, level) << "a level is only ever raised";
    while (game->profile->record().currentLevel < level) game->profile->RaiseLevel();
}
