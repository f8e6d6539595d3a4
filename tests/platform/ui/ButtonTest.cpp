/*
 * Plays scripted touches on a Button and counts how often its onClick runs. Each test queues a
 * touch change in Input, runs a frame so that the scene can react to it, and then compares the
 * count. Input is static and outlives a scene, so the table test resets it after every case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/ui/Button.h"

namespace {
using ButtonClick = UiFixture;

// Screen points (pixels at half the reference size).
constexpr Vector2 onButton{50, 50};
// In reference units this is (800, 100), inside the 600 to 1000 by 0 to 400 that Other covers.
constexpr Vector2 onOther{400, 50};
constexpr Vector2 onNothing{50, 900};
}  // namespace

TEST_F(ButtonClick, ClicksOnlyWhenInteractableAndReleasedOnItself) {
    struct Case {
        const char* what;
        bool interactableAtDown, interactableAtUp;
        Vector2 release;
        bool cancel;
        int clicks;
    };
    const Case cases[] = {
        {"down and up on it", true, true, onButton, false, 1},
        {"released on another element", true, true, onOther, false, 0},
        {"released over nothing", true, true, onNothing, false, 0},
        {"dragged off and back", true, true, onButton, false, 1},
        {"not interactable when pressed", false, true, onButton, false, 0},
        {"made not interactable while held", true, false, onButton, false, 0},
        {"touch cancelled by the system", true, true, onButton, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A scene of its own keeps the buttons of earlier cases from taking this case's touches.
        Scene own;
        GameObject& root = own.CreateObject("PlayerInterface");
        root.AddComponent<Canvas>();
        GameObject& object = MakeElement(root, "AudioButton", {0, 0, 400, 400});
        MakeElement(root, "Other", {600, 0, 400, 400});
        auto& button = object.AddComponent<Button>();
        int clicks = 0;
        button.onClick = [&] { ++clicks; };
        auto frame = [&] {
            Input::BeginFrame();
            own.Step(1 / 60.f);
        };

        button.interactable = c.interactableAtDown;
        Input::Down(0, onButton);
        frame();
        // The finger leaves the button in every case, even "down and up on it", so leaving and
        // coming back must not lose the click.
        Input::MoveTo(0, onOther);
        frame();
        // Changed while the finger is held: a press accepted at the down can still be refused at
        // the up.
        button.interactable = c.interactableAtUp;
        Input::MoveTo(0, c.release);
        frame();
        if (c.cancel) {
            Input::Cancel(0);
        } else {
            Input::Up(0);
        }
        frame();
        EXPECT_EQ(c.clicks, clicks);
        Input::Reset();
    }
}

TEST_F(ButtonClick, APressStartedElsewhereDoesNotClickOnRelease) {
    GameObject& root = MakeCanvas();
    GameObject& object = MakeElement(root, "ShopButton", {0, 0, 400, 400});
    MakeElement(root, "Other", {600, 0, 400, 400});
    int clicks = 0;
    object.AddComponent<Button>().onClick = [&] { ++clicks; };
    // Other takes this press, so the button only sees a finger arrive and lift.
    Input::Down(0, onOther);
    Frame();
    Input::MoveTo(0, onButton);
    Frame();
    Input::Up(0);
    Frame();
    EXPECT_EQ(0, clicks);
}

TEST_F(ButtonClick, TwoFingersOnOneButtonClickOnceForTheLastPress) {
    GameObject& root = MakeCanvas();
    GameObject& object = MakeElement(root, "PlayButton", {0, 0, 400, 400});
    int clicks = 0;
    object.AddComponent<Button>().onClick = [&] { ++clicks; };
    Input::Down(0, onButton);
    Frame();
    Input::Down(1, onButton);
    Frame();
    // The second finger has taken over the press, so lifting the first clicks nothing although it
    // is over the button.
    Input::Up(0);
    Frame();
    EXPECT_EQ(0, clicks);
    Input::Up(1);
    Frame();
    EXPECT_EQ(1, clicks);
}
