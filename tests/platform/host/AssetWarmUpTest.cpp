// Making lazily made assets ahead of need: at most one a step and one a pause, each once,
// passing over those already made.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/host/AssetWarmUp.h"
#include "platform/ui/Sprite.h"

namespace {
// Registers lazy assets and counts by path how often their contents are made. The lambdas hold a
// pointer to this object, so it must stay in place for as long as they can be called.
struct Made {
    std::map<std::string, int> times;

    void Sprite(const std::string& path) {
        // The leading colons are needed because this method's own name hides the type inside the
        // struct.
        Resources::RegisterAsset<::Sprite>(path, [this, path] {
            return std::make_shared<::Sprite>(path, Vector2(1, 1), [this, path] {
                // Counting sits in the innermost lambda, so creating the Sprite object adds
                // nothing; the count rises when its pixels are made.
                ++times[path];
                return std::vector<uint8_t>(4, 255);
            });
        });
    }
    void Clip(const std::string& path) {
        Resources::RegisterAsset<AudioClip>(path, [this, path] {
            return std::make_shared<AudioClip>(2, 8, [this, path] {
                ++times[path];
                return std::vector<float>(2, 0);
            });
        });
    }
    int Total() const {
        int total = 0;
        for (const auto& [path, count] : times) total += count;
        return total;
    }
};
}  // namespace

TEST(AssetWarmUp, MakesOneAssetAPauseApartEachOncePassingOverThoseAlreadyMade) {
    Made made;
    made.Sprite("Sprites/A");
    made.Sprite("Sprites/B");
    made.Sprite("Sprites/C");
    made.Clip("Sounds/A");
    made.Clip("Sounds/B");
    // An asset that is neither a sprite nor a clip, which the warm-up must pass over without
    // counting it as a step's work.
    Resources::RegisterAsset<std::string>("Texts/A",
                                          [] { return std::make_shared<std::string>(); });
    // Drawn and played before the warm-up gets to them.
    Resources::Load<Sprite>("Sprites/B").pixels();
    Resources::Load<AudioClip>("Sounds/A").samples();

    AssetWarmUp warmUp;
    EXPECT_FALSE(warmUp.done());
    // Steps at these times, the pause a tenth of a second.
    const std::vector<double> times{5.0, 5.05, 5.125, 5.375, 5.4, 7, 8};
    std::vector<int> perStep;
    for (double now : times) {
        const int before = made.Total();
        const bool said = warmUp.Step(now);
        perStep.push_back(made.Total() - before);
        EXPECT_EQ(said, perStep.back() == 1);
    }
    // Three assets are left to make. 5.0 makes the first, 5.05 comes too early, and 5.125 and
    // 5.375 are each at least 0.1 after the last one made. From 5.4 on nothing is left, so even
    // the long gap before 7 brings no more.
    EXPECT_EQ(perStep, (std::vector<int>{1, 0, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(warmUp.done());
    EXPECT_EQ(made.times, (std::map<std::string, int>{{"Sprites/A", 1},
                                                      {"Sprites/B", 1},
                                                      {"Sprites/C", 1},
                                                      {"Sounds/A", 1},
                                                      {"Sounds/B", 1}}));
}

TEST(AssetWarmUp, WithNothingToMakeItIsDoneAtOnce) {
    AssetWarmUp warmUp;
    // One step that finds no work is enough to turn done() true. This relies on Resources holding
    // no unmade sprite or clip at this point.
    EXPECT_FALSE(warmUp.Step(0));
    EXPECT_TRUE(warmUp.done());
}
