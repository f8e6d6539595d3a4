// The game's state and its events as a player's steps make them: the screen on show, set in one
// place, and what each step tells.
#include <functional>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {
PlayerData Level(int32_t level) {
    PlayerData record;
    record.currentLevel = level;
    return record;
}

// An event as the tests write it.
std::string Said(const AnyGameEvent& event) {
    // Indexed by the numeric value of GameScreen, so the order of these names has to match the
    // order of that enum.
    const char* names[] = {"tutorial", "menu", "run", "won", "lost", "shop"};
    if (const auto* e = std::get_if<GameEvent::LevelLaid>(&event))
        return "laid " + std::to_string(e->level);
    if (std::holds_alternative<GameEvent::RunStarted>(event)) return "started";
    if (const auto* e = std::get_if<GameEvent::ScreenChanged>(&event))
        return std::string("screen ") + names[static_cast<int>(e->to)];
    if (const auto* e = std::get_if<GameEvent::Won>(&event))
        return "won x" + std::to_string(e->factor) + " +" + std::to_string(e->paid);
    if (const auto* e = std::get_if<GameEvent::Lost>(&event))
        return "lost +" + std::to_string(e->paid);
    // Other kinds of event give an empty text, which the subscriber drops, so they never show up
    // in a case's expected list.
    return "";
}

// One path through the game. The act runs after the start-up, and said lists all the events from
// the start-up onwards, in order.
struct StepCase {
    const char* what;
    int32_t level;
    std::function<void()> act;
    GameScreen screen;
    std::vector<std::string> said;
};
}  // namespace

class StateTest : public GameSceneTest {
  protected:
    // Subscribes from the start-up hook rather than after StartScene, as the first events, such as
    // "screen menu" and "laid 3", are sent during the start-up. The subscription is kept in a
    // member so that it outlasts the hook, and is replaced each time a case starts a new scene.
    StateTest() {
        beforeStartUp = [this] {
            hearing = game->events.Subscribe([this](const AnyGameEvent& event) {
                if (std::string text = Said(event); !text.empty()) said.push_back(text);
            });
        };
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    GameEvents::Subscription hearing;
    std::vector<std::string> said;
};

TEST_F(StateTest, EachScreenIsSetAndToldOnce) {
    const std::vector<StepCase> cases = {
        {"the first level opens on the tutorial",
         1,
         [] {},
         GameScreen::Tutorial,
         {"screen tutorial", "laid 1"}},
        {"the tutorial's play button opens the menu",
         1,
         [this] { manager->PlayButton(); },
         GameScreen::Menu,
         {"screen tutorial", "laid 1", "screen menu"}},
        {"later levels open on the menu; the shop opens and closes over it",
         3,
         [this] {
             manager->ShopButton();
             manager->BackButton();
         },
         GameScreen::Menu,
         {"screen menu", "laid 3", "screen shop", "screen menu"}},
        {"the run starts",
         3,
         [this] { manager->StartGame(); },
         GameScreen::Run,
         {"screen menu", "laid 3", "screen run", "started"}},
        {"a loss shows its screen 1.5 s after the catch, with what it paid",
         3,
         [this] {
             // The score collected before the loss is what the loss pays, hence "lost +7". The run
             // was never started, so no "screen run" is expected.
             manager->UpdateScore(7);
             manager->LoseGame();
             // At 60 frames a second the 1.5 s wait takes 90 frames; the two more leave room for
             // the frame on which the wait begins or ends.
             Frames(92);
         },
         GameScreen::Lost,
         {"screen menu", "laid 3", "screen lost", "lost +7"}},
        {"a win at the first label pays its factor and the next run lays the next level",
         3,
         [this] {
             manager->StartGame();
             manager->UpdateScore(10);
             // Places the player 7.5 beyond the run's length, where the case expects the first
             // label's factor.
             player->transform().SetPosition(Vector3(0, 0, static_cast<float>(run->length) + 7.5f));
             manager->WinGame();
             Frames(92);
             // Going on from the win returns to the menu with level 4 laid, one above the level in
             // the record.
             manager->NextRunButton();
         },
         GameScreen::Menu,
         {"screen menu", "laid 3", "screen run", "started", "screen won", "won x90 +90",
          "screen menu", "laid 4"}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before StartScene, not after it, because the start-up's own events are part of
        // what is expected.
        said.clear();
        StartScene(Level(c.level));
        c.act();
        EXPECT_EQ(game->state.screen, c.screen);
        // Comparing the whole list catches a screen told twice or in the wrong order as well as
        // one not told at all.
        EXPECT_EQ(said, c.said);
    }
}
