/*
 * Checks how EventSystem routes touches to UI elements: which one hears a down, which one hears
 * the matching up, and what the pointer queries answer. The routing tests queue touches in Input,
 * run frames and compare the log that Probe components write to the shared vector heard, where
 * order and repeats count. The query tests ask EventSystem directly. Since heard outlives a test,
 * the fixture empties it in SetUp.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvent.h"

namespace {
std::vector<std::string> heard;

// Null becomes "-", so the log can show a finger that is over nothing.
std::string NameOf(const GameObject* object) {
    return object ? object->name : "-";
}

// Logs "<object>.down" and "<object>.up(<pressed> over <hovered>)".
struct Probe : Component {
    // Runs after the down is logged, so a test can change the tree while the event is still being
    // handed out.
    std::function<void()> onDown;
    void OnPointerDown(PointerEvent& e) override {
        heard.push_back(gameObject().name + ".down#" + std::to_string(e.pointerId));
        if (onDown) onDown();
    }
    void OnPointerUp(PointerEvent& e) override {
        // Finger 0 pressed on Left and lifted over Right gives "Left.up#0(Left over Right)"; a
        // cancelled touch adds ", canceled" before the closing bracket.
        heard.push_back(gameObject().name + ".up#" + std::to_string(e.pointerId) + "(" +
                        NameOf(e.pressed) + " over " + NameOf(e.hovered) +
                        (e.canceled ? ", canceled" : "") + ")");
    }
};

struct PointerEvents : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        heard.clear();
    }
    // The element's Image is what a touch hits; the Probe only records what arrives.
    GameObject& Listening(GameObject& parent, std::string name, Rect place) {
        GameObject& object = MakeElement(parent, std::move(name), place);
        object.AddComponent<Probe>();
        return object;
    }
};

// Screen pixels are half the reference units here.
constexpr Vector2 middle{270, 480};
}  // namespace

// In reference units the touch is at (540, 960), and all four elements cover it: Back fills the
// screen, Panel spans 340 to 740 by 760 to 1160, Child 440 to 640 by 860 to 1060, and Front 500 to
// 600 by 900 to 1000. From the top the order is Front, Child, Panel, Back, and the change made by
// a case decides who is left to answer first.
TEST_F(PointerEvents, DownGoesToTheTopMostActiveRaycastTarget) {
    struct Case {
        const char* what;
        std::function<void(GameObject& back, GameObject& panel, GameObject& child,
                           GameObject& front)>
            change;
        // Empty when no element should hear the down.
        std::string receiver;
    };
    const Case cases[] = {
        {"later sibling on top", [](auto&, auto&, auto&, auto&) {}, "Front"},
        {"inactive one skipped", [](auto&, auto&, auto&, GameObject& f) { f.SetActive(false); },
         "Child"},
        {"non-raycast one skipped",
         [](auto&, auto&, auto&, GameObject& f) { f.GetComponent<Image>()->raycastTarget = false; },
         "Child"},
        {"disabled image skipped",
         [](auto&, auto&, auto&, GameObject& f) { f.GetComponent<Image>()->enabled = false; },
         "Child"},
        {"child over its parent",
         [](auto&, auto&, GameObject& c, GameObject& f) {
             // Front has to go as well, or it would take the touch before Child's setting
             // mattered.
             f.SetActive(false);
             c.GetComponent<Image>()->raycastTarget = false;
         },
         "Panel"},
        {"an inactive parent hides its children",
         [](auto&, GameObject& p, auto&, GameObject& f) {
             f.SetActive(false);
             // Child is still switched on itself, but goes out of reach with its parent.
             p.SetActive(false);
         },
         "Back"},
        {"moved away from the touch",
         [](auto&, auto&, auto&, GameObject& f) {
             // Front keeps its 100 x 100 size but now starts at the screen's lower-left corner,
             // far from (540, 960).
             f.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
         },
         "Child"},
        {"nothing hit",
         [](GameObject& b, GameObject& p, auto&, GameObject& f) {
             b.SetActive(false);
             p.SetActive(false);
             f.SetActive(false);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test, not per case, so the log is emptied here too.
        heard.clear();
        Scene own;
        GameObject& root = own.CreateObject("PlayerInterface");
        root.AddComponent<Canvas>();
        GameObject& back = Listening(root, "Back", {0, 0, 1080, 1920});
        GameObject& panel = Listening(root, "Panel", {340, 760, 400, 400});
        GameObject& child = Listening(panel, "Child", {100, 100, 200, 200});
        GameObject& front = Listening(root, "Front", {500, 900, 100, 100});
        c.change(back, panel, child, front);

        // Queued before BeginFrame, so that the step after it sees the touch.
        Input::Down(0, middle);
        Input::BeginFrame();
        own.Step(1 / 60.f);
        std::vector<std::string> expected;
        if (!c.receiver.empty()) expected.push_back(c.receiver + ".down#0");
        EXPECT_EQ(expected, heard);
        Input::Reset();
    }
}

// Left and Right meet at x = 270 pixels. Each finger keeps its own pressed element: finger 0 still
// reports to Left after sliding to 400, and finger 1 to Right after leaving the 540-pixel screen.
TEST_F(PointerEvents, UpGoesToTheElementThatGotTheDownWhereverTheFingerIs) {
    GameObject& root = MakeCanvas();
    Listening(root, "Left", {0, 0, 540, 1920});
    Listening(root, "Right", {540, 0, 540, 1920});

    Input::Down(0, {100, 100});
    Frame();
    Input::MoveTo(0, {400, 100});
    Frame();
    Input::Down(1, {400, 500});
    Frame();
    Input::Up(0);
    Frame();
    Input::MoveTo(1, {800, 500});  // off the screen's right edge: over nothing
    Frame();
    // A cancel also arrives as an up, with the canceled flag set, so a receiver can always end its
    // press.
    Input::Cancel(1);
    Frame();
    EXPECT_EQ((std::vector<std::string>{"Left.down#0", "Right.down#1", "Left.up#0(Left over Right)",
                                        "Right.up#1(Right over -, canceled)"}),
              heard);
}

TEST_F(PointerEvents, OnlyEnabledComponentsOnActiveObjectsHear) {
    GameObject& root = MakeCanvas();
    GameObject& button = Listening(root, "Button", {0, 0, 1080, 1920});
    // Both probes log the same object name, so an event that reached this one would show as a
    // second, identical entry.
    auto& second = button.AddComponent<Probe>();
    second.enabled = false;
    // The first receiver switches its object off: the second, even enabled, hears nothing more.
    button.GetComponent<Probe>()->onDown = [&] {
        second.enabled = true;
        button.SetActive(false);
    };
    Input::Down(0, middle);
    Frame();
    // The object is inactive by now, so even the probe that heard the down gets no up.
    Input::Up(0);
    Frame();
    EXPECT_EQ(std::vector<std::string>{"Button.down#0"}, heard);
}

TEST_F(PointerEvents, AnObjectDestroyedBeforeTheUpGetsNothing) {
    GameObject& root = MakeCanvas();
    GameObject& button = Listening(root, "Button", {0, 0, 1080, 1920});
    Input::Down(0, middle);
    Frame();
    // Finger 0 still holds the button here, so the later up has a pressed element that no longer
    // exists.
    Destroy(button);
    Frame();
    Input::Up(0);
    Frame();
    // A new press at the same place must find nothing either.
    Input::Down(0, middle);
    Frame();
    EXPECT_EQ(std::vector<std::string>{"Button.down#0"}, heard);
}

TEST_F(PointerEvents, AFingerLostWithoutEndingPressesNothingLater) {
    GameObject& root = MakeCanvas();
    Listening(root, "Left", {0, 0, 540, 1920});
    Listening(root, "Right", {540, 0, 540, 1920});
    Input::Down(0, {100, 100});
    Frame();
    // Drops the touch with neither an up nor a cancel. When id 0 comes back on Right, the press on
    // Left must be forgotten: the up names Right as pressed, and Left hears no more.
    Input::Reset();
    Frame();
    Input::Down(0, {400, 100});
    Frame();
    Input::Up(0);
    Frame();
    EXPECT_EQ(
        (std::vector<std::string>{"Left.down#0", "Right.down#0", "Right.up#0(Right over Right)"}),
        heard);
}

// Id -1 asks about the mouse, the other ids about one finger each, and an id with no touch answers
// false. In pixels the button covers 0 to 270 by 0 to 480.
TEST_F(PointerEvents, PointerOverUiForTheMouseAndEachTouch) {
    GameObject& root = MakeCanvas();
    GameObject& button = MakeElement(root, "Button", {0, 0, 540, 960});  // lower-left quarter
    MakeElement(root, "Label", {540, 960, 540, 960}).GetComponent<Image>()->raycastTarget = false;

    struct Case {
        const char* what;
        std::function<void()> touches;
        bool mouse, touch0, touch1, touch2;
    };
    const Case cases[] = {
        {"no touch", [] {}, false, false, false, false},
        {"first finger on the button",
         [] {
             Input::Down(0, {10, 10});
         },
         true, true, false, false},
        {"first finger off, second on",
         [] {
             // Over Label, which lets touches through. As the first touch it also stands for the
             // mouse, so that answer is false although finger 1 is on the button.
             Input::Down(0, {500, 900});
             Input::Down(1, {10, 10});
         },
         false, false, true, false},
        {"a label that takes no touches",
         [] {
             Input::Down(0, {400, 700});
         },
         false, false, false, false},
        {"the mouse is the first touch, whatever its finger id",
         [] {
             // Finger 2 goes down first, so it stands for the mouse although its id is the higher
             // one.
             Input::Down(2, {200, 200});
             Input::Down(1, {500, 900});
         },
         true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        c.touches();
        Frame();
        EXPECT_EQ(c.mouse, EventSystem::IsPointerOverUI(-1));
        EXPECT_EQ(c.touch0, EventSystem::IsPointerOverUI(0));
        EXPECT_EQ(c.touch1, EventSystem::IsPointerOverUI(1));
        EXPECT_EQ(c.touch2, EventSystem::IsPointerOverUI(2));
    }

    // The answer is the tree as it stands now, not as it stood at the start of the frame.
    Input::Reset();
    Input::Down(0, {10, 10});
    Frame();
    button.SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
}

TEST_F(PointerEvents, AButtonIsAtAPointOnlyWhereATapWouldPressIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject& button, GameObject& cover)> change;
        bool button;
    };
    const Case cases[] = {
        {"an interactable button", [](auto&, GameObject& cover) { cover.SetActive(false); }, true},
        {"one that cannot be pressed now",
         [](GameObject& b, GameObject& cover) {
             cover.SetActive(false);
             b.GetComponent<Button>()->interactable = false;
         },
         false},
        {"one under a plain image", [](auto&, auto&) {}, false},
        {"one under an image that lets touches through",
         [](auto&, GameObject& cover) { cover.GetComponent<Image>()->raycastTarget = false; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& root = MakeCanvas();
        GameObject& button = MakeElement(root, "Button", {400, 800, 280, 320});
        button.AddComponent<Button>();
        // Made after the button, so it lies on top and takes the touch unless the case changes it.
        GameObject& cover = MakeElement(root, "Cover", {0, 0, 1080, 1920});
        c.change(button, cover);
        Frame();
        const EventSystem& events = *scene.FindSystem<EventSystem>();
        EXPECT_EQ(events.IsButtonAt(middle), c.button);
        // This is (20, 20) in reference units, well outside the button's 400 to 680 by 800 to
        // 1120.
        EXPECT_FALSE(events.IsButtonAt({10, 10}));
        // The cases share the fixture's scene, so this canvas is switched off to keep its elements
        // out of the next case.
        root.SetActive(false);
    }
}
