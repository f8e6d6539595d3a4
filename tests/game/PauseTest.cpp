// The run's pause (by its button, by P or Escape, by a hide or a window's lost focus), said to a
// screen reader, the run standing still on the pause screen until Resume, and the chaser's danger
// as the state tells it: the real game at the menu of a level on half the reference screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameSceneTest.h"
#include "data/Profile.h"
#include "game/GameplayManager.h"
#include "game/Visibility.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Cues.h"
#include "platform/core/Time.h"
#include "platform/host/KeyFingers.h"
#include "platform/host/Pointers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {
using Key = KeyFingers::Key;

// The tests here use level 3, which opens on the menu rather than on how to play.
PlayerData Level(int32_t level) {
    PlayerData record;
    record.currentLevel = level;
    return record;
}
}  // namespace

class PauseTest : public GameSceneTest {
  protected:
    PauseTest() {
        beforeStartUp = [this] {
            pointers.Resize({540, 960}, {540, 960});
            keys = std::make_unique<KeyFingers>(pointers, *scene);
            // Other screens speak too. Without this filter the menu's opening words would land in
            // the list, and a test that expects silence outside a run would fail.
            Cues::SetAnnounceSink([this](std::string_view text) {
                if (text == "Paused." || text == "Resumed.") heard.emplace_back(text);
            });
            // The event and the spoken line share one list, so a test can require that the event
            // comes first and the words after it.
            hearing = game->events.Subscribe([this](const AnyGameEvent& event) {
                if (const auto* paused = std::get_if<GameEvent::Paused>(&event))
                    heard.push_back(paused->byPlayer ? "paused by the player" : "paused");
                if (std::holds_alternative<GameEvent::Resumed>(event)) heard.push_back("resumed");
            });
        };
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Type(Key key) {
        keys->Press(key);
        Frame();
        keys->Release(key);
        Frame();
    }
    // Takes the object rather than a path and reads its rectangle at the moment of the click. The
    // control must carry a RectTransform.
    void Click(const GameObject& control) {
        const Vector2 at = control.GetComponent<RectTransform>()->screenRect().center();
        pointers.MousePress(pointers.WindowPoint(at));
        Frame();
        pointers.MouseRelease();
        Frame();
    }
    // A level's run, a second under way.
    void StartRun() {
        StartScene(Level(3));
        Type(Key::Confirm);
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(run->started);
        Frames(60);
        ASSERT_EQ(game->state.screen, GameScreen::Run);
    }
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    Pointers pointers;
    std::unique_ptr<KeyFingers> keys;
    GameEvents::Subscription hearing;
    std::vector<std::string> heard;
};

TEST_F(PauseTest, EachWayPausesTheRunWhichStandsStillUntilResume) {
    // The steps are stored as functions because the table is built before any game is started;
    // each runs later, against the game its loop turn has started.
    struct Way {
        const char* name;
        std::function<void()> pause;
        // Shown again (where the pause hid the game) before Resume.
        std::function<void()> back;
        std::function<void()> resume;
        const char* heard;
    };
    const auto shown = [this](bool on) {
        return [this, on] { Visibility::OnVisibilityChanged(*game, on); };
    };
    // The key is captured by value, as the parameter is gone by the time the returned function
    // runs.
    const auto type = [this](Key key) { return [this, key] { Type(key); }; };
    // The game is started anew for each way, so a control is named by its binding.
    const auto click = [this](GameObject* SceneBindings::*control) {
        // The member pointer is applied to the bindings of the current manager at the time of the
        // call. The inner parentheses are needed: unary * binds tighter than .*, so without them
        // it would dereference the bindings themselves.
        return [this, control] { Click(*(manager->bindings.*control)); };
    };
    const auto nothing = [] {};
    const Way ways[] = {
        {"the button, and Resume", click(&SceneBindings::pauseButton), nothing,
         click(&SceneBindings::resumeButton), "paused by the player"},
        {"P, and P again", type(Key::Pause), nothing, type(Key::Pause), "paused by the player"},
        {"Escape, and Enter", type(Key::Cancel), nothing, type(Key::Confirm),
         "paused by the player"},
        {"a hide (a hidden page, the phone turned, the window's focus lost), and Escape",
         shown(false), shown(true), type(Key::Cancel), "paused"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        StartRun();
        // Drops whatever the start left in the list, so the next comparison holds the pause alone.
        Heard();
        way.pause();
        EXPECT_EQ(game->state.screen, GameScreen::Paused);
        EXPECT_TRUE(manager->bindings.pauseBackground->activeSelf());
        EXPECT_FALSE(manager->bindings.pauseButton->activeSelf());
        EXPECT_EQ(Heard(), (std::vector<std::string>{way.heard, "Paused."}));
        // Read after the pause has taken effect: a typed key or a click runs frames of its own,
        // and game time may still pass in the first of them.
        const float time = Time::time;
        const float runner = player->transform().position().z;
        const float chaser = enemy->transform().position().z;
        // Two seconds before the game is shown again and two after, so that being shown cannot
        // pass for Resume. The comparisons are exact, since a paused run may not move even by one
        // small step.
        Frames(120);
        way.back();
        Frames(120);
        EXPECT_EQ(Time::time, time) << "game time went on while paused";
        EXPECT_EQ(player->transform().position().z, runner);
        EXPECT_EQ(enemy->transform().position().z, chaser);
        EXPECT_EQ(game->state.screen, GameScreen::Paused);

        way.resume();
        EXPECT_EQ(game->state.screen, GameScreen::Run);
        EXPECT_FALSE(manager->bindings.pauseBackground->activeSelf());
        EXPECT_TRUE(manager->bindings.pauseButton->activeSelf());
        EXPECT_EQ(Heard(), (std::vector<std::string>{"resumed", "Resumed."}));
        Frames(2);
        EXPECT_GT(Time::time, time);
        EXPECT_GT(player->transform().position().z, runner);
        Stop();
    }
}

TEST_F(PauseTest, ThereIsNoPauseOutsideARun) {
    StartScene(Level(3));
    EXPECT_FALSE(manager->bindings.pauseButton->activeSelf());
    EXPECT_FALSE(keys->Press(Key::Pause)) << "the menu offers no pause";
    keys->Release(Key::Pause);
    Visibility::OnVisibilityChanged(*game, false);
    Visibility::OnVisibilityChanged(*game, true);
    EXPECT_EQ(game->state.screen, GameScreen::Menu);
    EXPECT_EQ(Time::timeScale, 1) << "a menu hidden and shown again goes on";
    // Empty as only pause words and events are recorded; the menu's own announcement does not
    // count.
    EXPECT_TRUE(Heard().empty());

    Type(Key::Confirm);
    ASSERT_TRUE(manager->bindings.pauseButton->activeSelf());
    manager->LoseGame();
    Frames(92);
    ASSERT_EQ(game->state.screen, GameScreen::Lost);
    EXPECT_FALSE(manager->bindings.pauseButton->activeSelf());
    // The hidden button cannot be clicked, so its handler is called directly: it has to leave the
    // result screen alone by itself.
    manager->PauseButton();
    EXPECT_EQ(game->state.screen, GameScreen::Lost);
}

TEST_F(PauseTest, TheRunWaitsWhenShownAgainAndResumesToTheVisibilityRule) {
    StartRun();
    Visibility::OnVisibilityChanged(*game, false);
    ASSERT_EQ(game->state.screen, GameScreen::Paused);
    // A pickup's freeze that ends while paused leaves time still.
    GameObject& pickup = scene->CreateObject("Pickup");
    // Three things hold time still here: the pause, the hidden game and this pickup. Time runs
    // only once all are gone. The pickup goes first, then the hide, which leaves the pause; after
    // the second hide Resume ends the pause, which leaves the hide; the last show brings the scale
    // back to 1.
    manager->PauseUntilDestroy(pickup);
    scene->Destroy(pickup);
    Frames(3);
    EXPECT_EQ(Time::timeScale, 0);
    Visibility::OnVisibilityChanged(*game, true);
    EXPECT_EQ(Time::timeScale, 0) << "shown again, the run waits for Resume";
    // Hidden again before Resume: Resume keeps a hidden game still.
    Visibility::OnVisibilityChanged(*game, false);
    manager->ResumeButton();
    // The screen and the clock are separate: the state is back in the run while time still waits
    // for the game to be shown.
    EXPECT_EQ(game->state.screen, GameScreen::Run);
    EXPECT_EQ(Time::timeScale, 0);
    Visibility::OnVisibilityChanged(*game, true);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(PauseTest, AFingerHeldThroughThePauseDoesNotSteer) {
    StartRun();
    keys->Press(Key::Right);
    for (int i = 0; i < 6; ++i) {
        keys->Advance(1.0f / 60.0f);
        Frame();
    }
    // Called directly, with Right still held down, so the finger goes on through the pause.
    manager->PauseButton();
    const float target = player->xTarget;
    for (int i = 0; i < 30; ++i) {
        keys->Advance(1.0f / 60.0f);
        Frame();
    }
    EXPECT_EQ(player->xTarget, target);
    manager->ResumeButton();
    // One more step of the finger after Resume: neither this travel nor that of the 30 paused
    // frames may reach the target.
    keys->Advance(1.0f / 60.0f);
    Frame();
    EXPECT_EQ(player->xTarget, target) << "no jump by where the finger went while paused";
    keys->Release(Key::Right);
}

TEST_F(PauseTest, ThePauseScreensSoundSwitchIsTheMenusAndThePauseIsSilent) {
    StartRun();
    ASSERT_TRUE(game->profile->record().audioOn);
    EXPECT_EQ(AudioListener::volume, 1);
    manager->PauseButton();
    EXPECT_EQ(AudioListener::volume, 0) << "the run's loops go quiet while paused";
    manager->PauseSoundButton();
    EXPECT_FALSE(game->profile->record().audioOn);
    EXPECT_EQ(manager->bindings.pauseAudioButton->sprite, manager->bindings.audioButton->sprite);
    // The switch changes the record, but the volume stays 0 for as long as the pause lasts. Resume
    // then applies the record: 0 after the first switch, 1 after the second has turned sound on
    // again.
    EXPECT_EQ(AudioListener::volume, 0);
    manager->ResumeButton();
    EXPECT_EQ(AudioListener::volume, 0) << "switched off on the pause screen";
    manager->PauseButton();
    manager->PauseSoundButton();
    manager->ResumeButton();
    EXPECT_TRUE(game->profile->record().audioOn);
    EXPECT_EQ(AudioListener::volume, 1);
}

TEST_F(PauseTest, TheDangerGrowsAsTheChaserNearsAndCountsEachHit) {
    StartRun();
    // Puts the chaser `gap` behind the runner, who runs towards greater z, and refreshes the
    // danger without a frame, so neither of them moves before the value is read.
    const auto chaserAt = [this](float gap) {
        Vector3 at = player->transform().position();
        at.z -= gap;
        enemy->transform().SetPosition(at);
        manager->hud.ShowDanger();
        return game->state.danger.closeness;
    };
    struct Case {
        float gap;
        float closeness;
    };
    const float keeps = RunTuning::chaserKeepsBehind, attacks = RunTuning::chaserAttacksAt;
    // Closeness is 0 from chaserKeepsBehind outwards, 1 from chaserAttacksAt inwards, and linear
    // between them, so the midpoint gives 0.5 whatever the tuning. The edge's alpha is 0.8 of
    // that, 0.4 at the midpoint.
    for (const Case c : {Case{20, 0}, Case{keeps, 0}, Case{(keeps + attacks) / 2, 0.5f},
                         Case{attacks, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.gap);
        EXPECT_NEAR(chaserAt(c.gap), c.closeness, 1e-4f);
        EXPECT_NEAR(manager->bindings.dangerEdge->color.a, c.closeness * 0.8f, 1e-4f);
    }
    // The last case left the chaser one unit away; it goes back before frames run again, so that
    // it does not interfere with the hits below.
    chaserAt(20);

    // Each slow-down starting is a hit, with a flash that fades; a longer slow-down is one hit.
    EXPECT_EQ(game->state.danger.hits, 0);
    player->slowTime = 0.4f;
    Frame();
    EXPECT_EQ(game->state.danger.hits, 1);
    EXPECT_GT(game->state.danger.flashLeft, 0);
    EXPECT_GT(manager->bindings.hitFlash->color.a, 0);
    // Only a frame of the first 0.4 s has passed, so this prolongs the same slow-down and the
    // count stays at 1.
    player->slowTime = 0.4f;
    Frame();
    EXPECT_EQ(game->state.danger.hits, 1);
    // 40 frames are about 0.67 s, longer than the 0.4 s slow-down, so the next one counts as a new
    // hit.
    Frames(40);
    EXPECT_EQ(game->state.danger.flashLeft, 0);
    EXPECT_EQ(manager->bindings.hitFlash->color.a, 0);

    // Under reduced motion a hit counts but does not flash.
    game->state.reducedMotion = true;
    player->slowTime = 0.4f;
    Frame();
    EXPECT_EQ(game->state.danger.hits, 2);
    EXPECT_EQ(game->state.danger.flashLeft, 0);
    EXPECT_EQ(manager->bindings.hitFlash->color.a, 0);

    // A new level starts with no danger.
    manager->LoseGame();
    Frames(92);
    manager->NextRunButton();
    Frame();
    EXPECT_EQ(game->state.danger.hits, 0);
    EXPECT_EQ(game->state.danger.closeness, 0);
}

TEST_F(PauseTest, TheChasersRealApproachRaisesTheDangerUntilTheCatch) {
    StartRun();
    // A runner that never steers hits every row and is caught: the danger climbs to the catch.
    float most = 0;
    int hits = 0;
    // The limit of 3600 frames, a minute of play, makes a run without a catch fail below instead
    // of looping on.
    for (int i = 0; i < 60 * 60 && game->state.screen == GameScreen::Run && run->controllable;
         ++i) {
        Frame();
        // Sampled after each frame, the last one included, so the peak at the catch is not missed.
        most = std::max(most, game->state.danger.closeness);
        hits = game->state.danger.hits;
    }
    EXPECT_FALSE(run->controllable) << "caught";
    // Exact, because closeness is capped at 1 and not merely near it.
    EXPECT_EQ(most, 1);
    EXPECT_GE(hits, 2) << "the catch came after hits";
}
