/*
 * Opens real windows and runs frames in them to check how the host drives a scene, the screen
 * size, touch input, sprite painting and the quality ladder. The fixture puts a logging component
 * in a scene before opening a host on it, and tests then compare what the draw callback saw with
 * what the component logged. A frame drawn and a step of the scene are counted apart, since one
 * slow frame can take several steps. Without a display the tests are skipped.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/host/FrameSteps.h"
#include "platform/host/WindowHost.h"
#include "platform/input/Input.h"
#include "platform/render/QualityLadder.h"
#include "platform/ui/Sprite.h"

namespace {
// Adds one entry to both lists at each update, so an index into either list is the number of a
// step, not of a drawn frame.
struct FrameLog : Component {
    std::vector<float> realDeltas;
    std::vector<std::string> touches;
    void Update() override {
        realDeltas.push_back(Time::unscaledDeltaTime);
        touches.push_back(
            Input::touchCount() ? std::to_string(static_cast<int>(Input::GetTouch(0).phase)) : "-");
    }
};

struct Window : ::testing::Test {
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test goes on with a null
        // host.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
        }
        // The pointer refers to a component of the scene. The scene is declared before the host,
        // so it is destroyed after it.
        log = &scene.CreateObject("Log").AddComponent<FrameLog>();
        std::string error;
        host = WindowHost::Open(scene, WindowOptions{}, error);
        ASSERT_TRUE(host) << error;
    }

    Scene scene;
    FrameLog* log = nullptr;
    std::unique_ptr<WindowHost> host;
};
}  // namespace

TEST_F(Window, OpensAPortraitEs3WindowAndScreenFollowsItsFramebuffer) {
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(0u, version.rfind("OpenGL ES 3", 0)) << version;
    // Sets a size no real window here would have, so the equalities below hold only if running a
    // frame updates Screen.
    Screen::width = Screen::height = 1;
    int drawnWidth = 0, drawnHeight = 0;
    host->RunFrame([&](int w, int h) {
        drawnWidth = w;
        drawnHeight = h;
    });
    EXPECT_EQ(Screen::width, drawnWidth);
    EXPECT_EQ(Screen::height, drawnHeight);
    // 540 x 960, or smaller in the same shape on a small screen.
    EXPECT_LE(drawnHeight, 960 * 2);
    EXPECT_GT(drawnHeight, drawnWidth);
    // The tolerance leaves room for sizes rounded to whole pixels; 540 by 960 itself gives 0.5625.
    EXPECT_NEAR(540.0 / 960.0, static_cast<double>(drawnWidth) / drawnHeight, 0.01);
}

TEST_F(Window, RunStepsTheSceneInShortStepsAndDrawsOnceAFrameUntilQuit) {
    int draws = 0;
    host->Run([&](int, int) {
        // Quits from inside the third draw. The exact count below shows that no fourth frame is
        // drawn after that.
        if (++draws == 3) host->Quit();
    });
    EXPECT_EQ(3, draws);
    // One step a frame, or more when a frame took long (a busy machine).
    EXPECT_GE(host->frame(), 3);
    // Update runs once a step, so the log must be as long as the host's step count, however many
    // steps each frame took.
    ASSERT_EQ(static_cast<size_t>(host->frame()), log->realDeltas.size());
    EXPECT_FLOAT_EQ(1.0f / 60.0f, log->realDeltas[0]);
    for (float delta : log->realDeltas) {
        EXPECT_GT(delta, 0);
        // The small factor allows for float rounding in a step cut to the longest length.
        EXPECT_LE(delta, FrameSteps::longestStep * 1.001f);
    }
}

TEST_F(Window, AnInputSourceHasTheFingerBeforeEachStep) {
    std::vector<long> frames;
    host->SetInputSource([&](long frame) {
        frames.push_back(frame);
        if (frame == 1) Input::Down(0, {20, 30});
        if (frame == 3) Input::Up(0);
    });
    while (host->frame() < 5) host->RunFrame([](int, int) {});
    // The last RunFrame may take more than one step and pass 5, so both lists are cut to the steps
    // under test.
    frames.resize(5);
    log->touches.resize(5);
    EXPECT_EQ((std::vector<long>{0, 1, 2, 3, 4}), frames);
    // Each entry is the phase number of touch 0. The finger goes down before step 1 and that same
    // step logs "0"; step 2 logs "2" with no event, step 3 logs "3" for the lift, and step 4 has
    // no touch left.
    EXPECT_EQ((std::vector<std::string>{"-", "0", "2", "3", "-"}), log->touches);
}

TEST_F(Window, PicturesNotDrawnYetArePaintedOneAFrameAfterTheFirst) {
    int painted = 0;
    for (const char* path : {"Sprites/A", "Sprites/B", "Sprites/C"}) {
        // The inner function counts a painting only when the sprite's pixels are asked for, so
        // creating the sprite alone leaves the count unchanged.
        Resources::RegisterAsset<Sprite>(path, [&painted, path] {
            return std::make_shared<Sprite>(path, Vector2(1, 1), [&painted] {
                ++painted;
                return std::vector<uint8_t>(4, 255);
            });
        });
    }
    // Frames until all are painted (a tenth of a second or more apart), or many more than that.
    std::vector<int> perFrame;
    // The upper bound turns a picture that is never painted into a failed expectation instead of
    // an endless loop.
    while (painted < 3 && perFrame.size() < 100000) {
        const int before = painted;
        host->RunFrame([](int, int) {});
        perFrame.push_back(painted - before);
    }
    EXPECT_EQ(painted, 3);
    ASSERT_FALSE(perFrame.empty());
    // The first frame paints nothing, and the maximum below shows that no later frame paints two.
    EXPECT_EQ(perFrame[0], 0);
    EXPECT_EQ(*std::max_element(perFrame.begin(), perFrame.end()), 1);
}

TEST(WindowQuality, AWindowStartsHalfwayUpTheLadderOrHoldsTheRungItIsGiven) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    }
    // The empty option leaves the ladder free and the other holds it at rung 1. The trace shows
    // the free pass as -1.
    for (const std::optional<int> pinned : {std::optional<int>(), std::optional<int>(1)}) {
        SCOPED_TRACE(pinned.value_or(-1));
        Scene scene;
        WindowOptions options;
        options.quality = pinned;
        std::string error;
        std::unique_ptr<WindowHost> host = WindowHost::Open(scene, options, error);
        ASSERT_TRUE(host) << error;
        EXPECT_EQ(pinned.has_value(), host->quality().pinned());
        EXPECT_EQ(pinned.value_or(QualityLadder::firstRung), host->quality().rung());
        // Frames drawn far too slowly: only the free ladder steps down.
        int draws = 0;
        host->Run([&](int, int) {
            // Holds each frame to at most ten a second, for eight frames, which is enough for a
            // free ladder to leave its first rung.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (++draws == 8) host->Quit();
        });
        if (pinned) {
            EXPECT_EQ(*pinned, host->quality().rung());
        } else {
            EXPECT_LT(host->quality().rung(), QualityLadder::firstRung);
        }
    }
}
