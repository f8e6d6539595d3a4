#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {
// No output driver at all, like a machine without a sound card. The setting is read at the
// library's first call, before any test runs.
const bool noDevice = setenv("ALSOFT_DRIVERS", "none", 1) == 0;

// Every log line of the program's tests, whichever of them first reaches the sound output.
std::vector<std::string> logLines;
void Capture() {
    Log::SetSink([](std::string_view line) { logLines.emplace_back(line); });
}
// Each test starts on a fresh process, which drops the sink: it goes back in after that start.
struct CaptureEveryTest : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Capture(); }
};
struct LogCapture : ::testing::Environment {
    // Added once the program's main has added its fresh start, so as to follow it.
    void SetUp() override {
        ::testing::UnitTest::GetInstance()->listeners().Append(new CaptureEveryTest);
    }
};
::testing::Environment* const capture = ::testing::AddGlobalTestEnvironment(new LogCapture);
}  // namespace

TEST(NoSoundCard, TheGamePlaysSilentlyAfterOneLogLine) {
    ASSERT_TRUE(noDevice);
    const AudioClip clip{std::vector<float>(8, 0.5f), 8};
    for (int scenes = 0; scenes < 3; ++scenes) {
        Scene scene;
        auto& source = scene.CreateObject("Audios/Gate").AddComponent<AudioSource>();
        source.clip = &clip;
        source.Play();
        AudioBackend::HoldOutput(true);
        AudioBackend::HoldOutput(false);
        int frames = 0;
        for (; source.isPlaying() && frames < 10; ++frames) scene.Step(0.25f);
        EXPECT_EQ(4, frames);
    }
    ASSERT_EQ(1u, logLines.size());
    EXPECT_NE(std::string::npos, logLines[0].find("no sound device")) << logLines[0];
}
