/*
 * Checks that MouseFinger turns mouse events in window units into a single touch in framebuffer
 * pixels. Events are queued between frames, and each call of Frame takes in the next state and
 * gives touch 0 back as text. Input is shared by the whole process, so the fixture resets it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/MouseFinger.h"
#include "platform/input/Input.h"

namespace {
std::string Frame() {
    Input::BeginFrame();
    if (Input::touchCount() == 0) return "none";
    const Touch& t = Input::GetTouch(0);
    // The names are indexed by the enum's value and so must stay in the order of TouchPhase.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return std::string(names[static_cast<int>(t.phase)]) + " " +
           std::to_string(static_cast<int>(t.position.x)) + "," +
           std::to_string(static_cast<int>(t.position.y));
}

struct Mouse : ::testing::Test {
    void SetUp() override {
        Input::Reset();
        // Window and framebuffer have the same size here, so coordinates keep their scale and only
        // y is flipped: 200 from the top is 760 from the bottom.
        mouse.Resize({540, 960}, {540, 960});
    }
    void TearDown() override { Input::Reset(); }
    MouseFinger mouse;
};
}  // namespace

TEST_F(Mouse, WindowPointsBecomeFramebufferPixelsFromTheBottomLeft) {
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
        MouseFinger m;
        m.Resize(c.window, c.framebuffer);
        // Both axes are scaled and y is turned over: with 1080 × 1920 pixels for 540 × 960 units,
        // (100, 200) gives x = 200 and y = 1920 - 400 = 1520.
        EXPECT_EQ(c.pixels, m.Pixels(c.point));
    }
}

TEST_F(Mouse, AWindowWithNoSizeKeepsTheLastMapping) {
    mouse.Resize({540, 960}, {1080, 1920});
    // One side of zero is enough to ignore the call, whether it is the window's or the
    // framebuffer's; scaling by such a size could give no usable point.
    for (Vector2 none : {Vector2(0, 0), Vector2(540, 0), Vector2(0, 960)}) {
        mouse.Resize(none, none);
        mouse.Resize({540, 960}, none);
        EXPECT_EQ(Vector2(200, 1520), mouse.Pixels({100, 200}));
    }
}

TEST_F(Mouse, PressDragReleaseIsOneTouch) {
    // Moving without a press makes no touch.
    mouse.Move({10, 10});
    EXPECT_EQ("none", Frame());
    mouse.Press({100, 200});
    EXPECT_TRUE(mouse.down());
    EXPECT_EQ("Began 100,760", Frame());
    EXPECT_EQ("Stationary 100,760", Frame());
    mouse.Move({150, 200});
    EXPECT_EQ("Moved 150,760", Frame());
    // A second press while down (another button's press reported late) is no new touch.
    mouse.Press({300, 300});
    // The ignored press does not move the finger to its own point either.
    EXPECT_EQ("Stationary 150,760", Frame());
    mouse.Release();
    EXPECT_FALSE(mouse.down());
    EXPECT_EQ("Ended 150,760", Frame());
    EXPECT_EQ("none", Frame());
    mouse.Move({200, 200});
    mouse.Release();
    EXPECT_EQ("none", Frame());
}

TEST_F(Mouse, AClickBetweenTwoFramesIsStillSeen) {
    mouse.Press({10, 950});
    mouse.Release();
    EXPECT_EQ("Began 10,10", Frame());
    // The release is held back for a frame; if both took effect at once, no frame would show the
    // touch beginning.
    EXPECT_EQ("Ended 10,10", Frame());
}
