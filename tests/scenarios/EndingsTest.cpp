// How a level ends: the chaser's catch and the lose screen, the turn-around, the strike and the
// end chase, the win that multiplies the score by the label at the catch, and the chaser put
// away until the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Scenario.h"
#include "autopilot/Autopilot.h"
#include "data/PlayerData.h"
#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
// A level of the autopilot's takes about 3000 frames; this is plenty.
constexpr long levelFrames = 9000;

class EndingsTest : public Scenario {
  protected:
    void Pilot() {
        pilot = std::make_unique<Autopilot>(*game);
        host->SetInputSource([this](long frame) { pilot->Act(frame); });
    }
    int Status(const Animator* animator) const { return animator->GetInteger("Status"); }
    std::string ScoreText() const { return Interface("ScoreText").GetComponent<RichText>()->text; }
    std::string Reward(const char* screen) const {
        return Interface(std::string(screen) + "/DiamondText").GetComponent<Text>()->text;
    }
    // The text of the win factor's label, once it is up.
    std::string FactorLabel() const {
        for (const Transform* child : manager->bindings.playerInterface->transform().children()) {
            const GameObject& label = child->gameObject();
            if (label.templatePath() != "UIs/RewardText") continue;
            const std::string& text = label.GetComponent<RichText>()->text;
            if (text.starts_with('x')) return text;
        }
        return "";
    }
    int64_t Diamonds() const { return game->profile->record().currentDiamond; }

    std::unique_ptr<Autopilot> pilot;
};

TEST_F(EndingsTest, ACaughtRunnerPaysItsScoreUnmultipliedAfterASecondAndAHalf) {
    Start(2, 3);
    host->Run(10);
    // The run starts and is never steered: walls slow the runner until the chaser has it.
    Script("at 0 down 540 700\n");
    ASSERT_TRUE(RunUntil([this] { return run->started && !run->controllable; }, 3600));
    ASSERT_FALSE(run->flipping) << "caught on the course, not turning about";
    EXPECT_EQ(Status(enemy->animator), EnemyStatus::Attack) << "the chaser attacks";
    manager->UpdateScore(12 - game->state.score);
    ASSERT_TRUE(RunUntil([this] { return !player->gameObject().activeSelf(); }, 60));
    const int64_t before = Diamonds();
    long frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            if (!LoseShown()) {
                EXPECT_EQ(Diamonds(), before) << "paid before the screen";
            }
            return LoseShown();
        },
        200));
    EXPECT_NEAR(frames, 90, 1) << "1.5 s after the catch";
    EXPECT_EQ(Diamonds() - before, 12);
    EXPECT_EQ(Reward("LoseBackground"), "+12");
    EXPECT_EQ(ScoreText(), "");
    EXPECT_EQ(game->profile->record().currentLevel, 2) << "a lost run keeps the level";
    EXPECT_FALSE(WinShown());
}

TEST_F(EndingsTest, TheStrikeSendsTheChaserFleeingAndTheEndChaseCatchesIt) {
    Start(2, 4);
    Pilot();
    // The frame each step of the closing was first seen in, in the order they must come.
    enum Step { TurnAround, Stopped, Strike, Chasing, EndChase, FinalAttack, Won, Steps };
    std::vector<long> seen(Steps, -1);
    auto see = [&](Step step, bool now) {
        if (now && seen[step] < 0) seen[step] = host->frame();
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            const RunState& m = *run;
            const Player& p = *player;
            const float ahead = enemy->transform().position().z - p.transform().position().z;
            see(TurnAround, m.flipping && !m.controllable);
            see(Stopped, m.flipping && !p.running);
            see(Strike, Status(p.animator) == PlayerStatus::Strike &&
                            Status(enemy->animator) == EnemyStatus::Struck);
            see(Chasing, seen[Strike] >= 0 && p.running && m.controllable);
            if (seen[Chasing] == host->frame()) {
                EXPECT_GE(ahead, 6.5f) << "the runner gives chase once the chaser is ahead";
            }
            see(EndChase, m.flipped);
            see(FinalAttack,
                m.flipped && Status(p.animator) == PlayerStatus::FinalAttack && !p.running);
            see(Won, WinShown());
            return WinShown() || LoseShown();
        },
        levelFrames));
    for (int step = 0; step < Steps; ++step) {
        EXPECT_GE(seen[step], 0) << "step " << step << " never seen";
        if (step > 0) {
            EXPECT_GE(seen[step], seen[step - 1]) << "step " << step << " too early";
        }
    }
    EXPECT_FALSE(enemy->gameObject().activeSelf()) << "the caught chaser is lifted away";
    EXPECT_EQ(game->profile->record().currentLevel, 3);
}

TEST_F(EndingsTest, AfterAWinTheChaserIsQuietUntilTheNextRunAndStartsItFromItsPlace) {
    Start(2, 4);
    Pilot();
    const AudioSource& running = *enemy->runAudio;
    // The final attack lifts the chaser away and puts it out of the level.
    ASSERT_TRUE(RunUntil([this] { return run->flipped && !enemy->gameObject().activeSelf(); },
                         levelFrames));
    // Frames in which the chaser's running loop still sounds: from then on, on the win screen
    // and in the next level's menu.
    enum Phase { PutAway, WinScreen, NextMenu, Phases };
    std::array<int, Phases> heard{};
    bool won = false;
    bool menu = false;
    // The autopilot takes the win screen's control, then starts the next run from the menu.
    ASSERT_TRUE(RunUntil(
        [&] {
            won = won || WinShown();
            menu = menu || (won && !run->started);
            if (menu && run->started) return true;
            if (running.isPlaying()) ++heard[menu ? NextMenu : won ? WinScreen : PutAway];
            return false;
        },
        600));
    EXPECT_EQ(heard, (std::array<int, Phases>{0, 0, 0}));
    EXPECT_EQ(game->profile->record().currentLevel, 3);
    EXPECT_TRUE(running.isPlaying()) << "the next run's chase sounds again";
    // Far behind, the chaser gains 15 or 30 a second in every frame; nothing pulls it back.
    float z = enemy->transform().position().z;
    float slowest = 1;
    float fastest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        host->RunFrame();
        const float step = enemy->transform().position().z - z;
        slowest = std::min(slowest, step);
        fastest = std::max(fastest, step);
        z += step;
    }
    EXPECT_GE(slowest, 15.0f / 60 - 1e-3f);
    EXPECT_LE(fastest, 30.0f / 60 + 1e-3f);
}

struct Catch {
    const char* name;
    int32_t score;
    // Where along the end stretch the runner is caught up with: z = length + offset.
    float offset;
    const char* label;
    int64_t paid;
};

class WinTest : public EndingsTest, public ::testing::WithParamInterface<Catch> {};

TEST_P(WinTest, TheScoreIsMultipliedByTheLabelAtTheCatchAndPaid) {
    const Catch& c = GetParam();
    Start(2, 4);
    Pilot();
    ASSERT_TRUE(RunUntil(
        [this] { return run->flipped && Status(player->animator) == PlayerStatus::FinalAttack; },
        levelFrames));
    // The runner has stopped for its final attack; this is where it caught up.
    Transform& runner = player->transform();
    const Vector3 at = runner.position();
    runner.SetPosition(Vector3(at.x, at.y, static_cast<float>(run->length) + c.offset));
    manager->UpdateScore(c.score - game->state.score);
    const int64_t before = Diamonds();

    ASSERT_TRUE(RunUntil([this] { return !FactorLabel().empty(); }, 120));
    EXPECT_EQ(FactorLabel(), c.label);
    // The score counts up to the multiplied one within a second, then the screen pays it.
    long frames = 0;
    int32_t shown = c.score;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            if (!WinShown()) {
                const int32_t now = std::stoi(ScoreText());
                EXPECT_GE(now, shown) << "the count-up never goes back";
                shown = now;
                if (frames >= 62) {
                    EXPECT_EQ(now, c.paid) << "counted up within a second";
                }
            }
            return WinShown();
        },
        200));
    EXPECT_NEAR(frames, 90, 1) << "1.5 s after the catch";
    EXPECT_EQ(Diamonds() - before, c.paid);
    EXPECT_EQ(Reward("WinBackground"), "+" + std::to_string(c.paid));
    EXPECT_EQ(game->profile->record().currentLevel, 3);
    EXPECT_EQ(ScoreText(), "");
}

// Level 2: the labels start at x8.5 at length + 7.5 and fall by 0.1 every 5 units.
INSTANTIATE_TEST_SUITE_P(Catches, WinTest,
                         ::testing::Values(Catch{"AtTheFirstLabel", 10, 7.5f, "x8.5", 85},
                                           Catch{"HalfRoundsDownToEven", 1, 7.5f, "x8.5", 8},
                                           Catch{"HalfRoundsUpToEven", 3, 7.5f, "x8.5", 26},
                                           Catch{"BeforeTheFirstLabel", 10, 0, "x8.7", 87},
                                           Catch{"FarAlongTheEndStretch", 10, 545, "x1.0", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EdgeSave {
    const char* name;
    int32_t level;
    int64_t diamonds;
    // The run's score at the catch, which is placed at the first label.
    int32_t score;
    const char* label;
    int64_t paid;
    int32_t levelAfter;
    int64_t diamondsAfter;
};

class EdgeSaveTest : public EndingsTest, public ::testing::WithParamInterface<EdgeSave> {};

// Saves at the ends of their fields' ranges play a level to a win: the factor, the score, the
// payout and the level stop at the greatest values there are instead of wrapping.
TEST_P(EdgeSaveTest, AWonLevelPaysAndRisesWithoutWrapping) {
    const EdgeSave& c = GetParam();
    PlayerData record;
    record.currentLevel = c.level;
    record.currentDiamond = c.diamonds;
    Start(record, 4);
    Pilot();
    ASSERT_TRUE(RunUntil(
        [this] { return run->flipped && Status(player->animator) == PlayerStatus::FinalAttack; },
        levelFrames));
    Transform& runner = player->transform();
    const Vector3 at = runner.position();
    runner.SetPosition(Vector3(at.x, at.y, static_cast<float>(run->length) + 7.5f));
    manager->UpdateScore(c.score - game->state.score);

    ASSERT_TRUE(RunUntil([this] { return !FactorLabel().empty(); }, 120));
    EXPECT_EQ(FactorLabel(), c.label);
    ASSERT_TRUE(RunUntil([this] { return WinShown(); }, 200));
    EXPECT_EQ(game->state.score, c.paid);
    EXPECT_EQ(Reward("WinBackground"), "+" + std::to_string(c.paid));
    EXPECT_EQ(game->profile->record().bestScore, c.paid);
    EXPECT_EQ(game->profile->record().currentLevel, c.levelAfter);
    EXPECT_EQ(Diamonds(), c.diamondsAfter);

    // The next level is prepared from the new values.
    manager->NextRunButton();
    host->RunFrame();
    EXPECT_EQ(Interface("LevelText").GetComponent<RichText>()->text,
              "Level " + std::to_string(c.levelAfter));
    EXPECT_FALSE(WinShown());
}

constexpr int32_t maxLevel = std::numeric_limits<int32_t>::max();
constexpr int64_t maxDiamonds = std::numeric_limits<int64_t>::max();
constexpr int32_t maxScore = std::numeric_limits<int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Saves, EdgeSaveTest,
    ::testing::Values(EdgeSave{"GreatestLevel", maxLevel, 0, 1000, "x214748364.7", maxScore,
                               maxLevel, maxScore},
                      EdgeSave{"GreatestDiamonds", 2, maxDiamonds, 10, "x8.5", 85, 3, maxDiamonds},
                      EdgeSave{"GreatestOfBoth", maxLevel, maxDiamonds, 3, "x214748364.7",
                               644245094, maxLevel, maxDiamonds},
                      EdgeSave{"HighLevelPayingJustBelowTheGreatestScore", 100'000'001, 0, 42,
                               "x50000008.0", 2'100'000'336, 100'000'002, 2'100'000'336},
                      EdgeSave{"HighLevelPayingBeyondTheGreatestScore", 100'000'001, 0, 43,
                               "x50000008.0", maxScore, 100'000'002, maxScore}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
