#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {
constexpr int finger = 0;
// How long the autopilot looks at a new screen before it touches it, in frames.
constexpr long lookFrames = 30;
// The finger stays this far inside the screen's edges; nearer, it lifts and starts again.
constexpr float edge = 40;
// Looked at behind the runner (pieces it may still touch) and ahead of it.
constexpr float lookBehind = 2;
constexpr float lookAhead = 130;

GameObject* Shown(const char* path) {
    return Scene::Current().Find(path);
}
}  // namespace

Autopilot::Autopilot(bool steering)
    : steering_(steering), planner_(ShapeProfile::MeasureBodies()) {}

Autopilot::Stage Autopilot::Look() const {
    const GameplayManager* manager = GameplayManager::Instance;
    if (!manager || !Player::Instance) return Stage::None;
    if (Shown("PlayerInterface/WinBackground") || Shown("PlayerInterface/LoseBackground")) {
        return Stage::Result;
    }
    if (Shown("PlayerInterface/TutorialBackground")) return Stage::Tutorial;
    return RunState::Instance->started ? Stage::Run : Stage::Menu;
}

void Autopilot::Down(Vector2 position) {
    Input::Down(finger, position);
    finger_ = position;
    down_ = true;
}

void Autopilot::Up() {
    Input::Up(finger);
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
    const bool looked = frame - stageSince_ >= lookFrames;
    switch (stage) {
        case Stage::None:
            break;
        case Stage::Result:
            if (!looked || down_) break;
            if (GameObject* next = Shown("PlayerInterface/WinBackground/NextButton")) Tap(*next);
            if (GameObject* retry = Shown("PlayerInterface/LoseBackground/RetryButton")) {
                Tap(*retry);
            }
            break;
        case Stage::Tutorial:
            if (!looked || down_) break;
            if (GameObject* play = Shown("PlayerInterface/TutorialBackground/PlayButton")) {
                Tap(*play);
            }
            break;
        case Stage::Menu:
            if (!looked || down_) break;
            if (Vector2 point; EmptyPoint(point)) Down(point);
            break;
        case Stage::Run:
            Steer();
            break;
    }
}

void Autopilot::Steer() {
    const GameplayManager& manager = *GameplayManager::Instance;
    const RunState& run = *RunState::Instance;
    const Player& player = *Player::Instance;
    if (!run.controllable || !player.gameObject().activeInHierarchy()) return;
    if (!down_) {
        // A finger that went down on empty screen steers from its next move on.
        if (Vector2 point; EmptyPoint(point)) Down(point);
        return;
    }
    if (!steering_ || !run.gameObjects) return;
    const Vector3 at = player.transform().position();
    const Enemy& enemy = *Enemy::Instance;
    const float enemyAhead = enemy.transform().position().z - at.z;
    // In the end chase the runner homes in on the enemy by itself once it is this close.
    if (run.flipped && enemyAhead <= RunTuning::homingDistance) return;

    view_.Look(*run.gameObjects, at.z - lookBehind, at.z + lookAhead, sinceLook_);
    sinceLook_ = 0;
    const float wanted = std::clamp(planner_.Steer(view_, {at.x, at.z, player.transformId}),
                                    -RunTuning::steeringLimit, RunTuning::steeringLimit);
    const Canvas* canvas = manager.bindings.playerInterface->GetComponent<Canvas>();
    const float pixelsPerUnit = RunTuning::steeringUnits * (canvas ? canvas->scaleFactor() : 1.0f);
    const float drag = (wanted - player.xTarget) * pixelsPerUnit;
    if (std::abs(drag) < 1e-3f) return;
    const float x = finger_.x + drag;
    if (x < edge || x > static_cast<float>(Screen::width) - edge) {
        Up();
        return;
    }
    finger_.x = x;
    Input::MoveTo(finger, finger_);
}
