// The level watch learns how a level ended, what its result screen paid and the win's factor from
// the game's state and events: labels scribbled over after the fact change nothing of it.
#include <optional>
#include <string>

#include "autopilot/LevelWatch.h"
#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "support/FreshGame.h"

namespace {
struct EndCase {
    const char* name;
    bool win;
    int32_t score;
    int64_t paid;
    std::optional<int32_t> factor;
};

class LevelWatchTest : public FreshGame, public ::testing::WithParamInterface<EndCase> {
  protected:
    // Every label a result could be read from says something else.
    void Scribble() const {
        manager->bindings.winDiamondText->text = "+999";
        manager->bindings.loseDiamondText->text = "+999";
        for (const Transform* child : manager->bindings.playerInterface->transform().children()) {
            if (RichText* label = child->gameObject().GetComponent<RichText>())
                if (label->text.starts_with('x')) label->text = "x99.9";
        }
    }
};

TEST_P(LevelWatchTest, HearsTheEndAndThePayoutNotTheLabels) {
    const EndCase& c = GetParam();
    Start(3);
    LevelWatch watch(*game);
    ASSERT_FALSE(watch.Observe(host->frame() - 1));
    manager->StartGame();
    // The runner stands and the enemy is away: nothing but the test ends the run.
    player->running = false;
    enemy->gameObject().SetActive(false);
    manager->UpdateScore(c.score);
    // The watch sees the run under way before its end, as it does in play.
    host->RunFrame();
    ASSERT_FALSE(watch.Observe(host->frame() - 1));
    if (c.win) {
        player->transform().SetPosition(Vector3(0, 0, static_cast<float>(run->length) + 7.5f));
        manager->WinGame();
    } else {
        manager->LoseGame();
    }
    std::optional<LevelRecord> record;
    for (int frame = 0; frame < 200 && !record; ++frame) {
        host->RunFrame();
        Scribble();
        record = watch.Observe(host->frame() - 1);
    }
    ASSERT_TRUE(record) << "the level's end was not heard";
    EXPECT_EQ(record->won, c.win);
    EXPECT_EQ(record->score, c.score);
    EXPECT_EQ(record->diamondsPaid, c.paid);
    EXPECT_EQ(record->winFactor, c.factor);
    EXPECT_EQ(record->level, 3);
}

INSTANTIATE_TEST_SUITE_P(Ends, LevelWatchTest,
                         ::testing::Values(EndCase{"Lost", false, 7, 7, std::nullopt},
                                           EndCase{"WonAtTheFirstLabel", true, 10, 90, 90}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
