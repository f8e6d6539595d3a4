/*
 * Runs touch scripts through HeadlessHost on a small scene and checks what components and the
 * visibility listener get to see, and in which frame. A script is parsed from text, handed to the
 * host, and played as Run advances the frames.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"

namespace {
// Records what touch 0 looks like in every frame and draws from the shared generator on touches.
struct Recorder : Component {
    // One entry per frame with a touch: frame number, phase, x and a random draw.
    std::vector<std::string> log;
    void Update() override {
        if (Input::touchCount() == 0) return;
        const Touch& t = Input::GetTouch(0);
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        // One is taken off so that the number matches the script's frames, which count from 0: "at
        // 1 down" is logged as 1.
        log.push_back(std::to_string(Time::frameCount - 1) + " " +
                      names[static_cast<int>(t.phase)] + " " +
                      std::to_string(static_cast<int>(t.position.x)) + " " +
                      std::to_string(Random::Range(0, 1000)));
    }
};

std::vector<std::string> RunScript(const std::string& text) {
    std::string error;
    auto script = TouchScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    // The generator is shared, so without a fixed seed the draws in a second run would differ and
    // the logs could not be compared whole.
    Random::InitState(11);
    Scene scene;
    Recorder& r = scene.CreateObject("R").AddComponent<Recorder>();
    HeadlessHost host(scene);
    host.SetScript(*script);
    host.Run(8);
    return r.log;
}
}  // namespace

TEST(TouchScript, DrivesTouchZeroFrameByFrameAndRepeatsExactly) {
    const std::string text = "# drag right\nat 1 down 100 50\nat 3 move 140 50\n\nat 5 up\n";
    std::vector<std::string> first = RunScript(text);
    // Frames 1 to 5 have a touch, the one in which it ends included; the other three of the eight
    // log nothing.
    ASSERT_EQ(first.size(), 5u);
    const char* phases[] = {"1 Began 100", "2 Stationary 100", "3 Moved 140", "4 Stationary 140",
                            "5 Ended 140"};
    // rfind with position 0 tests for a prefix, which leaves the random number at the end out of
    // this check. The comparison below covers it.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].rfind(phases[i], 0), 0u) << first[i];
    EXPECT_EQ(RunScript(text), first);
}

TEST(TouchScript, HideAndShowReachTheListenerBeforeTheirFrame) {
    std::string error;
    auto script = TouchScript::Parse("at 2 hide\nat 4 show\n", error);
    ASSERT_TRUE(script) << error;
    Scene scene;
    HeadlessHost host(scene);
    host.SetScript(*script);
    std::vector<std::string> heard;
    host.SetVisibilityListener([&](bool shown) {
        // host.frame() already gives the frame about to run when the listener is called.
        heard.push_back(std::to_string(host.frame()) + (shown ? " shown" : " hidden"));
    });
    host.Run(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"2 hidden", "4 shown"}));
}
