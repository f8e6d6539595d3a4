// The run: its start, steering, the shop's page swipe, the progress bar, the camera, the score,
// the two endings and the control that leads into the next run.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "course/Course.h"
#include "data/Algorithm.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "game/SceneLookup.h"
#include "motion/LocalMove.h"
#include "motion/LocalRotate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

using SceneLookup::Need;
using SceneLookup::Own;

namespace {
constexpr float xTargetLimit = 4.5f;
// Canvas units of finger travel per unit of sideways target.
constexpr float steeringUnits = 60;
constexpr float barSpan = 384;
constexpr float endStretchLength = 545;
constexpr float cameraSmoothing = 30;
constexpr float endingWait = 1.5f;
constexpr float countUpTime = 1;
constexpr float firstLabelOffset = 7.5f;
constexpr float labelSpacing = 5;
constexpr int32_t lowestFactor = 10;
constexpr float rewardHeight = 3;
constexpr float rewardFontSize = 128;
constexpr float rewardRise = 64;
// The pages glide to the page on show by this share of the way per second of game time.
constexpr float pageSnapSpeed = 10;
// How far the pages may be dragged past the first or the last one, in screen pixels.
constexpr float pageOverscroll = 352;
// Canvas units per second of real time above which a release turns the page.
constexpr float pageChangeSpeed = 540;

// Halves go to the even neighbour (the default rounding mode); beyond the 32-bit range the
// result stops at its ends.
int32_t RoundToInt(double value) {
    return static_cast<int32_t>(std::clamp(std::nearbyint(value),
                                           double{std::numeric_limits<int32_t>::min()},
                                           double{std::numeric_limits<int32_t>::max()}));
}

bool IsZero(const Vector3& v) {
    return glm::dot(v, v) < 1e-10f;
}

// Asked for the default pointer and for touch pointer 0, as a phone may answer either.
bool IsPointerOverUI() {
    return EventSystem::IsPointerOverUI(-1) || EventSystem::IsPointerOverUI(0);
}
}  // namespace

void GameplayManager::StartGame() {
    run->started = true;
    run->controllable = true;
    menuBackground->SetActive(false);
    diamondImage->SetActive(false);
    slideImage->SetActive(false);
    completeBar->SetActive(true);
    scoreText->text = "0";

    Enemy& enemy = *Enemy::Instance;
    enemy.gameObject().SetActive(true);
    enemy.growlAudio->Play();
    enemy.runAudio->Play();

    Player& player = *Player::Instance;
    player.running = true;
    player.animator->SetInteger("Status", PlayerStatus::Run);
    GameObject& runner = player.gameObject();
    Need(runner.GetComponentInChildren<SkinnedMeshRenderer>(), runner).receiveShadows = true;

    course->BuildNext();

    GameObject& camera = MainCamera().gameObject();
    Own<LocalMove>(camera).Begin();
    Own<LocalRotate>(camera).Begin();
}

void GameplayManager::Update() {
    // While the shop is open its page swipe has the touches.
    if (shopBackground->activeInHierarchy()) {
        SwipePages();
    } else if (Input::touchCount() > 0) {
        TrackTouch();
    }

    if (run->controllable) {
        Player& player = *Player::Instance;
        // From the canvas scale of this frame: the canvas follows the window, and a drag must
        // steer alike on every screen size.
        const float xFactor = steeringUnits * CanvasScale();
        const float steer = (currentPosition.x - previousPosition.x) / xFactor;
        player.xTarget = std::clamp(player.xTarget + steer, -xTargetLimit, xTargetLimit);
    }

    MoveProgressMarker();
    if (multiplyScoreTime > 0) CountUpWinScore();

    if (RenderWorld* world = gameObject().scene().FindSystem<RenderWorld>()) {
        if (Material* sky = world->settings.skybox) sky->SetFloat("_Rotation", Time::time);
    }
}

void GameplayManager::LateUpdate() {
    if (!run->started) return;
    Transform& follower = cameraContainer->transform();
    const Vector3 runner = Player::Instance->transform().position();
    follower.SetPosition(Vector3(follower.position().x, runner.y, runner.z));
    const float share = std::clamp(cameraSmoothing * Time::deltaTime, 0.0f, 1.0f);
    const Vector3 from = follower.position();
    follower.SetPosition(from + (runner - from) * share);
}

void GameplayManager::TrackTouch() {
    const Touch& touch = Input::GetTouch(0);
    const Vector3 position(touch.position.x, touch.position.y, 0);
    if (touch.phase == TouchPhase::Began && !IsPointerOverUI()) {
        if (!run->started) StartGame();
        currentPosition = position;
    }
    // A touch the system cancels ends the drag too: otherwise the next touch, even one on a
    // button, would steer by the jump from where this one was left.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        previousPosition = currentPosition = Vector3(0, 0, 0);
    } else if (!IsZero(currentPosition)) {
        previousPosition = currentPosition;
        currentPosition = position;
    }
}

void GameplayManager::SwipePages() {
    const float now = Time::realtimeSinceStartup;
    const bool touched = Input::touchCount() > 0;
    Transform& list = selectButtonLists->transform();
    if (touched && Input::GetTouch(0).phase == TouchPhase::Began && !IsPointerOverUI()) {
        slideX = Input::GetTouch(0).position.x;
        currentTime = now;
    }
    const Vector3 rest(-pageWidth * static_cast<float>(dotId), 0, 0);
    if (slideX == -1) {
        const float share = std::clamp(pageSnapSpeed * Time::deltaTime, 0.0f, 1.0f);
        list.localPosition += (rest - list.localPosition) * share;
        return;
    }
    if (!touched) return;

    const Touch& touch = Input::GetTouch(0);
    const int32_t pages = dotList->transform().childCount();
    // The offset is in screen pixels, like the swipe itself.
    const float dragged = touch.position.x - slideX + rest.x;
    const float lowest = -pageWidth * static_cast<float>(pages - 1) - pageOverscroll;
    list.localPosition = Vector3(std::clamp(dragged, lowest, pageOverscroll), 0, 0);
    if (touch.phase == TouchPhase::Canceled) {
        // The system took the finger away: the list springs back to its page.
        slideX = -1;
        return;
    }
    if (touch.phase != TouchPhase::Ended) return;
    const float travel = (touch.position.x - slideX) / CanvasScale();
    const float elapsed = now - currentTime;
    slideX = -1;
    // Past half a page, or fast enough, the release turns the page.
    if (std::abs(travel) > pageWidth / 2 || std::abs(travel / elapsed) > pageChangeSpeed) {
        ShowPage(travel < 0 ? std::min(dotId + 1, pages - 1) : std::max(dotId - 1, 0));
    }
}

void GameplayManager::MoveProgressMarker() {
    const float z = Player::Instance->transform().position().z;
    const float course = static_cast<float>(run->length);
    const float x =
        run->flipped ? barSpan + (z - course) / endStretchLength * barSpan : z / course * barSpan;
    playerImage->SetAnchoredPosition(Vector2(x, 0));
}

void GameplayManager::UpdateScore(int32_t newAdd) {
    PlayerData& save = *SaveSystem::PlayerData;
    currentScore = Algorithm::SaturatingAdd(currentScore, newAdd);
    scoreText->text = std::to_string(currentScore);
    save.bestScore = std::max(currentScore, save.bestScore);
    SaveSystem::Save();
}

void GameplayManager::CountUpWinScore() {
    const float left = multiplyScoreTime - Time::deltaTime;
    multiplyScoreTime = left;
    // In doubles: in the last step `left` is below 0 and the value passes `winScore`, which may
    // be the greatest score there is.
    const double shown =
        currentScore + (1.0 - left) * (static_cast<double>(winScore) - currentScore);
    scoreText->text = std::to_string(RoundToInt(shown));
    if (left <= 0) UpdateScore(winScore - currentScore);
}

void GameplayManager::LoseGame() {
    StartSequence(Lose());
}

Sequence GameplayManager::Lose() {
    co_await Wait(endingWait);
    UpdateDiamond(currentScore);
    SaveSystem::Save();
    scoreText->text.clear();
    loseDiamondText->text = "+" + std::to_string(currentScore);
    loseBackground->SetActive(true);
}

void GameplayManager::WinGame() {
    StartSequence(Win());
}

Sequence GameplayManager::Win() {
    multiplyScoreTime = countUpTime;
    // The label nearest to the runner; a catch before the first label earns a little more.
    const float z = Player::Instance->transform().position().z;
    const int32_t label =
        RoundToInt((z - static_cast<float>(run->length) - firstLabelOffset) / labelSpacing);
    const int64_t first = Course::FirstLabelFactor(SaveSystem::PlayerData->currentLevel);
    const auto factor = static_cast<int32_t>(
        std::clamp<int64_t>(first - label, lowestFactor, std::numeric_limits<int32_t>::max()));
    // The product in 64 bits cannot overflow; a score beyond the 32-bit range stops at its end.
    winScore = RoundToInt(static_cast<double>(int64_t{factor} * currentScore) / 10.0);
    ShowWinFactor(factor);

    co_await Wait(endingWait);
    // The greatest level stays the greatest.
    SaveSystem::PlayerData->currentLevel =
        Algorithm::SaturatingAdd(SaveSystem::PlayerData->currentLevel, 1);
    UpdateDiamond(currentScore);
    SaveSystem::Save();
    scoreText->text.clear();
    winDiamondText->text = "+" + std::to_string(currentScore);
    winBackground->SetActive(true);
}

void GameplayManager::ShowWinFactor(int32_t factor) {
    GameObject& reward = Instantiate("UIs/RewardText");
    Transform& placement = reward.transform();
    placement.SetParent(&playerInterface->transform());
    const Vector3 above = Player::Instance->transform().position() + Vector3(0, rewardHeight, 0);
    placement.SetPosition(MainCamera().WorldToScreenPoint(above));
    placement.localScale = Vector3(1, 1, 1);
    RichText& text = Own<RichText>(reward);
    text.text = "x" + std::to_string(factor / 10) + "." + std::to_string(factor % 10);
    text.fontSize = rewardFontSize;
    LocalMove& rise = Own<LocalMove>(reward);
    if (rise.targets.empty()) Log::Fatal("\"UIs/RewardText\" has no waypoint to rise to");
    rise.targets[0] = placement.localPosition + Vector3(0, rewardRise, 0);
}

void GameplayManager::NextRunButton() {
    BuildGame();
}
