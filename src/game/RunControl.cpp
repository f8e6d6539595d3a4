#include "game/RunControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "course/Course.h"
#include "game/PointerOverUI.h"
#include "game/SceneBindings.h"
#include "game/SceneLookup.h"
#include "motion/LocalMove.h"
#include "motion/LocalRotate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/RichText.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

using SceneLookup::Need;
using SceneLookup::Own;

namespace {
// The camera closes this share of its distance to the runner per second.
constexpr float cameraSmoothing = 30;

// Steering help: once the drag has not moved the target for this long (a thumb at rest, or
// lifted), the target glides to the nearest lane's middle at this speed, in lanes a second.
constexpr float settleAfter = 0.05f;
constexpr float settleSpeed = 30;

// The middle of the lane `x` is in, within the steering limit (lanes are one unit wide, their
// middles at half units).
float NearestLaneMiddle(float x) {
    return std::clamp(std::floor(x) + 0.5f, -RunTuning::steeringLimit, RunTuning::steeringLimit);
}

bool IsZero(const Vector3& v) {
    return glm::dot(v, v) < 1e-10f;
}
}  // namespace

void RunControl::StartGame() {
    RunState& run = *bindings.run;
    run.started = true;
    run.controllable = true;
    bindings.menuBackground->SetActive(false);
    bindings.diamondImage->SetActive(false);
    bindings.slideImage->SetActive(false);
    bindings.completeBar->SetActive(true);
    // A string made first: GCC 12 warns falsely (-Wrestrict) on assigning the literal here.
    bindings.scoreText->text = std::string("0");

    Enemy& enemy = bindings.enemy();
    enemy.gameObject().SetActive(true);
    enemy.growlAudio->Play();
    enemy.runAudio->Play();

    Player& player = bindings.player();
    player.running = true;
    player.animator->SetInteger("Status", PlayerStatus::Run);
    GameObject& runner = player.gameObject();
    Need(runner.GetComponentInChildren<SkinnedMeshRenderer>(), runner).receiveShadows = true;

    bindings.course->BuildNext();

    GameObject& camera = bindings.MainCamera().gameObject();
    Own<LocalMove>(camera).Begin();
    Own<LocalRotate>(camera).Begin();
    bindings.game->SetScreen(GameScreen::Run);
    bindings.game->events.Emit(GameEvent::RunStarted{});
}

void RunControl::TrackTouch() {
    GameState::Drag& drag = bindings.game->state.drag;
    const Touch& touch = Input::GetTouch(0);
    const Vector3 position(touch.position.x, touch.position.y, 0);
    if (touch.phase == TouchPhase::Began && !IsPointerOverUI()) {
        if (!bindings.run->started) StartGame();
        drag.current = position;
    }
    // A touch the system cancels ends the drag too: otherwise the next touch, even one on a
    // button, would steer by the jump from where this one was left.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        EndDrag();
    } else if (!IsZero(drag.current)) {
        drag.previous = drag.current;
        drag.current = position;
    }
}

void RunControl::Steer() const {
    if (!bindings.run->controllable) return;
    Player& player = bindings.player();
    // From the canvas scale of this frame: the canvas follows the window, and a drag must steer
    // alike on every screen size.
    const float xFactor = RunTuning::steeringUnits * bindings.CanvasScale();
    GameState& state = bindings.game->state;
    GameState::Drag& drag = state.drag;
    const float steer = (drag.current.x - drag.previous.x) / xFactor * state.assists.sensitivity;
    player.xTarget =
        std::clamp(player.xTarget + steer, -RunTuning::steeringLimit, RunTuning::steeringLimit);
    if (!state.assists.steeringHelp) return;
    drag.still = steer != 0 ? 0 : drag.still + Time::deltaTime;
    if (drag.still < settleAfter) return;
    const float middle = NearestLaneMiddle(player.xTarget);
    const float step = settleSpeed * Time::deltaTime;
    player.xTarget = std::clamp(middle, player.xTarget - step, player.xTarget + step);
}

void RunControl::FollowRunner() const {
    if (!bindings.run->started) return;
    Transform& follower = bindings.cameraContainer->transform();
    const Vector3 runner = bindings.player().transform().position();
    follower.SetPosition(Vector3(follower.position().x, runner.y, runner.z));
    const float share = std::clamp(cameraSmoothing * Time::deltaTime, 0.0f, 1.0f);
    const Vector3 from = follower.position();
    follower.SetPosition(from + (runner - from) * share);
}

void RunControl::EndDrag() const {
    GameState::Drag& drag = bindings.game->state.drag;
    drag.previous = drag.current = Vector3(0, 0, 0);
    drag.still = 0;
}

void RunControl::SwitchBodyShadowOff() const {
    Transform& root = bindings.player().transform();
    GameObject& body = root.GetChild(root.childCount() - 1)->gameObject();
    Need(body.GetComponentInChildren<SkinnedMeshRenderer>(), body).receiveShadows = false;
}
