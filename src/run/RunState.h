#pragma once
// What the runners and the course pieces share of the run under way: the level's pace, shapes,
// colours, container and length, and the phase flags. The controller fills it as it assembles a
// level. What a piece asks of the controller (a freeze, the next segment, the catch either way)
// goes through the hooks below, which the controller sets when it binds the scene: a piece calls
// them and never reaches the controller itself. Calling a hook nobody set is a programming error
// and throws std::bad_function_call. What a piece reports (a hit, a diamond, a shape change) goes
// out as an event of its scene's GameContext.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class GameObject;

class RunState : public Component {
  public:
    // The current level's container: everything built for a level goes below it, and the next
    // level assembly destroys it as a whole.
    Ref<GameObject> gameObjects;
    // The transform ids in play in the level.
    std::vector<int32_t> transformIdList;
    // Entry t is the colour id of transform id t for the current level.
    std::vector<int32_t> colorIdList;
    // The level speed factor: the scene's value for levels 1 to 5, drawn from level 6 on.
    float speed = 0;
    // The z at which the normal course ends.
    int32_t length = 0;
    // The player's level and character in play, as the save has them: set as a level is laid,
    // the character again when the player picks another, the level when a win raises it.
    int32_t level = 0;
    std::string character;
    // The run has begun.
    bool started = false;
    // Steering input reaches the runner.
    bool controllable = false;
    // The runner is in the turn-around phase.
    bool flipping = false;
    // The runner has turned and chases the enemy over the end stretch.
    bool flipped = false;

    // Game time stands still until `object` is gone.
    std::function<void(GameObject& object)> freezeUntilGone;
    // The runner passed a gate: the next segment is built, if one is left.
    std::function<void()> buildNextSegment;
    // The runner caught the enemy.
    std::function<void()> won;
    // The enemy caught the runner.
    std::function<void()> lost;

    void Awake() override;
    void OnDestroy() override;
};
