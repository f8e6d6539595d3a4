// The screens' controls on the real scene, tapped as a person would in the headless host: each
// reaches the controller's handler it is bound to.
#include <gtest/gtest.h>

#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"
#include "support/FreshGame.h"

namespace {
// Starts a game from a made-up save record and drives it with simulated touches through the host's
// input source. Tap sets the place and frame of a touch, and the source turns them into a press
// and a release while the host runs. The tests then look at which screens are active, at the run
// and at the save record. Controls are found by their path below PlayerInterface, so renaming an
// object in the scene breaks the lookup.
class ScreenControls : public FreshGame {
  protected:
    void SetUp() override {
        // Level and diamonds are read here and not earlier, so a derived fixture can choose others
        // in its constructor, which runs before SetUp.
        PlayerData record = GameSession::NewRecord(level);
        record.currentDiamond = diamonds;
        Start(record, 11);
        // The lambda reads tapFrame and tapAt through this on each call, so setting the members is
        // enough to schedule a touch and it need not be installed again.
        host->SetInputSource([this](long frame) {
            if (frame == tapFrame) Input::Down(0, tapAt);
            if (frame == tapFrame + 1) Input::Up(0);
        });
    }

    GameObject& Ui(const char* path) {
        GameObject* ui = scene->Find("PlayerInterface");
        Transform* found = ui ? ui->transform().Find(path) : nullptr;
        // A reference cannot be null, so a wrong path ends the test with the path as the
        // exception's text.
        if (!found) throw std::runtime_error(path);
        return found->gameObject();
    }
    // A finger down on the control's middle and up again in the next frame.
    void Tap(const GameObject& control) {
        const Vector3 middle = control.transform().position();
        tapAt = Vector2(middle.x, middle.y);
        // With the frame count at 40 the press falls in frame 40 and the release in 41; the three
        // frames run below leave 42 for the effects to show.
        tapFrame = host->frame();
        host->Run(3);
    }

    int32_t level = 1;
    int64_t diamonds = 0;
    long tapFrame = -1;
    Vector2 tapAt{0, 0};
};

TEST_F(ScreenControls, TutorialsPlayControlOpensTheMenu) {
    GameObject& tutorial = Ui("TutorialBackground");
    GameObject& play = Ui("TutorialBackground/PlayButton");
    ASSERT_TRUE(tutorial.activeSelf()) << "the first level opens on the tutorial";
    // Before the control shows, the tutorial takes the touch and nothing happens.
    Tap(play);
    EXPECT_TRUE(tutorial.activeSelf());
    EXPECT_FALSE(run->started);
    // Gives the tutorial time to reveal its control. The assertion after it keeps the second tap
    // from testing a control that is still hidden.
    host->Run(150);
    ASSERT_TRUE(play.activeInHierarchy());
    Tap(play);
    EXPECT_FALSE(tutorial.activeSelf());
    EXPECT_TRUE(Ui("MenuBackground").activeSelf());
    EXPECT_FALSE(run->started) << "the control does not start the run";
}

TEST_F(ScreenControls, ResultScreensControlPreparesTheNextRun) {
    struct Case {
        const char* screen;
        const char* control;
    };
    for (const Case& c : {Case{"LoseBackground", "LoseBackground/RetryButton"},
                          Case{"WinBackground", "WinBackground/NextButton"}}) {
        // Each pass needs a run under way, since the control tapped in the pass before has ended
        // it.
        manager->StartGame();
        host->Run(5);
        GameObject& screen = Ui(c.screen);
        // The screen is switched on directly, so the test needs no real win or defeat.
        screen.SetActive(true);
        // Kept only to compare addresses afterwards; the object may be gone by then and must not
        // be read through this pointer. The name hides the fixture's level within the loop.
        const GameObject* level = run->gameObjects.get();
        Tap(Ui(c.control));
        EXPECT_FALSE(screen.activeSelf()) << c.screen;
        EXPECT_FALSE(run->started) << c.screen;
        EXPECT_NE(run->gameObjects.get(), level) << c.screen << ": a new level is assembled";
    }
}

TEST_F(ScreenControls, ControlsClickThroughTheCanvasSoTheClickOutlivesTheirScreen) {
    // The source sits on PlayerInterface, the parent of the screens. On the button it would be
    // switched off together with the screen that the same tap closes.
    const AudioSource* click = scene->Find("PlayerInterface")->GetComponent<AudioSource>();
    ASSERT_NE(click, nullptr);
    ASSERT_NE(click->clip, nullptr);
    EXPECT_FALSE(click->isPlaying());
    manager->StartGame();
    host->Run(5);
    GameObject& screen = Ui("LoseBackground");
    screen.SetActive(true);
    Tap(Ui("LoseBackground/RetryButton"));
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_TRUE(click->isPlaying());
}
}  // namespace

// From the second level on the menu opens at once; enough diamonds for the first unlock.
class MenuControls : public ScreenControls {
  protected:
    // Set in the constructor because the base class's SetUp builds the save record from these
    // values.
    MenuControls() {
        level = 2;
        diamonds = 2500;
    }
};

TEST_F(MenuControls, MenuAndShopControlsReachTheirHandlersWithoutStartingTheRun) {
    // A reference to the live record, so every check below sees what the last tap changed. The
    // taps build on one another: the unlock needs the shop that the earlier tap opened.
    const PlayerData& save = game->profile->record();
    ASSERT_TRUE(save.audioOn);
    Tap(Ui("MenuBackground/AudioButton"));
    EXPECT_FALSE(save.audioOn);

    GameObject& shop = Ui("ShopBackground");
    Tap(Ui("MenuBackground/ShopButton"));
    ASSERT_TRUE(shop.activeSelf());
    EXPECT_FALSE(Ui("MenuBackground").activeSelf());

    Tap(Ui("ShopBackground/UnlockButton"));
    EXPECT_EQ(save.ownedCharacters->size(), 2u);
    // The balance goes from 2500 to exactly 0, so this also fixes the price of the first unlock.
    EXPECT_EQ(save.currentDiamond, 0);

    Tap(Ui("ShopBackground/BackButton"));
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_TRUE(Ui("MenuBackground").activeSelf());
    EXPECT_FALSE(run->started);
}
