// The synthesised clips: each one the game plays exists, is heard, stays in range, and is
// pitched like what it stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Resources.h"

namespace {
// Loads the synthesised clips by name and measures their samples: length, peak and a rough pitch.
// SamplesOf adds the Sounds/ folder to the name and asks for the clip's float samples, which the
// tests scan directly or pass to Crossings. Clips make their samples on first use, so the last
// test compares two registrations that are read in opposite orders.
const std::vector<float>& SamplesOf(const std::string& name) {
    return std::get<std::vector<float>>(Resources::Load<AudioClip>("Sounds/" + name).samples());
}

// Sign changes per second over the loudest part: a rough pitch, noise counting high.
float Crossings(const std::vector<float>& s, int rate) {
    int changes = 0;
    // Only the first half of the clip is counted. It needs at least two samples, or the division
    // below would be by zero.
    const size_t end = s.size() / 2;
    // Zero counts as positive, so silence adds no changes.
    for (size_t i = 1; i < end; ++i) changes += (s[i - 1] < 0) != (s[i] < 0);
    // A pure tone changes sign twice per cycle, so the result is about double its frequency: 1000
    // Hz gives around 2000.
    return static_cast<float>(changes) * static_cast<float>(rate) / static_cast<float>(end);
}

class Sounds : public ::testing::Test {
  protected:
    void SetUp() override { Content::RegisterAll(); }
};

TEST_F(Sounds, EveryClipIsHeardWithinRangeAndShort) {
    struct Case {
        const char* name;
        float maxSeconds;
    };
    for (const Case& c : {Case{"SpecialDiamond", 1},
                          {"PlayerBroken", 1},
                          {"EnemyBroken", 1},
                          {"Transform", 1},
                          {"SpeedUp", 1},
                          {"Attack", 1},
                          {"EnemyRun", 0.5f},
                          {"Growl", 1.5f},
                          {"Miniaturize", 1},
                          {"CannonShot", 1},
                          {"Gate", 1},
                          {"SpikeUp", 0.5f},
                          {"SpikeDown", 0.5f},
                          {"Click", 0.15f}}) {
        SCOPED_TRACE(c.name);
        const AudioClip& clip = Resources::Load<AudioClip>(std::string("Sounds/") + c.name);
        EXPECT_GT(clip.length(), 0.02f);
        EXPECT_LE(clip.length(), c.maxSeconds);
        float peak = 0;
        // The absolute value lets a strong negative swing count as well. A peak under 0.1 would
        // hardly be heard, and one over 1 leaves the range of float audio.
        for (float v : SamplesOf(c.name)) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1);
    }
}

TEST_F(Sounds, RumblesSoundLowAndChimesHigh) {
    // Growl's rate is used for all the clips, which holds as long as they are synthesised at the
    // same rate.
    const int rate = Resources::Load<AudioClip>("Sounds/Growl").sampleRate();
    // In pure tones the limits are about 200 Hz for the growl and 750 Hz for the chime.
    EXPECT_LT(Crossings(SamplesOf("Growl"), rate), 400);
    EXPECT_GT(Crossings(SamplesOf("SpecialDiamond"), rate), 1500);
    EXPECT_GT(Crossings(SamplesOf("Click"), rate), Crossings(SamplesOf("CannonShot"), rate));
}

TEST_F(Sounds, ARegistrationAfterAResetMakesTheSameSoundsWhateverTheOrderOfFirstUse) {
    std::vector<std::string> paths = Resources::AssetPaths<AudioClip>();
    // As many as the table of names above; a new clip has to be added to both places.
    ASSERT_EQ(paths.size(), 14u);
    std::map<std::string, std::vector<float>> first;
    // Dropping seven characters removes "Sounds/", which SamplesOf puts back. The samples are
    // copied so that they survive the reset.
    for (const std::string& path : paths) first[path] = SamplesOf(path.substr(7));
    Engine::Reset();
    Content::RegisterAll();
    std::reverse(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const AudioClip& clip = Resources::Load<AudioClip>(path);
        // Asked before SamplesOf, which would trigger the synthesis.
        EXPECT_FALSE(clip.synthesised());
        EXPECT_EQ(SamplesOf(path.substr(7)), first[path]);
    }
}
}  // namespace
