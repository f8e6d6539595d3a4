/*
 * Builds one LevelRecord per level from two sources: the event subscription, which notes a win or
 * loss in ended_, and Observe, which reads the scene once a frame. A new container resets
 * everything through Begin, the run's start sets the first frame, and WatchRun and WatchDiamonds
 * then fill the record until a noted end lets Finish close it. After that nothing is recorded
 * until the container changes.
 */
#include "autopilot/LevelWatch.h"

#include <utility>

#include "autopilot/HandleKey.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "game/GameplayManager.h"
#include "objects/Diamond.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"

LevelWatch::LevelWatch(GameContext& game)
    : game_(game), ends_(game.events.Subscribe([this](const AnyGameEvent& event) {
          if (const auto* won = std::get_if<GameEvent::Won>(&event)) {
              ended_ = End{true, won->paid};
          } else if (const auto* lost = std::get_if<GameEvent::Lost>(&event)) {
              ended_ = End{false, lost->paid};
          }
      })) {}

std::optional<LevelRecord> LevelWatch::Observe(long frame) {
    // A result screen seen in this frame, or none.
    const std::optional<End> ended = std::exchange(ended_, std::nullopt);
    if (!game_.Find<GameplayManager>() || !game_.Find<Player>()) return std::nullopt;
    const RunState& run = game_.Get<RunState>();
    if (!run.gameObjects) return std::nullopt;
    if (!(run.gameObjects == container_)) {
        container_ = run.gameObjects;
        Begin();
    }
    if (!open_) return std::nullopt;
    if (!running_ && run.started) {
        running_ = true;
        startFrame_ = frame;
        // No shape has this number, so the next WatchRun records the starting shape as the first
        // entry.
        shape_ = -1;
    }
    if (!running_) return std::nullopt;
    // Both run before the end is handled, so changes seen in the final frame still get into the
    // record.
    WatchRun();
    WatchDiamonds(*container_);
    if (!ended) return std::nullopt;
    record_.diamondsPaid = ended->paid;
    return Finish(ended->won, frame);
}

void LevelWatch::Begin() {
    open_ = true;
    running_ = false;
    record_ = LevelRecord{};
    record_.level = game_.profile->record().currentLevel;
    slowTime_ = 0;
    diamonds_.clear();
    seen_.clear();
    diamondsVersion_ = 0;
}

void LevelWatch::WatchRun() {
    const Player& player = game_.Get<Player>();
    if (player.transformId != shape_) {
        shape_ = player.transformId;
        record_.shapes.emplace_back(Data::TransformNames[static_cast<size_t>(shape_)]);
    }
    // Counts only the step from zero to above it: slow times of 0, 0.5, 0.3, 0, 0.5 over five
    // looks make two hits, and a timer renewed while still running adds none.
    if (slowTime_ <= 0 && player.slowTime > 0) ++record_.obstaclesHit;
    slowTime_ = player.slowTime;
    // Until the win's factor is known, the score is the run's own; the win then counts it up.
    if (!record_.winFactor) {
        // A factor of 0 means not known yet. Once one is stored, the score stays as the last look
        // before it left it.
        if (const int32_t factor = game_.state.countUp.factor) {
            record_.winFactor = factor;
        } else {
            record_.score = game_.state.score;
        }
    }
}

void LevelWatch::WatchDiamonds(const GameObject& container) {
    // New diamonds come only with a change of the tree.
    if (container.transform().treeVersion() != diamondsVersion_) {
        diamondsVersion_ = container.transform().treeVersion();
        for (const Transform* child : container.transform().children()) {
            GameObject& object = child->gameObject();
            if (!object.GetComponent<Diamond>()) continue;
            // The tree may change many times while a diamond stands; seen_ lets it into the list
            // only once, so its going is counted once.
            if (seen_.insert(HandleKey(object.handle())).second) diamonds_.emplace_back(object);
        }
    }
    // Only the runner takes diamonds away while the level stands.
    std::erase_if(diamonds_, [this](const Ref<GameObject>& d) {
        // A Ref turns false when its object is gone, which is what counts as a pickup here.
        if (d) return false;
        ++record_.diamondsPicked;
        return true;
    });
}

LevelRecord LevelWatch::Finish(bool won, long frame) {
    open_ = false;
    record_.won = won;
    // A run started at frame 100 and ended at frame 400 gives 300.
    record_.frames = frame - startFrame_;
    if (!won) record_.winFactor.reset();
    return record_;
}
