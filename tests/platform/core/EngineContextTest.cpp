/*
 * Dirties the engine's shared state, calls Engine::Reset and checks that the defaults of a new
 * process are back. The state is written through the static names such as Time and Screen, and a
 * second test shows that those names and Engine::Context() read the same storage. A reset needs
 * the scene to be gone first: the first test closes its scene in an inner block, and the death
 * test keeps one alive on purpose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Cues.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace {
// The first draws of a process that never seeded the shared generator.
std::vector<int> FirstDraws() {
    // A separate generator with its default seed gives the expected draws without advancing the
    // shared one.
    RandomGenerator fresh;
    return {fresh.Range(0, 1000), fresh.Range(0, 1000), fresh.Range(0, 1000)};
}
}  // namespace

TEST(EngineContext, ResetPutsEveryPartBackAsAFreshProcessHasIt) {
    std::vector<std::string> heard;
    Ref<GameObject> gone;
    {
        Scene scene;
        // One step moves the clocks and the frame count off zero, so the zero checks after the
        // reset prove something.
        scene.Step(0.25f);
        GameObject& object = scene.CreateObject("Object");
        gone = object;
        Resources::RegisterTemplate(
            "Things/Thing", [](Scene& s) -> GameObject& { return s.CreateObject("Thing"); });
        Resources::RegisterAsset<int>("Numbers/One", [] { return std::make_shared<int>(1); });
        Resources::Load<int>("Numbers/One");
    }
    Time::timeScale = 0.5f;
    Screen::width = 3;
    Screen::height = 4;
    Random::InitState(99);
    // The three sinks write into the local vector, so a sink that survived the reset would leave
    // text there when the calls below are made.
    Log::SetSink([&](std::string_view line) { heard.emplace_back(line); });
    Engine::Context().listenerVolume = 0;
    Cues::SetAnnounceSink([&](std::string_view text) { heard.emplace_back(text); });
    Cues::SetPulseSink([&](int) { heard.emplace_back("pulse"); });

    Engine::Reset();

    EXPECT_EQ(Time::deltaTime, 0);
    EXPECT_EQ(Time::unscaledDeltaTime, 0);
    EXPECT_EQ(Time::time, 0);
    EXPECT_EQ(Time::realtimeSinceStartup, 0);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Screen::width, 1080);
    EXPECT_EQ(Screen::height, 1920);
    EXPECT_EQ(
        (std::vector<int>{Random::Range(0, 1000), Random::Range(0, 1000), Random::Range(0, 1000)}),
        FirstDraws());
    EXPECT_FALSE(Resources::HasTemplate("Things/Thing"));
    EXPECT_FALSE(Resources::HasAsset("Numbers/One"));
    Log::Write("to standard error");
    Cues::Announce("to nobody");
    Cues::Pulse(20);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Engine::Context().listenerVolume, 1);
    EXPECT_FALSE(Scene::HasCurrent());
    EXPECT_FALSE(gone);
    // The table starts again at its first slot.
    Scene scene;
    EXPECT_EQ(scene.CreateObject("First").handle(), (Object::Handle{1, 1}));
}

TEST(EngineContext, TheNamesReadTheContextItself) {
    Time::timeScale = 0.25f;
    Screen::width = 7;
    EXPECT_EQ(Engine::Context().time.timeScale, 0.25f);
    EXPECT_EQ(Engine::Context().screen.width, 7);
    Engine::Reset();
    // Written again because names still bound to storage from before the reset would no longer
    // agree with the context.
    Time::timeScale = 0.75f;
    EXPECT_EQ(Engine::Context().time.timeScale, 0.75f);
}

TEST(EngineContextDeath, AResetWhileASceneLivesIsFatal) {
    Scene scene;
    EXPECT_DEATH_IF_SUPPORTED(Engine::Reset(), "Engine::Reset while a scene is alive");
}
