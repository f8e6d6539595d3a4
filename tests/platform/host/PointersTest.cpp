/*
 * Checks how Pointers merges mouse and system touches into one list of fingers with small ids, in
 * framebuffer pixels. The tests queue events, then call Frame, which takes in one frame of input
 * and writes all touches out as text for comparison. Going down and lifting are spread over two
 * frames when they arrive together, so several tests need one more Frame than they have events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Pointers.h"
#include "platform/input/Input.h"

namespace {
const char* PhaseName(TouchPhase phase) {
    // Indexed by the enum's value, so the order must match TouchPhase.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(phase)];
}

// One frame of the touch model: each touch as "id:Phase x,y", in list order.
std::string Frame() {
    Input::BeginFrame();
    if (Input::touchCount() == 0) return "none";
    std::string out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (!out.empty()) out += " ";
        out += std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + " " +
               std::to_string(static_cast<int>(t.position.x)) + "," +
               std::to_string(static_cast<int>(t.position.y));
    }
    return out;
}

struct PointersTest : ::testing::Test {
    // One unit is one pixel in this mapping, so expected values differ from the events only in y,
    // which becomes 960 - y.
    void SetUp() override { pointers.Resize({540, 960}, {540, 960}); }
    Pointers pointers;
};
}  // namespace

TEST_F(PointersTest, WindowPointsBecomeFramebufferPixelsFromTheBottomLeft) {
    struct Case {
        const char* what;
        Vector2 window, framebuffer, point, pixels;
    } cases[] = {
        {"top-left corner", {540, 960}, {540, 960}, {0, 0}, {0, 960}},
        {"bottom-right corner", {540, 960}, {540, 960}, {540, 960}, {540, 0}},
        {"a point inside", {540, 960}, {540, 960}, {100, 200}, {100, 760}},
        {"twice as many pixels as units", {540, 960}, {1080, 1920}, {100, 200}, {200, 1520}},
        {"a wider window", {1000, 500}, {1000, 500}, {250, 125}, {250, 375}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pointers p;
        p.Resize(c.window, c.framebuffer);
        // A window point is scaled and then measured from the bottom: (250, 125) in a window 500
        // high becomes (250, 375).
        EXPECT_EQ(c.pixels, p.Pixels(c.point));
    }
}

TEST_F(PointersTest, AWindowWithNoSizeKeepsTheLastMapping) {
    pointers.Resize({540, 960}, {1080, 1920});
    for (Vector2 none : {Vector2(0, 0), Vector2(540, 0), Vector2(0, 960)}) {
        pointers.Resize(none, none);
        // A valid window with an empty framebuffer is ignored as well, so the doubled mapping set
        // above still holds.
        pointers.Resize({540, 960}, none);
        EXPECT_EQ(Vector2(200, 1520), pointers.Pixels({100, 200}));
    }
}

TEST_F(PointersTest, MousePressDragReleaseIsOneTouch) {
    pointers.MouseMove({10, 10});
    EXPECT_EQ("none", Frame());
    pointers.MousePress({100, 200});
    EXPECT_TRUE(pointers.mouseDown());
    EXPECT_EQ("0:Began 100,760", Frame());
    EXPECT_EQ("0:Stationary 100,760", Frame());
    pointers.MouseMove({150, 200});
    EXPECT_EQ("0:Moved 150,760", Frame());
    // A second press while down (another button's press reported late) is no new touch.
    pointers.MousePress({300, 300});
    EXPECT_EQ("0:Stationary 150,760", Frame());
    pointers.MouseRelease();
    EXPECT_FALSE(pointers.mouseDown());
    EXPECT_EQ("0:Ended 150,760", Frame());
    EXPECT_EQ("none", Frame());
    pointers.MouseMove({200, 200});
    // Releasing with no button down must not end or start anything.
    pointers.MouseRelease();
    EXPECT_EQ("none", Frame());
}

TEST_F(PointersTest, AClickOrATapBetweenTwoFramesIsStillSeen) {
    pointers.MousePress({10, 950});
    pointers.MouseRelease();
    EXPECT_EQ("0:Began 10,10", Frame());
    EXPECT_EQ("0:Ended 10,10", Frame());
    // The system's touch follows the same rule as the mouse: its end waits until one frame has
    // shown it begin.
    pointers.TouchStart(7, {20, 940});
    pointers.TouchEnd(7);
    EXPECT_EQ("0:Began 20,20", Frame());
    EXPECT_EQ("0:Ended 20,20", Frame());
}

TEST_F(PointersTest, TheFirstFingerDownIsZeroWhateverTheSystemCallsIt) {
    pointers.TouchStart(91, {100, 900});
    pointers.TouchStart(17, {200, 900});
    EXPECT_EQ("0:Began 100,60 1:Began 200,60", Frame());
    pointers.TouchMove(91, {110, 890});
    pointers.TouchMove(17, {210, 880});
    EXPECT_EQ("0:Moved 110,70 1:Moved 210,80", Frame());
    // Finger 0 lifts; the next finger down takes the lowest free id, 0 again.
    pointers.TouchEnd(91);
    EXPECT_EQ("0:Ended 110,70 1:Stationary 210,80", Frame());
    pointers.TouchStart(3, {300, 900});
    // The list is in the order in which the fingers went down, not sorted by id, so the new finger
    // 0 comes after finger 1.
    EXPECT_EQ("1:Stationary 210,80 0:Began 300,60", Frame());
    pointers.TouchCancel(17);
    pointers.TouchEnd(3);
    // Cancelled and ended touches both stay in the list for one last frame, at their last
    // position, and free their ids after it.
    EXPECT_EQ("1:Canceled 210,80 0:Ended 300,60", Frame());
    EXPECT_EQ("none", Frame());
    EXPECT_EQ(0, pointers.touchesDown());
}

TEST_F(PointersTest, EventsOfUnknownTouchesAreIgnored) {
    pointers.TouchMove(5, {100, 100});
    pointers.TouchEnd(5);
    pointers.TouchCancel(5);
    EXPECT_EQ("none", Frame());
    pointers.TouchStart(5, {100, 900});
    // The second report neither moves the finger nor counts as another one.
    pointers.TouchStart(5, {400, 400});  // reported twice
    EXPECT_EQ("0:Began 100,60", Frame());
    EXPECT_EQ(1, pointers.touchesDown());
}

TEST_F(PointersTest, TouchAndMouseNeverBothHoldFingerZero) {
    pointers.TouchStart(1, {100, 900});
    pointers.MousePress({300, 300});
    // While a touch is down the mouse press is refused outright, so it does not turn into a finger
    // once the touch lifts.
    EXPECT_FALSE(pointers.mouseDown());
    EXPECT_EQ("0:Began 100,60", Frame());
    pointers.TouchEnd(1);
    EXPECT_EQ("0:Ended 100,60", Frame());

    pointers.MousePress({300, 300});
    EXPECT_EQ("0:Began 300,660", Frame());
    pointers.TouchStart(2, {100, 900});
    // The other way round the touch wins: it lifts the mouse at once and takes over finger 0.
    // Since both use the same id, the mouse's end is shown first and the touch begins a frame
    // later.
    EXPECT_FALSE(pointers.mouseDown());
    EXPECT_EQ("0:Ended 300,660", Frame());
    EXPECT_EQ("0:Began 100,60", Frame());
}

TEST_F(PointersTest, LiftAllEndsTheMouseAndCancelsTouches) {
    pointers.MousePress({100, 100});
    EXPECT_EQ("0:Began 100,860", Frame());
    pointers.LiftAll();
    // The mouse ends normally, while touches are cancelled, so code that acts on an ended touch
    // can tell the two apart.
    EXPECT_EQ("0:Ended 100,860", Frame());
    pointers.TouchStart(4, {10, 10});
    pointers.TouchStart(8, {20, 20});
    // This frame shows both touches beginning; without it their cancelling would have to wait
    // behind that.
    Frame();
    pointers.LiftAll();
    EXPECT_EQ("0:Canceled 10,950 1:Canceled 20,940", Frame());
    EXPECT_EQ(0, pointers.touchesDown());
    EXPECT_FALSE(pointers.mouseDown());
}
