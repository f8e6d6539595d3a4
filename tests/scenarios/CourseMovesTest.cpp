// What the runner meets on the course: a pickup's hit-stop (which a hidden game outlasts, paused
// until Resume), the Tall body's jump over a block on the road, and the LongHand body's swing
// from bar to bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scenario.h"
#include "game/GameplayManager.h"
#include "objects/SwingTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
// The start segment's first row is at z 17.5; before it the road is clear.
constexpr float clearZ = 8;

std::string Drag(float x) {
    return "at 0 down 540 700\nat 2 move " + std::to_string(540 + 60 * x) + " 700\n";
}

using CourseMovesTest = Scenario;

TEST_F(CourseMovesTest, APickupFreezesGameTimeForOneFrame) {
    Start(2, 5);
    host->Run(10);
    const Ref<GameObject> diamond = Place("Objects/CommonDiamond", Vector3(0, 0, clearZ));
    Script("at 0 down 540 700\n");
    ASSERT_TRUE(RunUntil([&] { return !diamond; }, 120));
    EXPECT_GT(Time::deltaTime, 0) << "the frame of the pickup runs";
    EXPECT_EQ(game->state.score, 1);
    std::vector<float> frames;
    for (int i = 0; i < 4; ++i) {
        host->RunFrame();
        frames.push_back(Time::deltaTime);
    }
    EXPECT_EQ(frames, (std::vector<float>{0, 1.0f / 60, 1.0f / 60, 1.0f / 60}));
    bool label = false;
    for (const Transform* child : manager->bindings.playerInterface->transform().children()) {
        const RichText* text = child->gameObject().GetComponent<RichText>();
        label = label || (child->gameObject().templatePath() == "UIs/RewardText" && text &&
                          text->text == "+1");
    }
    EXPECT_TRUE(label) << "the pickup shows +1";
}

TEST_F(CourseMovesTest, AGameHiddenRightAfterAPickupStandsStillUntilResumed) {
    Start(2, 5);
    host->Run(10);
    const Ref<GameObject> diamond = Place("Objects/CommonDiamond", Vector3(0, 0, clearZ));
    Script("at 0 down 540 700\n");
    ASSERT_TRUE(RunUntil([&] { return !diamond; }, 120));
    // The pickup's freeze ends in the next frame, the very frame the game goes to the background.
    constexpr long away = 600;
    Script("at 0 hide\nat " + std::to_string(away) + " show\n");
    const float time = Time::time;
    const float runner = player->transform().position().z;
    const float chaser = enemy->transform().position().z;
    host->Run(away);
    EXPECT_EQ(Time::time, time) << "game time went on while hidden";
    EXPECT_EQ(player->transform().position().z, runner);
    EXPECT_EQ(enemy->transform().position().z, chaser);
    EXPECT_TRUE(run->controllable) << "the chaser caught the runner unseen";
    // Shown again, the run waits on the pause screen until Resume.
    host->Run(30);
    EXPECT_EQ(game->state.screen, GameScreen::Paused);
    EXPECT_EQ(Time::time, time) << "game time went on before Resume";
    const RectTransform& resume = *manager->bindings.resumeButton->GetComponent<RectTransform>();
    const Vector2 at = resume.screenRect().center();
    Script("at 0 up\nat 1 down " + std::to_string(at.x) + " " + std::to_string(at.y) +
           "\nat 2 up\n");
    host->Run(3);
    EXPECT_EQ(game->state.screen, GameScreen::Run);
    host->Run(2);
    EXPECT_GT(Time::time, time) << "resumed, the run goes on";
    EXPECT_GT(player->transform().position().z, runner);
}

TEST_F(CourseMovesTest, ATallRunnerJumpsOverABlockOnTheRoad) {
    Start(2, 5);
    host->Run(10);
    player->transformId = TransformId::Tall;
    player->TransformBody();
    host->Run(2);
    const Ref<GameObject> block = Place("Obstacles/Wall", Vector3(0, 0, clearZ));
    Script("at 0 down 540 700\n");
    float highestCentre = 0;
    bool jumped = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const CapsuleCollider& capsule =
                *player->gameObject().GetComponentInChildren<CapsuleCollider>();
            highestCentre = std::max(highestCentre, capsule.center.y);
            jumped = jumped || player->animator->GetInteger("Status") == PlayerStatus::SpecialMove;
            EXPECT_LE(player->slowTime, 0) << "hit at z " << player->transform().position().z;
            return player->transform().position().z > clearZ + 1.5f;
        },
        120));
    EXPECT_TRUE(jumped);
    EXPECT_FLOAT_EQ(highestCentre, 2.05f) << "lifted over the block";
    // The chaser behind smashes it later; the runner has passed it untouched.
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->activeInHierarchy()) << "the block still stands";
    // Half a second after it began the jump is over, before the next row comes into reach.
    ASSERT_TRUE(RunUntil([&] { return player->transform().position().z > clearZ + 6; }, 60));
    const CapsuleCollider& capsule =
        *player->gameObject().GetComponentInChildren<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule.center.y, 1.5f);
    EXPECT_FLOAT_EQ(capsule.height, 3);
    EXPECT_EQ(player->animator->GetInteger("Status"), PlayerStatus::Run);
}

TEST_F(CourseMovesTest, ALongHandRunnerSwingsAlongARowOfBarsAndLandsUnderControl) {
    // A seed that starts level 4 in the LongHand shape, so the start segment is a swing row.
    uint32_t seed = 1;
    for (; seed < 200; ++seed) {
        Start(4, seed);
        if (player->transformId == TransformId::LongHand) break;
    }
    ASSERT_EQ(player->transformId, TransformId::LongHand);
    std::vector<const SwingTrigger*> bars;
    for (const Transform* child : run->gameObjects->transform().children()) {
        if (const SwingTrigger* bar = child->gameObject().GetComponent<SwingTrigger>()) {
            bars.push_back(bar);
        }
    }
    std::sort(bars.begin(), bars.end(), [](const SwingTrigger* a, const SwingTrigger* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    ASSERT_EQ(bars.size(), 4u) << "rows 4 to 10 of a segment without a gate";
    ASSERT_TRUE(bars.back()->isEnd);
    const float lastBar = bars.back()->transform().position().z;

    // Into the first bar's reach, then hands off.
    Script(Drag(bars.front()->transform().position().x));
    ASSERT_TRUE(RunUntil([&] { return run->started && !run->controllable; }, 200));
    EXPECT_EQ(player->animator->GetInteger("Status"), PlayerStatus::SpecialMove) << "swinging";
    EXPECT_LT(player->transform().position().z, bars.front()->transform().position().z);
    ASSERT_TRUE(RunUntil(
        [&] {
            EXPECT_LE(player->slowTime, 0) << "hit at z " << player->transform().position().z;
            return run->controllable;
        },
        600));
    EXPECT_GT(player->transform().position().z, lastBar) << "control returns after the last bar";
    host->Run(7);
    EXPECT_EQ(player->animator->GetInteger("Status"), PlayerStatus::Run) << "landed and running";
}
}  // namespace
