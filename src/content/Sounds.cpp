// The game's sounds, synthesised: tones that glide between two pitches, noise bursts, and mixes
// of the two, each under a short attack and an exponential decay. Noise comes from a generator
// of the content's own, so making sounds never draws from the game's shared one. Each is
// synthesised when it is first played (or, in a window, in a frame to spare).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Content.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace {
constexpr int SampleRate = 22050;

struct Voice {
    float fromHz = 0;  // 0: no tone
    float toHz = 0;
    float noise = 0;   // share of noise, 0 to 1
    float decay = 6;   // per second
    float square = 0;  // 0 sine, 1 square
    int steps = 0;     // > 1: the pitch jumps in that many notes instead of gliding
    float wobble = 0;  // Hz of a loudness tremble, 0: none
};

int SampleCount(float seconds) {
    return static_cast<int>(seconds * SampleRate);
}

std::vector<float> Synthesise(float seconds, const Voice& v, uint32_t seed) {
    RandomGenerator noise(seed);
    const int count = SampleCount(seconds);
    std::vector<float> samples(static_cast<size_t>(count));
    double phase = 0;
    float smoothed = 0;
    const float darkness = v.fromHz > 0 ? std::clamp(v.fromHz / 2000, 0.02f, 0.35f) : 0.35f;
    // A darker filter passes less: keep the noise as loud as at the brightest setting.
    const float noiseGain = std::sqrt((0.35f / 1.65f) / (darkness / (2 - darkness)));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float u = t / seconds;
        const float glide = v.steps > 1 ? std::floor(u * v.steps) / (v.steps - 1) : u;
        const float hz = v.fromHz + (v.toHz - v.fromHz) * std::min(glide, 1.0f);
        phase += 6.283185307 * hz / SampleRate;
        const float sine = static_cast<float>(std::sin(phase));
        const float tone = sine * (1 - v.square) + (sine < 0 ? -1.0f : 1.0f) * v.square;
        // Low-passed noise sounds like a thud rather than a hiss, the deeper the lower the voice.
        smoothed += (noise.Range(-1.0f, 1.0f) - smoothed) * darkness;
        const float tremble =
            v.wobble > 0 ? 0.6f + 0.4f * static_cast<float>(std::sin(6.283185307 * v.wobble * t))
                         : 1.0f;
        const float envelope = std::min(1.0f, t * 200) * std::exp(-v.decay * t) * tremble;
        const float mix =
            (v.fromHz > 0 ? tone * (1 - v.noise) : 0) + smoothed * noiseGain * v.noise * 2;
        samples[static_cast<size_t>(i)] = std::clamp(0.6f * envelope * mix, -1.0f, 1.0f);
    }
    return samples;
}

struct Sound {
    const char* path;
    float seconds;
    Voice voice;
};

// Each sound's noise is seeded with its place in the list, so the sounds come out the same
// however often they are registered and in whatever order they are first played.
const Sound Sounds[] = {
    // A rising three-note chime.
    {"Sounds/SpecialDiamond", 0.45f, {1046, 2093, 0, 5, 0.2f, 3}},
    {"Sounds/PlayerBroken", 0.35f, {180, 90, 0.7f, 10, 0}},
    {"Sounds/EnemyBroken", 0.35f, {120, 60, 0.8f, 9, 0}},
    {"Sounds/Transform", 0.45f, {300, 900, 0.3f, 5, 0.3f, 0, 24}},
    {"Sounds/SpeedUp", 0.3f, {400, 1200, 0.1f, 6, 0.5f}},
    {"Sounds/Attack", 0.25f, {160, 70, 0.6f, 14, 0}},
    // One footfall; the enemy's source loops it.
    {"Sounds/EnemyRun", 0.25f, {70, 50, 0.9f, 22, 0}},
    // A low rumble that trembles like a throat.
    {"Sounds/Growl", 0.9f, {90, 55, 0.3f, 2.5f, 0.6f, 0, 17}},
    {"Sounds/Miniaturize", 0.5f, {1200, 300, 0.1f, 4, 0.4f}},
    {"Sounds/CannonShot", 0.3f, {110, 40, 0.8f, 12, 0}},
    // Two bright notes and a whoosh as the runner passes.
    {"Sounds/Gate", 0.3f, {660, 990, 0.35f, 10, 0.3f, 2}},
    {"Sounds/SpikeUp", 0.15f, {700, 1100, 0.5f, 20, 1}},
    {"Sounds/SpikeDown", 0.15f, {900, 500, 0.5f, 20, 1}},
    {"Sounds/Click", 0.06f, {1800, 1100, 0.15f, 60, 0.3f}},
};
}  // namespace

void Content::RegisterSounds() {
    uint32_t seed = 1;
    for (const Sound& sound : Sounds) {
        Resources::RegisterAsset<AudioClip>(sound.path, [sound, own = seed++] {
            return std::make_shared<AudioClip>(
                static_cast<size_t>(SampleCount(sound.seconds)), SampleRate,
                [sound, own] { return Synthesise(sound.seconds, sound.voice, own); });
        });
    }
}
