/*
 * Checks what playing sources do in OpenAL itself, by asking the library for its live sources,
 * their states and their buffers. The tests drive AudioSource and AudioBackend as the game does
 * and then look through LiveSources and State. Play, Stop and HoldOutput reach OpenAL at once,
 * while changes to volume, loop and the object's active state are looked for after a scene step.
 * The output is shared by the whole process, so each test has to leave it released.
 */
#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// OpenAL Soft's null device mixes like a sound card and is heard by no one. The setting is read
// at the library's first call, before any test runs.
const bool nullDevice = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

// The sources the sound card has now: OpenAL Soft numbers them from 1 up.
std::vector<ALuint> LiveSources() {
    // Tries the ids one by one, so the result is in ascending order. Without a current context
    // alIsSource is false for each, and the list is empty.
    std::vector<ALuint> live;
    for (ALuint id = 1; id < 1024; ++id) {
        if (alIsSource(id)) live.push_back(id);
    }
    return live;
}

ALint State(ALuint source) {
    // 0 is not a source state in OpenAL, so a query that fails cannot pass for a real one.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

struct SoundCard : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(nullDevice); }
    // The hold is set through a static call and not through the scene, so a test that fails midway
    // would otherwise leave the output paused for the next.
    void TearDown() override { AudioBackend::HoldOutput(false); }

    // Looping by default, so that a voice does not run out while a test looks at it.
    AudioSource& MakeSource(const AudioClip& clip, bool loop = true) {
        auto& source = scene->CreateObject("Audios/Run").AddComponent<AudioSource>();
        source.clip = &clip;
        source.loop = loop;
        return source;
    }

    // An optional, so that a test can destroy the scene and build another while the fixture and
    // its clips live on.
    std::optional<Scene> scene{std::in_place};
    const AudioClip floats{std::vector<float>(22050, 0.25f), 22050};
    const AudioClip shorts{std::vector<int16_t>(8000, 1000), 8000};
};
}  // namespace

TEST_F(SoundCard, EveryPlayingVoiceHasOneSourceThatGoesWithIt) {
    AudioSource& run = MakeSource(floats);
    AudioSource& growl = MakeSource(shorts);
    run.Play();
    growl.Play();
    std::vector<ALuint> live = LiveSources();
    ASSERT_EQ(2u, live.size());
    for (ALuint source : live) EXPECT_EQ(AL_PLAYING, State(source));

    // Playing again replaces the voice and its source.
    run.Play();
    // Still two and not three: the old source of run is gone before the new one is counted.
    EXPECT_EQ(2u, LiveSources().size());
    run.Stop();
    EXPECT_EQ(1u, LiveSources().size());
    growl.gameObject().SetActive(false);
    // Stop removed its source at once, but an object that is switched off loses its own in the
    // next frame.
    scene->Step(0.25f);
    EXPECT_TRUE(LiveSources().empty());
}

TEST_F(SoundCard, BuffersHoldTheClipAsSixteenBitMonoAtItsRate) {
    struct Case {
        const char* what;
        const AudioClip& clip;
        // The size is two bytes for each sample in both cases: 22050 float samples are turned into
        // 16 bits and take 44100 bytes, and the 8000 short ones take 16000.
        ALint frequency, bytes;
    } cases[] = {{"float samples", floats, 22050, 22050 * 2},
                 {"16-bit samples", shorts, 8000, 16000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& source = MakeSource(c.clip);
        source.Play();
        std::vector<ALuint> live = LiveSources();
        ASSERT_EQ(1u, live.size());
        ALint buffer = 0, frequency = 0, bits = 0, channels = 0, size = 0;
        // The buffer's id comes back as a signed integer, hence the casts in the calls below.
        alGetSourcei(live[0], AL_BUFFER, &buffer);
        alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &frequency);
        alGetBufferi(static_cast<ALuint>(buffer), AL_BITS, &bits);
        alGetBufferi(static_cast<ALuint>(buffer), AL_CHANNELS, &channels);
        alGetBufferi(static_cast<ALuint>(buffer), AL_SIZE, &size);
        EXPECT_EQ(c.frequency, frequency);
        EXPECT_EQ(16, bits);
        EXPECT_EQ(1, channels);
        EXPECT_EQ(c.bytes, size);
        // Frees the source, so that the next case again finds exactly one.
        source.Stop();
    }
}

TEST_F(SoundCard, SourceGainAndLoopFollowTheSourceAndTheListener) {
    AudioSource& source = MakeSource(floats);
    source.volume = 0.5f;
    source.Play();
    // Taken once and kept: the later checks must see the same source change, not a new one in its
    // place.
    const ALuint id = LiveSources().at(0);
    auto gain = [id] {
        // Starts at a value that no check expects, so a failed query is not mistaken for silence.
        // The loop query below does the same.
        ALfloat g = -1;
        alGetSourcef(id, AL_GAIN, &g);
        return g;
    };
    auto looping = [id] {
        ALint l = -1;
        alGetSourcei(id, AL_LOOPING, &l);
        return l;
    };
    EXPECT_FLOAT_EQ(0.5f, gain());
    EXPECT_EQ(AL_TRUE, looping());
    AudioListener::volume = 0;
    source.loop = false;
    // The new listener volume and loop flag are carried over to the running source by this frame,
    // without another Play.
    scene->Step(0.25f);
    EXPECT_FLOAT_EQ(0, gain());
    EXPECT_EQ(AL_FALSE, looping());
}

TEST_F(SoundCard, HoldingPausesEverySourceAndLettingGoGoesOn) {
    AudioSource& before = MakeSource(floats);
    before.Play();
    AudioBackend::HoldOutput(true);
    AudioSource& during = MakeSource(shorts);
    during.Play();
    std::vector<ALuint> live = LiveSources();
    ASSERT_EQ(2u, live.size());
    // The ids ascend, so the first is the source that was playing before the hold. The second was
    // made during it and has not started, so it is still in its initial state and not paused.
    EXPECT_EQ(AL_PAUSED, State(live[0]));
    EXPECT_EQ(AL_INITIAL, State(live[1]));
    // For the game both are playing, as the hold stops only the output.
    EXPECT_TRUE(before.isPlaying());
    EXPECT_TRUE(during.isPlaying());

    AudioBackend::HoldOutput(false);
    for (ALuint source : LiveSources()) EXPECT_EQ(AL_PLAYING, State(source));
}

TEST_F(SoundCard, TheCardIsOpenWhileAnAudioSystemLives) {
    MakeSource(floats).Play();
    EXPECT_NE(nullptr, alcGetCurrentContext());
    // Destroying the scene takes its audio system along, and with it the OpenAL context.
    scene.reset();
    EXPECT_EQ(nullptr, alcGetCurrentContext());
    scene.emplace();
    MakeSource(shorts).Play();
    EXPECT_NE(nullptr, alcGetCurrentContext());
    // The card has been opened a second time and holds just the new scene's source, none from the
    // first.
    EXPECT_EQ(1u, LiveSources().size());
}
