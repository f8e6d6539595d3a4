/*
 * Checks that keys act as fingers: KeyFingers turns a key into touches through Pointers, and the
 * UI then reacts to these as it would to real ones. The fixture builds a canvas with buttons, some
 * marked by a KeyTarget, and records their clicks. A press or release changes nothing on the UI
 * until the next Frame, which takes in the waiting input and then steps the scene. Expected places
 * are in pixels from the bottom left, while buttons are laid out in reference units twice as fine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/host/KeyFingers.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyTarget.h"
#include "platform/ui/RectTransform.h"

namespace {
using Key = KeyFingers::Key;
using Role = KeyTarget::Role;

// A portrait screen of 540 × 960 pixels (half the reference) in a window of half as many units.
struct KeyFingersTest : ::testing::Test {
    void SetUp() override {
        Screen::width = 540;
        Screen::height = 960;
        pointers.Resize({270, 480}, {540, 960});
        root.AddComponent<Canvas>();
        Frame();
    }

    // A button whose clicks go to `clicked` under its name, placed by its lower-left corner in
    // reference units.
    GameObject& AddButton(std::string name, Rect place, std::optional<Role> role) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetParent(&root.transform(), false);
        auto& rt = object.AddComponent<RectTransform>();
        // With anchors and pivot all at zero, the anchored position runs from the parent's
        // lower-left corner to the button's own.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = place.size();
        rt.SetAnchoredPosition(place.min());
        object.AddComponent<Image>();
        // The name is captured by value because the callback outlives this call.
        object.AddComponent<Button>().onClick = [this, name] { clicked.push_back(name); };
        // Without a role the button can still be clicked, but no key looks for it.
        if (role) object.AddComponent<KeyTarget>().role = *role;
        return object;
    }

    void Frame() {
        // Input comes first so that the step already sees the touches of this frame; the other way
        // round each would arrive a frame late.
        Input::BeginFrame();
        scene.Step(1 / 60.f);
    }

    // Members are initialised in the order of their declaration: root is made from scene, and keys
    // refers to both pointers and scene, so those must stay above them.
    Scene scene;
    GameObject& root = scene.CreateObject("PlayerInterface");
    Pointers pointers;
    KeyFingers keys{pointers, scene};
    std::vector<std::string> clicked;
};
}  // namespace

TEST_F(KeyFingersTest, ConfirmCancelAndPauseTapTheShownTargetOfTheirRole) {
    struct Case {
        const char* what;
        Key key;
        std::function<void(GameObject& ok, GameObject& back, GameObject& later)> change;
        std::vector<std::string> clicked;
    };
    // Each case alters the three buttons through change and names the clicks that must follow. The
    // added KeyTarget of "Later" sets no role and is still found by Confirm, so Confirm is the
    // default. "Cover" fills the whole 1080 × 1920 reference area and is added last, so it lies
    // over "Ok" at the point tapped.
    const Case cases[] = {
        {"Confirm presses the confirm target", Key::Confirm, [](auto&, auto&, auto&) {}, {"Ok"}},
        {"Cancel presses the cancel target", Key::Cancel, [](auto&, auto&, auto&) {}, {"Back"}},
        {"the later of two shown",
         Key::Confirm,
         [](auto&, auto&, GameObject& later) { later.AddComponent<KeyTarget>(); },
         {"Later"}},
        {"an inactive target is not shown",
         Key::Cancel,
         [](auto&, GameObject& back, auto&) { back.SetActive(false); },
         {}},
        {"a switched-off mark counts for nothing",
         Key::Confirm,
         [](GameObject& ok, auto&, auto&) { ok.GetComponent<KeyTarget>()->enabled = false; },
         {}},
        {"Pause presses nothing where no target of its role is shown",
         Key::Pause,
         [](auto&, auto&, auto&) {},
         {}},
        {"one element may be the target of several roles: Pause",
         Key::Pause,
         [](auto&, GameObject& back, auto&) { back.AddComponent<KeyTarget>().role = Role::Pause; },
         {"Back"}},
        {"one element may be the target of several roles: still Cancel",
         Key::Cancel,
         [](auto&, GameObject& back, auto&) { back.AddComponent<KeyTarget>().role = Role::Pause; },
         {"Back"}},
        {"a panel over the target takes the tap, as it would a finger's",
         Key::Confirm,
         [this](auto&, auto&, auto&) {
             AddButton("Cover", Rect{0, 0, 1080, 1920}, {});
         },
         {"Cover"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is copied because destroying children may change the one being walked. The
        // frame after the loop lets the removal finish before new buttons are added.
        for (Transform* child : std::vector<Transform*>(root.transform().children()))
            scene.Destroy(child->gameObject());
        Frame();
        clicked.clear();
        // The three places do not overlap, so a tap in the middle of one cannot reach another.
        GameObject& ok = AddButton("Ok", Rect{100, 100, 200, 100}, Role::Confirm);
        GameObject& back = AddButton("Back", Rect{700, 100, 200, 100}, Role::Cancel);
        GameObject& later = AddButton("Later", Rect{400, 1500, 200, 100}, {});
        c.change(ok, back, later);
        Frame();

        // Press tells whether a target was found and a finger put down, which in these cases is
        // the same as a click being expected.
        EXPECT_EQ(keys.Press(c.key), !c.clicked.empty());
        Frame();
        // The release follows a frame later, and the click is looked for after one more frame,
        // once the finger has ended on the button.
        keys.Release(c.key);
        Frame();
        EXPECT_EQ(clicked, c.clicked);
    }
}

TEST_F(KeyFingersTest, AHeldKeyIsOneFingerAndItsRepeatsChangeNothing) {
    AddButton("Ok", Rect{100, 100, 200, 100}, Role::Confirm);
    Frame();
    EXPECT_TRUE(keys.Press(Key::Confirm));
    // The repeat returns false and adds no second finger, as the touch count below confirms.
    EXPECT_FALSE(keys.Press(Key::Confirm));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The button's centre: (200, 150) reference units, half that in pixels.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 75));
    keys.Release(Key::Confirm);
    Frame();
    // The finger lifts where it went down, so the button counts it as a click, and just one.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(clicked, std::vector<std::string>{"Ok"});
}

TEST_F(KeyFingersTest, SteeringKeysDragAFingerSidewaysWhileOneIsHeld) {
    struct Step {
        const char* what;
        std::function<void(KeyFingers&)> act;
        // Time passed to Advance after act. It is zero where a finger goes down or lifts, so that
        // the expected x is not mixed with movement.
        float seconds;
        // The first finger's phase and x in pixels; none when no finger is down.
        std::optional<TouchPhase> phase;
        float x;
    };
    // A second at one window width a second is 540 pixels.
    const Step steps[] = {
        {"Left puts it down on the middle", [](KeyFingers& k) { k.Press(Key::Left); }, 0,
         TouchPhase::Began, 270},
        {"held for a tenth of a second it moves left", [](KeyFingers&) {}, 0.1f, TouchPhase::Moved,
         216},
        {"Right as well: the two undo each other and it lifts",
         [](KeyFingers& k) { k.Press(Key::Right); }, 0, TouchPhase::Ended, 216},
        {"no finger while both are held", [](KeyFingers&) {}, 0.1f, {}, 0},
        {"Left let go: Right's finger goes down on the middle again",
         [](KeyFingers& k) { k.Release(Key::Left); }, 0, TouchPhase::Began, 270},
        {"and moves right", [](KeyFingers&) {}, 0.2f, TouchPhase::Moved, 378},
        {"everything let go lifts it", [](KeyFingers& k) { k.ReleaseAll(); }, 0, TouchPhase::Ended,
         378},
    };
    // All steps share one KeyFingers, so each continues from the keys and the finger left by the
    // one before. In pixels: 270 - 0.1 × 540 = 216 to the left, and later 270 + 0.2 × 540 = 378 to
    // the right.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(keys);
        keys.Advance(s.seconds);
        Frame();
        // With no finger down there is no position to check, and GetTouch(0) would have nothing to
        // return.
        if (!s.phase) {
            EXPECT_EQ(Input::touchCount(), 0);
            continue;
        }
        ASSERT_EQ(Input::touchCount(), 1);
        // The second finger gets id 0 again, since the first had ended before it went down.
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
        EXPECT_EQ(Input::GetTouch(0).phase, *s.phase);
        EXPECT_NEAR(Input::GetTouch(0).position.x, s.x, 0.01f);
        // Three quarters down the screen, a quarter of its height above the bottom.
        EXPECT_NEAR(Input::GetTouch(0).position.y, 240, 0.01f);
    }
}
