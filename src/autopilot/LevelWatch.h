#pragma once
// Watches the game from outside, frame by frame, and writes down what each level came to: how
// the run ended, the score, the factor the win label showed, what the result screen paid, the
// hits, the diamonds picked up and the shapes taken. It only looks; the touches come from the
// autopilot or from a script.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "autopilot/LevelRecord.h"
#include "platform/core/Object.h"

class GameObject;
class RichText;

class LevelWatch {
  public:
    // Looks at the scene after frame `frame` has run; gives the record of a level that has just
    // ended on its win or lose screen.
    std::optional<LevelRecord> Observe(long frame);

  private:
    void Begin();
    void WatchRun();
    void WatchDiamonds(const GameObject& container);
    std::optional<int32_t> FactorShown() const;
    LevelRecord Finish(bool won, long frame);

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
    // The interface's reward labels, as of its tree version `labelsVersion_`.
    mutable std::vector<const RichText*> rewardLabels_;
    mutable uint64_t labelsVersion_ = 0;
};
