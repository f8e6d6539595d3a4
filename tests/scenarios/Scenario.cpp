#include "Scenario.h"

#include "content/Content.h"
#include "course/Course.h"
#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "game/Visibility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/host/TouchScript.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

void Scenario::TearDown() {
    // A test that hid the game and failed before showing it must not hide the next one.
    Visibility::OnVisibilityChanged(true);
    host.reset();
    scene.reset();
    Input::Reset();
    SaveSystem::UseSaveFile();
}

void Scenario::Start(int32_t level, uint32_t seed, float frameTime) {
    PlayerData record;
    record.currentLevel = level;
    Start(record, seed, frameTime);
}

void Scenario::Start(const PlayerData& record, uint32_t seed, float frameTime) {
    host.reset();
    scene.reset();
    SaveSystem::KeepInMemory(record);
    Time::Reset();
    Random::InitState(seed);
    scene = std::make_unique<Scene>();
    Content::BuildGameScene(*scene);
    host = std::make_unique<HeadlessHost>(*scene, frameTime);
    host->RunFrame();
    ASSERT_NE(GameplayManager::Instance, nullptr);
}

void Scenario::Script(std::string_view text) {
    std::string error;
    std::optional<TouchScript> script = TouchScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    for (TouchScriptEvent& e : script->events) e.frame += host->frame();
    host->SetScript(std::move(*script));
}

bool Scenario::RunUntil(const std::function<bool()>& done, long maxFrames) {
    const bool held = host->RunUntil(done, maxFrames);
    EXPECT_TRUE(held) << "not reached within " << maxFrames << " frames";
    return held;
}

bool Scenario::RunToResult(long maxFrames) {
    return RunUntil([this] { return WinShown() || LoseShown(); }, maxFrames);
}

GameObject& Scenario::Interface(std::string_view path) const {
    Transform* found = scene->Find("PlayerInterface")->transform().Find(path);
    if (!found) throw std::runtime_error("no " + std::string(path) + " in the interface");
    return found->gameObject();
}

Vector2 Scenario::Centre(std::string_view path) const {
    return Interface(path).GetComponent<RectTransform>()->screenRect().center();
}

GameObject& Scenario::Place(std::string_view path, Vector3 position) const {
    GameObject& piece = Instantiate(path);
    piece.transform().SetParent(&run().gameObjects->transform());
    piece.transform().SetPosition(position);
    return piece;
}

GameplayManager& Scenario::manager() const {
    return *GameplayManager::Instance;
}

RunState& Scenario::run() const {
    return *RunState::Instance;
}

Course& Scenario::course() const {
    return *Course::Instance;
}

Player& Scenario::player() const {
    return *Player::Instance;
}

Enemy& Scenario::enemy() const {
    return *Enemy::Instance;
}

bool Scenario::WinShown() const {
    return scene->Find("PlayerInterface/WinBackground") != nullptr;
}

bool Scenario::LoseShown() const {
    return scene->Find("PlayerInterface/LoseBackground") != nullptr;
}
