#pragma once
// Watches the game from outside, frame by frame, and writes down what each level came to: how
// the run ended, the score, the win's factor, what the result screen paid (from the game's
// events), the hits, the diamonds picked up and the shapes taken. It only looks; the touches
// come from the autopilot or from a script.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "autopilot/LevelRecord.h"
#include "platform/core/Object.h"
#include "run/GameEvents.h"

class GameContext;
class GameObject;

class LevelWatch {
  public:
    explicit LevelWatch(GameContext& game);
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;

    // Looks at the scene after frame `frame` has run; gives the record of a level that has just
    // ended on its win or lose screen.
    std::optional<LevelRecord> Observe(long frame);

  private:
    void Begin();
    void WatchRun();
    void WatchDiamonds(const GameObject& container);
    LevelRecord Finish(bool won, long frame);

    struct End {
        bool won;
        int64_t paid;
    };

    const GameContext& game_;
    GameEvents::Subscription ends_;
    // The result screen shown since the last look.
    std::optional<End> ended_;
    // The level's container: a new one means a new level.
    Ref<GameObject> container_;
    bool open_ = false;
    bool running_ = false;
    long startFrame_ = 0;
    int32_t shape_ = -1;
    float slowTime_ = 0;
    LevelRecord record_;
    std::vector<Ref<GameObject>> diamonds_;
    std::unordered_set<uint64_t> seen_;
    // The container's tree as last looked for diamonds in; 0 for not yet.
    uint64_t diamondsVersion_ = 0;
};
