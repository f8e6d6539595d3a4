#include "game/Endings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "course/Course.h"
#include "data/Algorithm.h"
#include "data/Profile.h"
#include "game/Hud.h"
#include "game/SceneBindings.h"
#include "game/SceneLookup.h"
#include "game/Shop.h"
#include "motion/LocalMove.h"
#include "platform/core/Cues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"

using SceneLookup::Own;

namespace {
constexpr float endingWait = 1.5f;
// Milliseconds of the phone's buzz at the catch.
constexpr int winPulse = 120;
constexpr float countUpTime = 1;
// The end-stretch labels: the first stands this far past the end of the normal course, the
// others follow at this spacing, each one tenth lower down to the lowest.
constexpr float firstLabelOffset = 7.5f;
constexpr float labelSpacing = 5;
constexpr int32_t lowestFactor = 10;
// The win factor's label stands this high above the runner and rises this many canvas units.
constexpr float rewardHeight = 3;
constexpr float rewardFontSize = 128;
constexpr float rewardRise = 64;

// Halves go to the even neighbour (the default rounding mode); beyond the 32-bit range the
// result stops at its ends.
int32_t RoundToInt(double value) {
    return static_cast<int32_t>(std::clamp(std::nearbyint(value),
                                           double{std::numeric_limits<int32_t>::min()},
                                           double{std::numeric_limits<int32_t>::max()}));
}
}  // namespace

Sequence Endings::Lose() {
    co_await Wait(endingWait);
    GameContext& game = *bindings.game;
    const int32_t paid = game.state.score;
    shop.UpdateDiamond(paid);
    bindings.profile().Save();
    bindings.scoreText->text.clear();
    bindings.loseDiamondText->text = "+" + std::to_string(paid);
    bindings.loseBackground->SetActive(true);
    game.SetScreen(GameScreen::Lost);
    game.events.Emit(GameEvent::Lost{paid});
    Cues::Announce("Caught! +" + Algorithm::DiamondCount(paid) + ". Retry.");
}

Sequence Endings::Win() {
    GameContext& game = *bindings.game;
    GameState::CountUp& countUp = game.state.countUp;
    countUp.timeLeft = countUpTime;
    // The label nearest to the runner; a catch before the first label earns a little more.
    const float z = bindings.player().transform().position().z;
    const int32_t label = RoundToInt(
        (z - static_cast<float>(bindings.run->length) - firstLabelOffset) / labelSpacing);
    const int64_t first = Course::FirstLabelFactor(bindings.profile().record().currentLevel);
    const auto factor = static_cast<int32_t>(
        std::clamp<int64_t>(first - label, lowestFactor, std::numeric_limits<int32_t>::max()));
    // The product in 64 bits cannot overflow; a score beyond the 32-bit range stops at its end.
    countUp.factor = factor;
    countUp.target = RoundToInt(static_cast<double>(int64_t{factor} * game.state.score) / 10.0);
    ShowWinFactor(factor);
    Cues::Pulse(winPulse);

    co_await Wait(endingWait);
    // The greatest level stays the greatest.
    Profile& profile = bindings.profile();
    profile.RaiseLevel();
    bindings.run->level = profile.record().currentLevel;
    const int32_t paid = game.state.score;
    shop.UpdateDiamond(paid);
    profile.Save();
    bindings.scoreText->text.clear();
    bindings.winDiamondText->text = "+" + std::to_string(paid);
    bindings.winBackground->SetActive(true);
    game.SetScreen(GameScreen::Won);
    game.events.Emit(GameEvent::Won{factor, paid});
    Cues::Announce("Level complete! +" + Algorithm::DiamondCount(paid) + ". Next.");
}

void Endings::CountUpWinScore() {
    GameState& state = bindings.game->state;
    GameState::CountUp& countUp = state.countUp;
    if (countUp.timeLeft <= 0) return;
    const float left = countUp.timeLeft - Time::deltaTime;
    countUp.timeLeft = left;
    const int32_t score = state.score;
    // In doubles: in the last step `left` is below 0 and the value passes the target, which may
    // be the greatest score there is.
    const double shown = score + (1.0 - left) * (static_cast<double>(countUp.target) - score);
    bindings.scoreText->text = std::to_string(RoundToInt(shown));
    if (left <= 0) hud.UpdateScore(countUp.target - score);
}

void Endings::ShowWinFactor(int32_t factor) const {
    GameObject& reward = Instantiate("UIs/RewardText");
    Transform& placement = reward.transform();
    placement.SetParent(&bindings.playerInterface->transform());
    const Vector3 above = bindings.player().transform().position() + Vector3(0, rewardHeight, 0);
    placement.SetPosition(bindings.MainCamera().WorldToScreenPoint(above));
    placement.localScale = Vector3(1, 1, 1);
    RichText& text = Own<RichText>(reward);
    text.text = "x" + std::to_string(factor / 10) + "." + std::to_string(factor % 10);
    text.fontSize = rewardFontSize;
    LocalMove& rise = Own<LocalMove>(reward);
    if (rise.targets.empty()) Log::Fatal("\"UIs/RewardText\" has no waypoint to rise to");
    rise.targets[0] = placement.localPosition + Vector3(0, rewardRise, 0);
}
