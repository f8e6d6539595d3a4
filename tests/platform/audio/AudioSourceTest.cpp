/*
 * Checks when an AudioSource counts as playing and how loud it is, judged by the scene's game time
 * and not by real sound. A test makes a source with MakeSource, calls Play and steps
 * quarter-second frames, often through FramesPlaying, which counts them until the source ends.
 * Play and Stop act at once, while switching off a component or object is checked after a frame.
 * Time::timeScale and AudioListener::volume are static and so reach every source.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
// Frames of a quarter second and clips of whole seconds add up exactly in floats.
constexpr float quarter = 0.25f;

struct Playback : ::testing::Test {
    // The source keeps the address of the clip, not a copy, so the clip has to live as long as the
    // source plays it.
    AudioSource& MakeSource(const AudioClip& clip, const char* name = "Audios/SpecialDiamond") {
        auto& source = scene.CreateObject(name).AddComponent<AudioSource>();
        source.clip = &clip;
        return source;
    }
    // How many quarter-second frames the source plays for after Play.
    int FramesPlaying(AudioSource& source, int limit = 100) {
        // The limit ends the count for a source that never stops, such as a loop; a result equal
        // to it means the source may still be playing.
        int frames = 0;
        while (source.isPlaying() && frames < limit) {
            scene.Step(quarter);
            ++frames;
        }
        return frames;
    }

    Scene scene;
    // Eight samples at a rate of 8 make one second, which is four frames.
    const AudioClip oneSecond{std::vector<float>(8, 0.5f), 8};
};
}  // namespace

TEST_F(Playback, PlaysForTheClipsLengthInGameTime) {
    struct Case {
        const char* what;
        AudioClip clip;
        int frames;  // frames after the one it started in, a quarter second each
    };
    // A clip ends in the first frame that reaches its end. Nine samples at 8 a second last 1.125
    // seconds, so four frames are not enough and a fifth is needed. The empty clip is over as soon
    // as Play returns.
    const Case cases[] = {
        {"float samples, one second", AudioClip(std::vector<float>(44100, 0), 44100), 4},
        {"16-bit samples, one second", AudioClip(std::vector<int16_t>(22050, 0), 22050), 4},
        {"half a second", AudioClip(std::vector<float>(4, 0), 8), 2},
        {"a little over a second", AudioClip(std::vector<int16_t>(9, 0), 8), 5},
        {"no samples at all", AudioClip(std::vector<float>{}, 8), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& source = MakeSource(c.clip);
        source.Play();
        EXPECT_EQ(c.frames, FramesPlaying(source));
    }
}

TEST_F(Playback, ClipLengthIsSamplesOverRate) {
    EXPECT_FLOAT_EQ(0.5f, AudioClip(std::vector<float>(22050, 0), 44100).length());
    EXPECT_FLOAT_EQ(2.0f, AudioClip(std::vector<int16_t>(16000, 0), 8000).length());
    // The length is in seconds, but sampleCount stays the raw number of samples.
    EXPECT_EQ(16000u, AudioClip(std::vector<int16_t>(16000, 0), 8000).sampleCount());
}

// The clip is given its sample count and rate up front, 8 / 8 = 1 second, and the function that
// makes the samples runs only when they are needed.
TEST_F(Playback, ASynthesisedClipIsTimedBeforeItIsMadeAndMadeOnce) {
    int made = 0;
    const AudioClip clip(8, 8, [&] {
        ++made;
        return std::vector<float>(8, 0.5f);
    });
    EXPECT_FLOAT_EQ(1.0f, clip.length());
    EXPECT_EQ(0, made);
    EXPECT_FALSE(clip.synthesised());
    // The sound card's output takes the samples when it first plays the clip; silence never.
    AudioSource& source = MakeSource(clip);
    source.Play();
    EXPECT_EQ(4, FramesPlaying(source));
    source.Play();
    EXPECT_EQ(4, FramesPlaying(source));
    // samples() makes them here if playing has not done so. Synthesise then finds them made and
    // returns false, and the count of 1 covers both plays and both calls.
    EXPECT_EQ(std::vector<float>(8, 0.5f), std::get<std::vector<float>>(clip.samples()));
    EXPECT_FALSE(clip.Synthesise());
    EXPECT_TRUE(clip.synthesised());
    EXPECT_EQ(1, made);
}

// The length is told from the promised count before a sample exists, so a synthesiser that returns
// 7 for 8 would make it wrong. The death test expects the process to end with this message.
TEST(AudioClipDeath, ASynthesiserThatMakesAnotherNumberOfSamplesIsFatal) {
    const AudioClip clip(8, 8, [] { return std::vector<float>(7, 0); });
    EXPECT_DEATH_IF_SUPPORTED(clip.samples(), "synthesised 7 samples, not 8");
}

TEST_F(Playback, LoopKeepsPlayingUntilStopped) {
    AudioSource& source = MakeSource(oneSecond);
    source.loop = true;
    source.Play();
    // A hundred frames are 25 passes of the clip, so the count stops at the limit and not at an
    // end.
    EXPECT_EQ(100, FramesPlaying(source, 100));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    scene.Step(quarter);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, ALoopSwitchedOffEndsAtTheEndOfItsPass) {
    AudioSource& source = MakeSource(oneSecond);
    source.loop = true;
    source.Play();
    for (int i = 0; i < 9; ++i) scene.Step(quarter);  // two and a quarter passes
    source.loop = false;
    // After 2.25 passes, three quarters of the current one remain, which are three frames.
    // Clearing loop neither cuts the pass short nor counts the earlier passes as overrun.
    EXPECT_EQ(3, FramesPlaying(source));
}

TEST_F(Playback, TimeScaleZeroHoldsPlayback) {
    AudioSource& source = MakeSource(oneSecond);
    source.Play();
    scene.Step(quarter);
    scene.Step(quarter);
    Time::timeScale = 0;
    // Far more frames than the clip lasts, yet the half second left is untouched: the two frames
    // counted below are what remained of the four.
    for (int i = 0; i < 50; ++i) scene.Step(quarter);
    EXPECT_TRUE(source.isPlaying());
    Time::timeScale = 1;
    EXPECT_EQ(2, FramesPlaying(source));
}

TEST_F(Playback, PlayAgainStartsFromTheBeginning) {
    AudioSource& source = MakeSource(oneSecond);
    source.Play();
    scene.Step(quarter);
    scene.Step(quarter);
    scene.Step(quarter);
    // Without the restart only one frame would be left.
    source.Play();
    EXPECT_EQ(4, FramesPlaying(source));
}

// Play is dropped, not put off, when the clip is missing, the component disabled or the object
// inactive.
TEST_F(Playback, NothingPlaysWithoutAClipOrWhileSwitchedOff) {
    AudioSource& noClip = MakeSource(oneSecond);
    noClip.clip = nullptr;
    noClip.Play();
    EXPECT_FALSE(noClip.isPlaying());

    AudioSource& disabled = MakeSource(oneSecond);
    disabled.enabled = false;
    disabled.Play();
    EXPECT_FALSE(disabled.isPlaying());

    AudioSource& hidden = MakeSource(oneSecond);
    hidden.gameObject().SetActive(false);
    hidden.Play();
    EXPECT_FALSE(hidden.isPlaying());
}

TEST_F(Playback, SwitchingOffOrDestroyingStopsASource) {
    AudioSource& run = MakeSource(oneSecond, "Enemy/RunAudio");
    AudioSource& growl = MakeSource(oneSecond, "Enemy/GrowlAudio");
    AudioSource& attack = MakeSource(oneSecond, "Player/AttackAudio");
    for (AudioSource* s : {&run, &growl, &attack}) {
        // Looping, so that none of them can end by itself and hide whether switching off stopped
        // it.
        s->loop = true;
        s->Play();
    }
    run.gameObject().SetActive(false);
    growl.enabled = false;
    Destroy(attack.gameObject());
    scene.Step(quarter);
    EXPECT_FALSE(run.isPlaying());
    EXPECT_FALSE(growl.isPlaying());
    // Switching on again does not bring back the old playback; it would take a new Play. The
    // attack source is not read any more, since its object is destroyed.
    run.gameObject().SetActive(true);
    growl.enabled = true;
    scene.Step(quarter);
    EXPECT_FALSE(run.isPlaying());
    EXPECT_FALSE(growl.isPlaying());
}

TEST_F(Playback, PlayOnAwakeStartsAtCreationAndIsOffByDefault) {
    GameObject& quiet = scene.CreateObject("Quiet");
    EXPECT_FALSE(quiet.AddComponent<AudioSource>().playOnAwake);

    GameObject& object = scene.CreateObject("Loud");
    AudioSource* source = nullptr;
    {
        // The clip and playOnAwake are set only after AddComponent, and the source still starts
        // with them. It does so once the scope has closed, without a Play or a frame.
        Scene::BuildScope scope(scene);
        source = &object.AddComponent<AudioSource>();
        source->clip = &oneSecond;
        source->playOnAwake = true;
    }
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(Playback, GainIsSourceVolumeTimesListenerVolume) {
    AudioSource& source = MakeSource(oneSecond);
    // Looping keeps the source playing through the frames stepped for the cases below.
    source.loop = true;
    source.volume = 0.5f;
    source.Play();
    const AudioSystem& audio = *scene.FindSystem<AudioSystem>();
    EXPECT_FLOAT_EQ(0.5f, audio.Gain(source));

    // Volumes outside 0 to 1 are clamped. The listener's is clamped before multiplying: 0.5 x 3
    // gives 0.5, where clamping the product would give 1.
    struct Case {
        float volume, listener, gain;
    } cases[] = {{0.5f, 0, 0}, {0.5f, 1, 0.5f}, {1, 0.25f, 0.25f},
                 {2, 1, 1},    {-1, 1, 0},      {0.5f, 3, 0.5f}};
    for (const Case& c : cases) {
        source.volume = c.volume;
        AudioListener::volume = c.listener;
        scene.Step(quarter);
        EXPECT_FLOAT_EQ(c.gain, audio.Gain(source)) << c.volume << " x " << c.listener;
    }
    // The switch applies while the game is frozen too.
    Time::timeScale = 0;
    AudioListener::volume = 0;
    scene.Step(quarter);
    EXPECT_FLOAT_EQ(0, audio.Gain(source));
    EXPECT_TRUE(source.isPlaying());
}
