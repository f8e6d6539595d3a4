#include "autopilot/LevelWatch.h"

#include <charconv>
#include <string>
#include <string_view>

#include "autopilot/HandleKey.h"
#include "data/Data.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "objects/Diamond.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {
// The number in a label such as "+85", or 0.
int64_t Number(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
}  // namespace

std::optional<LevelRecord> LevelWatch::Observe(long frame) {
    GameplayManager* manager = GameplayManager::Instance;
    if (!manager || !Player::Instance) return std::nullopt;
    const RunState& run = *RunState::Instance;
    if (!run.gameObjects) return std::nullopt;
    if (!(run.gameObjects == container_)) {
        container_ = run.gameObjects;
        Begin();
    }
    if (!open_) return std::nullopt;
    if (!running_ && run.started) {
        running_ = true;
        startFrame_ = frame;
        shape_ = -1;
    }
    if (!running_) return std::nullopt;
    WatchRun();
    WatchDiamonds(*container_);
    const Scene& scene = manager->gameObject().scene();
    if (const GameObject* win = scene.Find("PlayerInterface/WinBackground/DiamondText")) {
        record_.diamondsPaid = Number(win->GetComponent<Text>()->text);
        return Finish(true, frame);
    }
    if (const GameObject* lose = scene.Find("PlayerInterface/LoseBackground/DiamondText")) {
        record_.diamondsPaid = Number(lose->GetComponent<Text>()->text);
        return Finish(false, frame);
    }
    return std::nullopt;
}

void LevelWatch::Begin() {
    open_ = true;
    running_ = false;
    record_ = LevelRecord{};
    record_.level = SaveSystem::PlayerData->currentLevel;
    slowTime_ = 0;
    diamonds_.clear();
    seen_.clear();
    diamondsVersion_ = 0;
}

void LevelWatch::WatchRun() {
    const GameplayManager& manager = *GameplayManager::Instance;
    const Player& player = *Player::Instance;
    if (player.transformId != shape_) {
        shape_ = player.transformId;
        record_.shapes.emplace_back(Data::TransformNames[static_cast<size_t>(shape_)]);
    }
    if (slowTime_ <= 0 && player.slowTime > 0) ++record_.obstaclesHit;
    slowTime_ = player.slowTime;
    // Until the win label shows, the score is the run's own; the win then counts it up.
    if (!record_.winFactor) {
        record_.winFactor = FactorShown();
        if (!record_.winFactor) record_.score = manager.hud.currentScore;
    }
}

void LevelWatch::WatchDiamonds(const GameObject& container) {
    // New diamonds come only with a change of the tree.
    if (container.transform().treeVersion() != diamondsVersion_) {
        diamondsVersion_ = container.transform().treeVersion();
        for (const Transform* child : container.transform().children()) {
            GameObject& object = child->gameObject();
            if (!object.GetComponent<Diamond>()) continue;
            if (seen_.insert(HandleKey(object.handle())).second) diamonds_.emplace_back(object);
        }
    }
    // Only the runner takes diamonds away while the level stands.
    std::erase_if(diamonds_, [this](const Ref<GameObject>& d) {
        if (d) return false;
        ++record_.diamondsPicked;
        return true;
    });
}

std::optional<int32_t> LevelWatch::FactorShown() const {
    const GameObject* interface = GameplayManager::Instance->bindings.playerInterface;
    if (interface->transform().treeVersion() != labelsVersion_) {
        labelsVersion_ = interface->transform().treeVersion();
        rewardLabels_.clear();
        for (const Transform* child : interface->transform().children()) {
            const GameObject& label = child->gameObject();
            if (label.templatePath() != "UIs/RewardText") continue;
            if (const RichText* text = label.GetComponent<RichText>())
                rewardLabels_.push_back(text);
        }
    }
    for (const RichText* text : rewardLabels_) {
        if (!text->text.starts_with('x')) continue;
        // "x8.5" is 85 tenths.
        const std::string& t = text->text;
        const size_t dot = t.find('.');
        if (dot == std::string::npos) continue;
        return static_cast<int32_t>(Number(std::string_view(t).substr(1, dot - 1)) * 10 +
                                    Number(std::string_view(t).substr(dot + 1)));
    }
    return std::nullopt;
}

LevelRecord LevelWatch::Finish(bool won, long frame) {
    open_ = false;
    record_.won = won;
    record_.frames = frame - startFrame_;
    if (!won) record_.winFactor.reset();
    return record_;
}
