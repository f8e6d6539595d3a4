// The keyboard on the game's screens, and what the game tells a screen reader and the phone's
// buzzer: the real game at the menu of a level on half the reference screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "game/GameplayManager.h"
#include "platform/core/Cues.h"
#include "platform/host/KeyFingers.h"
#include "platform/host/Pointers.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
using Key = KeyFingers::Key;

// Level 1 opens on how to play, so a test that needs the menu asks for a later level.
PlayerData Level(int32_t level, int64_t diamonds = 0) {
    PlayerData record;
    record.currentLevel = level;
    record.currentDiamond = diamonds;
    return record;
}
}  // namespace

class KeysAndCuesTest : public GameSceneTest {
  protected:
    KeysAndCuesTest() {
        // Only stored here: the scene does not exist yet in the constructor. The sinks have to be
        // set before start-up, because the opening screen is announced during it.
        beforeStartUp = [this] {
            Cues::SetAnnounceSink([this](std::string_view text) { heard.emplace_back(text); });
            // Pulses join the spoken lines in one list, 40 ms as "buzz 40", so one comparison
            // checks both kinds and their order.
            Cues::SetPulseSink([this](int ms) { heard.push_back("buzz " + std::to_string(ms)); });
            pointers.Resize({540, 960}, {540, 960});
            keys = std::make_unique<KeyFingers>(pointers, *scene);
        };
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // A key pressed for a frame, as a person taps it.
    void Type(Key key) {
        keys->Press(key);
        Frame();
        keys->Release(key);
        Frame();
    }
    void Click(std::string_view path) {
        pointers.MousePress(pointers.WindowPoint(Centre(path)));
        Frame();
        pointers.MouseRelease();
        Frame();
    }
    // What was heard since the last call.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    Pointers pointers;
    // Built anew at each start, as it is tied to that start's scene. Declared after the pointers
    // it uses, so it is destroyed before them.
    std::unique_ptr<KeyFingers> keys;
    std::vector<std::string> heard;
};

TEST_F(KeysAndCuesTest, KeysPressTheScreensMarkedControlsAndSteer) {
    StartScene(Level(2));
    ASSERT_TRUE(manager->bindings.menuBackground->activeSelf());

    Click("PlayerInterface/MenuBackground/ShopButton");
    ASSERT_TRUE(manager->bindings.shopBackground->activeSelf());
    // The shop's main control spends diamonds, so no key presses it; Escape goes back.
    EXPECT_FALSE(keys->Press(Key::Confirm));
    keys->Release(Key::Confirm);
    Type(Key::Cancel);
    EXPECT_FALSE(manager->bindings.shopBackground->activeSelf());
    EXPECT_TRUE(manager->bindings.menuBackground->activeSelf());
    EXPECT_FALSE(run->started);

    // The menu has no way back; Enter starts the run.
    EXPECT_FALSE(keys->Press(Key::Cancel));
    Type(Key::Confirm);
    ASSERT_TRUE(run->started);

    struct Hold {
        Key key;
        int frames;
        float direction;
    };
    // `before` is read again for each hold, so Left is measured from where Right ended. The
    // direction lets one check serve both: a target going from 3 to 0 under Left gives -3 * -1 =
    // 3, more than the one unit required.
    for (const Hold& h : {Hold{Key::Right, 12, 1}, Hold{Key::Left, 24, -1}}) {
        const float before = player->xTarget;
        keys->Press(h.key);
        for (int i = 0; i < h.frames; ++i) {
            // The held key's finger moves first, so the frame that follows sees its travel.
            keys->Advance(1.0f / 60.0f);
            Frame();
        }
        keys->Release(h.key);
        Frame();
        EXPECT_GT((player->xTarget - before) * h.direction, 1.0f);
    }
}

TEST_F(KeysAndCuesTest, AResultScreensMainControlIsEnter) {
    StartScene(Level(3));
    Type(Key::Confirm);
    ASSERT_TRUE(run->started);
    manager->LoseGame();
    // A loss shows its screen after 1.5 s; 92 frames at 60 a second are about 1.53 s.
    Frames(92);
    ASSERT_TRUE(manager->bindings.loseBackground->activeSelf());
    Type(Key::Confirm);
    EXPECT_FALSE(manager->bindings.loseBackground->activeSelf());
    // The same press must not go on to start the next run.
    EXPECT_FALSE(run->started);
}

TEST_F(KeysAndCuesTest, TheGameSaysEachScreenAndBuzzesOnAHitAndAWin) {
    struct Step {
        const char* what;
        int32_t level;
        std::function<void()> act;
        std::vector<std::string> heard;
    };
    // The first two steps do nothing, since the start-up's own words are what they check; the
    // others call Heard() first to drop those words.
    const Step steps[] = {
        {"the first level opens on how to play", 1, [] {}, {"How to play. Slide to steer."}},
        {"a later level opens on its menu", 4, [] {}, {"Level 4. Slide to run."}},
        {"the shop and back",
         4,
         [this] {
             Heard();
             Click("PlayerInterface/MenuBackground/ShopButton");
             Click("PlayerInterface/ShopBackground/BackButton");
         },
         {"Shop. 30 diamonds.", "Level 4. Slide to run."}},
        {"a hit of the runner buzzes, one of the chaser does not",
         4,
         [this] {
             Heard();
             // Emitted directly, without a collision. One buzz for two events shows that the layer
             // decides.
             game->events.Emit(GameEvent::ObstacleHit{GameLayer::Enemy});
             game->events.Emit(GameEvent::ObstacleHit{GameLayer::Player});
         },
         {"buzz 40"}},
        {"a loss",
         4,
         [this] {
             Heard();
             manager->UpdateScore(7);
             manager->LoseGame();
             Frames(92);
         },
         {"Caught! +7 diamonds. Retry."}},
        {"a win buzzes at the catch and says the result",
         4,
         [this] {
             Heard();
             manager->WinGame();
             Frames(92);
         },
         {"buzz 120", "Level complete! +0 diamonds. Next."}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared before the start, not after it, or the opening words would be lost.
        heard.clear();
        StartScene(Level(s.level, 30));
        s.act();
        EXPECT_EQ(heard, s.heard);
    }
}
