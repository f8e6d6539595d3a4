/*
 * Measures the delays, motion and sounds of cannons, gates and spikes by stepping the scene in
 * frames of known length. To predict a random delay, a test seeds the shared generator just before
 * the frame in which the piece draws and repeats the draw on a generator of its own. That works
 * only if nothing else draws first, which the emptied course ensures, and if the speed is set
 * before the piece's first frame. The start of a sound is found by polling isPlaying for a change
 * from silent to playing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CourseObjectTest.h"
#include "motion/LocalMove.h"
#include "motion/Move.h"
#include "objects/Cannon.h"
#include "objects/Gate.h"
#include "objects/Spike.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "run/RunState.h"

namespace {

constexpr float frame = 1.0f / 60.0f;

struct PaceCase {
    float speed;
    uint32_t seed;
};

class HazardTest : public CourseObjectTest {
  protected:
    // Seeds the shared generator just before the frame in which `object` starts, and returns
    // the generator the first draw is expected from.
    RandomGenerator SeedFirstFrame(uint32_t seed) {
        // Two generators with one seed give the same sequence, provided the test repeats the
        // piece's draws in the same order and with the same bounds.
        Random::InitState(seed);
        return RandomGenerator(seed);
    }
};

class CannonPaceTest : public HazardTest, public ::testing::WithParamInterface<PaceCase> {};

}  // namespace

TEST_P(CannonPaceTest, FirstShotComesAfterTheDrawnIntervalDividedBySpeed) {
    const PaceCase& c = GetParam();
    Cannon& cannon = *InLevel("Obstacles/Cannon", Vector3(0, 0, 50)).GetComponent<Cannon>();
    cannon.speed = c.speed;
    RandomGenerator expected = SeedFirstFrame(c.seed);
    // The division stretches the range for slow cannons: at speed 0.5 the interval lies between
    // 0.2 and 4.2 s.
    const float interval = expected.Range(0.1f, 2.1f) / c.speed;
    const float startTime = Time::time;
    scene->Step(frame);
    // The first frame both draws the interval and counts itself off, so one frame is already
    // missing.
    EXPECT_FLOAT_EQ(cannon.currentPrepareTime, interval - frame);

    float shotAt = -1;
    // 600 frames are 10 s, well beyond the longest interval of 4.2 s. If no shot comes, shotAt
    // stays -1 and the assertion below fails.
    for (int i = 0; i < 600 && shotAt < 0; ++i) {
        if (CopiesInLevel("Obstacles/Missile") > 0)
            shotAt = Time::time - startTime;
        else
            scene->Step(frame);
    }
    ASSERT_GT(shotAt, 0);
    // The shot falls in the first frame that uses up the interval. For 0.11 s that is the seventh
    // frame, at about 0.117 s, hence up to one frame late but not early.
    EXPECT_GE(shotAt, interval - 1e-4f);
    EXPECT_LT(shotAt, interval + frame + 1e-4f);
    EXPECT_GE(shotAt, 0.1f / c.speed - 1e-4f);
    EXPECT_LE(shotAt, 2.1f / c.speed + frame + 1e-4f);
    EXPECT_EQ(CopiesInLevel("Obstacles/Missile"), 1);
}

INSTANTIATE_TEST_SUITE_P(Paces, CannonPaceTest,
                         ::testing::Values(PaceCase{1, 3}, PaceCase{1, 77}, PaceCase{0.5f, 3},
                                           PaceCase{0.5f, 1234}, PaceCase{2, 9}));

TEST_F(HazardTest, MissileLeavesFromTheCannonTowardThePointAheadInItsColour) {
    GameObject& object = InLevel("Obstacles/Cannon", Vector3(2.5f, 1, 80));
    // Half a turn about y makes the cannon face along negative z.
    object.transform().SetRotation(Math::Euler(0, 180, 0));
    object.GetComponent<MeshRenderer>()->material().color = Color(0.9f, 0.1f, 0.3f, 1);
    Cannon& cannon = *object.GetComponent<Cannon>();
    cannon.speed = 1;
    scene->Step(frame);
    // Written after the first step, which draws the real interval. What is left is shorter than a
    // frame, so the next step must fire.
    cannon.currentPrepareTime = 0.001f;
    scene->Step(frame);

    ASSERT_EQ(CopiesInLevel("Obstacles/Missile"), 1);
    GameObject* missile = nullptr;
    for (Transform* child : run->gameObjects->transform().children()) {
        if (child->gameObject().templatePath() == "Obstacles/Missile")
            missile = &child->gameObject();
    }
    ASSERT_NE(missile, nullptr);
    EXPECT_TRUE(cannon.audioSource->isPlaying());
    EXPECT_EQ(cannon.audioSource, object.GetComponent<AudioSource>());
    const Move& flight = *missile->GetComponent<Move>();
    // The target lies 100 units ahead of the cannon: from z 80 along negative z to -20.
    EXPECT_TRUE(Math::Approximately(flight.targets[0], Vector3(2.5f, 1, -20)));
    const Color color = missile->GetComponent<MeshRenderer>()->material().color;
    EXPECT_EQ(color.r, 0.9f);
    EXPECT_EQ(color.g, 0.1f);
    EXPECT_EQ(color.b, 0.3f);
    // Placed at the cannon, facing as it does; then its own motion carries it off.
    EXPECT_LT(std::abs(missile->transform().position().x - 2.5f), 1e-5f);
    // The bounds leave open whether the missile already moves in the frame it is fired in. After
    // one more step it must have left z 80.
    EXPECT_LE(missile->transform().position().z, 80.0f);
    EXPECT_GT(missile->transform().position().z, 79.0f);
    EXPECT_NEAR(missile->transform().forward().z, -1, 1e-5f);
    scene->Step(frame);
    EXPECT_LT(missile->transform().position().z, 80.0f);
}

TEST_F(HazardTest, LongFrameFiresOnceAndCarriesTheDeficitIntoTheNextInterval) {
    Cannon& cannon = *InLevel("Obstacles/Cannon", Vector3(0, 0, 50)).GetComponent<Cannon>();
    // Divided by 10, the drawn intervals shrink to between 0.01 and 0.21 s.
    cannon.speed = 10;
    scene->Step(frame);
    const float longFrame = Time::maximumDeltaTime;
    for (int i = 0; i < 5; ++i) {
        const int before = CopiesInLevel("Obstacles/Missile");
        // Read before the step, because firing changes it. The result is negative once the frame
        // outlasts the wait, and the new interval is added to that deficit instead of replacing
        // it.
        const float left = cannon.currentPrepareTime - longFrame;
        // Seeded anew in each round, since the next interval is drawn in the very frame that
        // fires.
        RandomGenerator expected = SeedFirstFrame(100 + i);
        scene->Step(longFrame);
        // Every interval is at most 0.21 s at this pace: each long frame fires, once.
        EXPECT_EQ(CopiesInLevel("Obstacles/Missile"), before + 1);
        EXPECT_FLOAT_EQ(cannon.currentPrepareTime, left + expected.Range(0.1f, 2.1f) / 10);
    }
}

TEST_F(HazardTest, GateMovesAfterItsDelayAndSoundsInStepWithTheMotion) {
    GameObject& object = InLevel("Obstacles/Gate", Vector3(0, 0, 50));
    Gate& gate = *object.GetComponent<Gate>();
    gate.speed = 0.5f;
    LocalMove& door = *object.transform().Find("Door")->gameObject().GetComponent<LocalMove>();
    const float templateVelocity = door.velocity;
    door.delayTime = 0.4f;
    // A known starting z, so that the first change away from 1 marks the moment the door moves.
    door.transform().localPosition = Vector3(0, 0, 1);
    RandomGenerator expected = SeedFirstFrame(5);
    scene->Step(frame);
    // At speed 0.5 the upper bound is 6 s.
    const float delay = expected.Range(frame, 3 / 0.5f);
    EXPECT_FLOAT_EQ(gate.delayTime, delay - frame);
    EXPECT_FLOAT_EQ(door.velocity, templateVelocity * 0.5f);
    // Pauses are divided by the speed and rates multiplied by it: 0.4 / 0.5 gives 0.8 s.
    EXPECT_FLOAT_EQ(door.delayTime, 0.8f);
    EXPECT_EQ(gate.audioSource, object.GetComponent<AudioSource>());

    std::vector<float> soundTimes;
    float movedAt = -1;
    bool wasPlaying = false;
    // One frame has already run, so stepping back by it makes t count from before the gate's first
    // frame, as the drawn delay does.
    const float start = Time::time - frame;
    // Thirty seconds are enough for three sounds: the first comes by about 6 + 4 = 10 s, the next
    // ones 6 s apart.
    for (int i = 0; i < 60 * 30; ++i) {
        scene->Step(frame);
        const float t = Time::time - start;
        const bool playing = gate.audioSource->isPlaying();
        // Only the change from silent to playing counts, so a sound lasting many frames is
        // recorded once.
        if (playing && !wasPlaying) soundTimes.push_back(t);
        wasPlaying = playing;
        if (movedAt < 0 && door.transform().localPosition.z != 1) movedAt = t;
    }
    ASSERT_GT(movedAt, 0);
    ASSERT_GE(soundTimes.size(), 3u);
    // The door waits out its own pause (scaled by the pace) once the gate begins it.
    EXPECT_NEAR(movedAt, delay + 0.8f, 2 * frame);
    EXPECT_GT(soundTimes[0], movedAt - 0.8f);
    EXPECT_NEAR(soundTimes[0], delay + 2 / 0.5f, 3 * frame);
    for (size_t i = 1; i < soundTimes.size(); ++i) {
        EXPECT_NEAR(soundTimes[i] - soundTimes[i - 1], 3 / 0.5f, 1.5f * frame);
    }
}

TEST_F(HazardTest, GateDelayIsDrawnBetweenTheFrameTimeAndThreeOverSpeed) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Each seed needs a new gate, because the delay is drawn in a gate's first frame.
        Gate& gate = *InLevel("Obstacles/Gate").GetComponent<Gate>();
        gate.speed = 2;
        Random::InitState(seed);
        scene->Step(frame);
        // Adds back the frame already counted off, which restores the drawn value. At speed 2 it
        // may reach 3 / 2 = 1.5 s.
        const float drawn = gate.delayTime + frame;
        EXPECT_GE(drawn, frame - 1e-6f);
        EXPECT_LE(drawn, 1.5f + 1e-6f);
        EXPECT_EQ(gate.prepareTime, 0);
        EXPECT_FALSE(gate.audioSource->isPlaying());
        Destroy(gate.gameObject());
    }
}

TEST_F(HazardTest, SpikeScalesItsHeightAndPaceAndAlternatesForEver) {
    GameObject& object = InLevel("Obstacles/Spike", Vector3(0, 0, 50));
    Spike& spike = *object.GetComponent<Spike>();
    spike.speed = 2;
    RandomGenerator expected = SeedFirstFrame(11);
    scene->Step(frame);
    // The bound of 2.5 s is the same here at speed 2 as in the row test at speed 1; unlike the
    // cannon's and the gate's, it is not divided by the speed.
    EXPECT_FLOAT_EQ(spike.delayTime, expected.Range(frame, 2.5f) - frame);
    EXPECT_TRUE(Math::Approximately(spike.spikeUp->targets[0], Vector3(0, 2, 0)));
    EXPECT_FLOAT_EQ(spike.spikeUp->velocity, 8);
    EXPECT_FLOAT_EQ(spike.spikeDown->velocity, 8);

    const Transform& spikes = spike.spikeUp->transform();
    int rises = 0, falls = 0;
    float top = 0;
    bool upWas = false, downWas = false;
    for (int i = 0; i < 60 * 10; ++i) {
        scene->Step(frame);
        top = std::max(top, spikes.localPosition.y);
        const bool up = spike.spikeUpAudio->isPlaying();
        const bool down = spike.spikeDownAudio->isPlaying();
        // The sound marks the end of a movement: when the upper one starts the spikes stand at
        // full height, when the lower one starts they are back at 0, and `waiting` tells the two
        // apart.
        if (up && !upWas) {
            ++rises;
            EXPECT_FALSE(spike.waiting);
            EXPECT_NEAR(spikes.localPosition.y, 2, 1e-5f);
        }
        if (down && !downWas) {
            ++falls;
            EXPECT_TRUE(spike.waiting);
            EXPECT_NEAR(spikes.localPosition.y, 0, 1e-5f);
        }
        upWas = up;
        downWas = down;
    }
    EXPECT_NEAR(top, 2, 1e-5f);
    // A cycle: 0.1 s pause, 0.25 s up, 0.2 s pause, 0.25 s down, and up to a frame of lag at
    // each end; ten seconds hold at least eleven.
    EXPECT_GE(rises, 11);
    EXPECT_GE(falls, 11);
    // Rises and falls alternate, so the counts can differ only by a movement that the end of the
    // loop cut off.
    EXPECT_LE(std::abs(rises - falls), 1);
}

TEST_F(HazardTest, SpikeWithHiddenSoundObjectsMovesTheSameInSilence) {
    GameObject& loud = InLevel("Obstacles/Spike", Vector3(0, 0, 50));
    GameObject& quiet = InLevel("Obstacles/Spike", Vector3(2, 0, 50));
    Spike& a = *loud.GetComponent<Spike>();
    Spike& b = *quiet.GetComponent<Spike>();
    a.speed = b.speed = 1;
    b.spikeUpAudio->gameObject().SetActive(false);
    b.spikeDownAudio->gameObject().SetActive(false);
    scene->Step(frame);
    // Each spike drew a delay of its own in the first step. Giving both the same one lets their
    // positions be compared frame by frame.
    b.delayTime = a.delayTime;
    bool loudPlayed = false;
    for (int i = 0; i < 60 * 4; ++i) {
        scene->Step(frame);
        EXPECT_EQ(a.spikeUp->transform().localPosition, b.spikeUp->transform().localPosition);
        EXPECT_EQ(a.waiting, b.waiting);
        // Shows that the loud spike did sound within the 4 s; otherwise the silence of the other
        // would prove nothing. Even the longest delay, 2.5 s, leaves time for a rise.
        loudPlayed = loudPlayed || a.spikeUpAudio->isPlaying() || a.spikeDownAudio->isPlaying();
        EXPECT_FALSE(b.spikeUpAudio->isPlaying());
        EXPECT_FALSE(b.spikeDownAudio->isPlaying());
    }
    EXPECT_TRUE(loudPlayed);
}

TEST_F(HazardTest, SpikesOfARowRiseAtDifferentMoments) {
    std::vector<Spike*> row;
    for (int lane = 0; lane < 6; ++lane) {
        Spike& spike =
            *InLevel("Obstacles/Spike", Vector3(-5.5f + 2 * lane, 0, 50)).GetComponent<Spike>();
        spike.speed = 1;
        row.push_back(&spike);
    }
    // One seed serves the whole row: the six spikes draw one after another in the same frame, so
    // each gets a different number of the sequence.
    Random::InitState(21);
    scene->Step(frame);
    // Both starting values lie outside the possible delays of 0 to 2.5 s, so the first spike
    // replaces them.
    float lowest = 3, highest = -1;
    for (const Spike* spike : row) {
        lowest = std::min(lowest, spike->delayTime);
        highest = std::max(highest, spike->delayTime);
        EXPECT_GE(spike->delayTime + frame, frame - 1e-6f);
        EXPECT_LE(spike->delayTime + frame, 2.5f + 1e-6f);
    }
    EXPECT_GT(highest - lowest, 0.1f);
}
