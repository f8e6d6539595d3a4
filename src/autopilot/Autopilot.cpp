#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {
// How long the autopilot looks at a new screen before it touches it, in frames.
constexpr long lookFrames = 30;
// The finger stays this far inside the screen's edges; nearer, it lifts and starts again.
constexpr float edge = 40;
// Looked at behind the runner (pieces it may still touch) and ahead of it.
constexpr float lookBehind = 2;
constexpr float lookAhead = 130;
// A runner this close to its target has come to rest where the aim put it.
constexpr float atRest = 0.01f;

// The hand as the planner sees it in steering units: a sensitivity moves the runner further
// for the same travel of the thumb, its misses and its top speed alike.
Hand InUnits(Hand hand, float sensitivity) {
    hand.aimNoise *= sensitivity;
    hand.fingerSpeed *= sensitivity;
    return hand;
}

// The middle of the lane `x` is in, where steering help settles the runner.
float LaneMiddle(float x) {
    return std::clamp(std::floor(x) + 0.5f, -RunTuning::steeringLimit, RunTuning::steeringLimit);
}

// The control, if it is on show.
const GameObject* Shown(const GameObject* control) {
    return control->activeInHierarchy() ? control : nullptr;
}
}  // namespace

Autopilot::Autopilot(const GameContext& game, bool steering, const Hand& hand, uint32_t seed)
    : game_(game),
      steering_(steering),
      hand_(hand),
      sensitivity_(game.state.assists.sensitivity),
      steeringHelp_(game.state.assists.steeringHelp),
      aimRandom_(seed),
      planner_(ShapeProfile::MeasureBodies(), InUnits(hand, sensitivity_), steeringHelp_),
      finger_(hand.reaction) {}

Autopilot::Stage Autopilot::Look() const {
    if (!game_.Find<GameplayManager>() || !game_.Find<Player>()) return Stage::None;
    switch (game_.state.screen) {
        case GameScreen::Won:
        case GameScreen::Lost:
            return Stage::Result;
        case GameScreen::Tutorial:
            return Stage::Tutorial;
        case GameScreen::Run:
            return Stage::Run;
        case GameScreen::Paused:
            return Stage::Paused;
        case GameScreen::Menu:
        case GameScreen::Shop:
            return Stage::Menu;
        case GameScreen::Settings:
            // It plays with the assists it was given and never opens the settings.
            break;
    }
    return Stage::None;
}

void Autopilot::Down(Vector2 position) {
    finger_.Down(position);
    down_ = true;
    goal_.reset();
}

void Autopilot::Up() {
    finger_.Up();
    down_ = false;
}

void Autopilot::Tap(const GameObject& control) {
    const RectTransform* rect = control.GetComponent<RectTransform>();
    if (!rect) return;
    Down(rect->screenRect().center());
    liftNext_ = true;
}

bool Autopilot::EmptyPoint(Vector2& point) {
    const EventSystem* events = Scene::Current().FindSystem<EventSystem>();
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    for (const Vector2 candidate : {Vector2(w / 2, h * 0.36f), Vector2(w / 2, h / 2),
                                    Vector2(w * 0.3f, h * 0.36f), Vector2(w * 0.7f, h * 0.36f)}) {
        if (!events || !events->Raycast(candidate)) {
            point = candidate;
            return true;
        }
    }
    return false;
}

void Autopilot::Act(long frame) {
    finger_.Deliver();
    // The frame that has just run.
    sinceLook_ += Time::deltaTime;
    if (liftNext_) {
        liftNext_ = false;
        Up();
        return;
    }
    const Stage stage = Look();
    if (stage != stage_) {
        stage_ = stage;
        stageSince_ = frame;
        // A new screen is never touched with a finger left over from the last one.
        if (down_ && stage != Stage::Run) Up();
        return;
    }
    // A screen is touched again only once it has felt the last touch.
    const bool looked = frame - stageSince_ >= lookFrames && !finger_.Busy();
    // Every stage but None has a controller.
    const GameplayManager* manager = game_.Find<GameplayManager>();
    switch (stage) {
        case Stage::None:
            break;
        case Stage::Result:
            if (!looked || down_) break;
            if (const GameObject* next = Shown(manager->bindings.nextButton)) Tap(*next);
            if (const GameObject* retry = Shown(manager->bindings.retryButton)) Tap(*retry);
            break;
        case Stage::Tutorial:
            if (!looked || down_) break;
            if (const GameObject* play = Shown(manager->bindings.tutorialPlayButton)) Tap(*play);
            break;
        case Stage::Menu:
            if (!looked || down_) break;
            if (Vector2 point; EmptyPoint(point)) Down(point);
            break;
        case Stage::Run:
            Steer();
            break;
        case Stage::Paused:
            // Back on screen, a person resumes once they have looked.
            if (!looked || down_ || !game_.state.shown) break;
            if (const GameObject* resume = Shown(manager->bindings.resumeButton)) Tap(*resume);
            break;
    }
}

void Autopilot::Steer() {
    const GameplayManager& manager = game_.Get<GameplayManager>();
    const RunState& run = game_.Get<RunState>();
    const Player& player = game_.Get<Player>();
    if (!run.controllable || !player.gameObject().activeInHierarchy()) return;
    if (!down_) {
        // A finger that went down on empty screen steers from its next move on.
        if (Vector2 point; EmptyPoint(point)) Down(point);
        return;
    }
    if (!steering_ || !run.gameObjects) return;
    const Vector3 at = player.transform().position();
    const Enemy& enemy = game_.Get<Enemy>();
    const float enemyAhead = enemy.transform().position().z - at.z;
    // In the end chase the runner homes in on the enemy by itself once it is this close.
    if (run.flipped && enemyAhead <= RunTuning::homingDistance) return;

    view_.Look(*run.gameObjects, at.z - lookBehind, at.z + lookAhead, sinceLook_);
    sinceLook_ = 0;
    const Canvas* canvas = manager.bindings.playerInterface->GetComponent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const float pixelsPerUnit = Hand::dragPerUnit * scale / sensitivity_;
    // Where the runner heads once the moves on their way have reached the game.
    const float heading = player.xTarget + finger_.TravelOnItsWay() / pixelsPerUnit;
    RoutePlanner::Runner runner{at.x, at.z, player.transformId};
    if (hand_.aimNoise > 0) {
        // With steering help the hand makes its move and lets the runner settle: its aim is
        // done once the finger is where it meant to put it and the runner is on a lane's
        // middle.
        const bool done =
            !finger_.Busy() &&
            (!aim_ ||
             (steeringHelp_ ? goal_ && std::abs(*goal_ - finger_.position().x) < atRest &&
                                  std::abs(LaneMiddle(player.xTarget) - player.xTarget) < atRest
                            : std::abs(Wanted() - heading) < atRest));
        if (done && std::abs(at.x - player.xTarget) < atRest) {
            // At rest, the runner shows where the last aim really put it.
            runner.held = true;
        } else if (aim_) {
            // On its way, it goes where the hand believes it aimed.
            runner.x = *aim_;
        }
    }
    const RoutePlanner::Aim aim = planner_.Steer(view_, runner);
    if (aim.hold) return;
    if (runner.held || !aim_ || aim.x != *aim_) {
        aim_ = aim.x;
        miss_ = hand_.AimError(aimRandom_) / Hand::dragPerUnit * sensitivity_;
        goal_.reset();
    }
    if (steeringHelp_ && !goal_)
        goal_ = finger_.position().x + (Wanted() - heading) * pixelsPerUnit;
    float drag =
        steeringHelp_ ? *goal_ - finger_.position().x : (Wanted() - heading) * pixelsPerUnit;
    if (hand_.fingerSpeed > 0) {
        const float most = hand_.fingerSpeed * scale * Time::unscaledDeltaTime;
        drag = std::clamp(drag, -most, most);
    }
    if (std::abs(drag) < 1e-3f) return;
    const float x = finger_.position().x + drag;
    if (x < edge || x > static_cast<float>(Screen::width) - edge) {
        Up();
        return;
    }
    finger_.MoveTo(Vector2(x, finger_.position().y));
}

float Autopilot::Wanted() const {
    return std::clamp(*aim_ + miss_, -RunTuning::steeringLimit, RunTuning::steeringLimit);
}
