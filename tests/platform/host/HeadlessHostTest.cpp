#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"

namespace {
// Records what touch 0 looks like in every frame and draws from the shared generator on touches.
struct Recorder : Component {
    std::vector<std::string> log;
    void Update() override {
        if (Input::touchCount() == 0) return;
        const Touch& t = Input::GetTouch(0);
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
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
    ASSERT_EQ(first.size(), 5u);
    const char* phases[] = {"1 Began 100", "2 Stationary 100", "3 Moved 140", "4 Stationary 140",
                            "5 Ended 140"};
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
        heard.push_back(std::to_string(host.frame()) + (shown ? " shown" : " hidden"));
    });
    host.Run(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"2 hidden", "4 shown"}));
}

TEST(TouchScript, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"at x down 1 2", "line 1: 'x' is not a frame number"},
                   Case{"at 1 down 1", "line 1: 'down' takes X and Y"},
                   Case{"at 1 up\nat 2 jump", "line 2: unknown event 'jump'"},
                   Case{"at 1 hide 3", "line 1: 'hide' takes no position"},
                   Case{"at 5 up\nat 2 up", "line 2: frame 2 comes before an earlier line's"},
                   Case{"at 1 move a b", "line 1: position 'a b' is not two numbers"},
                   Case{"go 1 up", "line 1: expected"}}) {
        std::string error;
        EXPECT_FALSE(TouchScript::Parse(c.text, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(TouchScript, ReadsAFileAndNamesItInEveryError) {
    const std::string good = ::testing::TempDir() + "touch-script-good.txt";
    const std::string bad = ::testing::TempDir() + "touch-script-bad.txt";
    std::ofstream(good) << "at 2 down 10 20\nat 3 up\n";
    std::ofstream(bad) << "at 2 down 10 20\nat 1 up\n";
    std::string error;
    std::optional<TouchScript> script = TouchScript::Read(good, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(2u, script->events.size());
    EXPECT_EQ(TouchScriptEvent::Kind::Up, script->events[1].kind);

    EXPECT_FALSE(TouchScript::Read(bad, error));
    EXPECT_EQ(bad + ": line 2: frame 1 comes before an earlier line's", error);
    const std::string missing = ::testing::TempDir() + "no-such-touch-script.txt";
    EXPECT_FALSE(TouchScript::Read(missing, error));
    EXPECT_EQ("cannot read the touch script '" + missing + "'", error);
    std::remove(good.c_str());
    std::remove(bad.c_str());
}
