/*
 * Checks the shape-changing gates of the course: which two shapes a gate offers, how it shows
 * them, and what happens when something enters it. Most cases build a gate, either alone from the
 * segment template or in the scene's course, then call its trigger handler directly, so no physics
 * step is involved; the last case lets whole frames carry the runner through. The gate, the runner
 * and the course share state: entering a built gate changes the runner's shape and can build the
 * segment at the course's current id. Shuffles depend on the global random state, so cases that
 * predict one seed it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RunnerTest.h"
#include "course/Course.h"
#include "course/Segment.h"
#include "data/Algorithm.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "runners/TransformTrigger.h"

namespace {

// Starts each case from a scene with a known record. The helpers reach gates in two ways:
// FirstGate uses the course's own segment, NewGate a separate copy that the course does not know
// about.
class GateTest : public RunnerTest {
  protected:
    // The record must be complete before StartScene takes it. The character has to be set before
    // the owned list, which dereferences it.
    void SetUp() override {
        RunnerTest::SetUp();
        PlayerData record;
        record.currentLevel = 5;
        record.currentCharacter = std::string(Data::CharacterNames[3]);
        record.ownedCharacters = {"Slime1", *record.currentCharacter};
        StartScene(record);
    }

    // The first course segment, built as the run start builds it; its gate is next.
    TransformTrigger& FirstGate() {
        // currentSegmentId is the index of the segment that the next passed gate builds. With
        // segment 0 built by hand it must be 1, so that passing this gate builds segment 1 and
        // leaves the id at 2.
        course->segments[0]->Build();
        course->currentSegmentId = 1;
        return *course->segments[0]->GetTransformTrigger();
    }

    // Offers are filled in by Build, so an empty list marks a segment that has not been built.
    static bool Built(const Segment& segment) {
        return !segment.GetTransformTrigger()->transformIds.empty();
    }

    // A fresh gate, as a segment copy carries it.
    TransformTrigger& NewGate() {
        // The gate has no offers until the caller builds it. Set the run's shape list and the
        // runner's shape first, because the offers are drawn from them.
        GameObject& segment = Instantiate("Objects/Segment");
        return *segment.GetComponentInChildren<TransformTrigger>();
    }

    // The colour takes two lookups: the shape id picks a colour id from this run's list, and that
    // picks the colour. A shape therefore has no fixed colour of its own.
    Color ShapeColor(int32_t id) const { return Data::Color[run->colorIdList[id]]; }
};

struct OfferCase {
    // Must contain the runner's shape, since the test erases it from a copy without checking that
    // it was found, and needs at least two others to fill both halves.
    std::vector<int32_t> inPlay;
    int32_t runner;
};

class GateOfferTest : public GateTest, public ::testing::WithParamInterface<OfferCase> {};

}  // namespace

// Predicts each gate's offers by repeating its shuffle: the shapes in play without the runner's,
// in list order, mixed from the same seed. The first two entries are the expected offers.
TEST_P(GateOfferTest, OffersAreAShuffleOfTheOtherShapes) {
    const OfferCase& c = GetParam();
    run->transformIdList = c.inPlay;
    player->transformId = c.runner;
    std::vector<int32_t> others = c.inPlay;
    others.erase(std::find(others.begin(), others.end(), c.runner));

    std::set<std::pair<int32_t, int32_t>> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::vector<int32_t> expected = others;
        Random::InitState(seed);
        Algorithm::Mix(expected);

        TransformTrigger& gate = NewGate();
        // Seeded again because the prediction and the new gate may both have used up random
        // numbers. Build must make its shuffle's draws first, or the two sequences part.
        Random::InitState(seed);
        gate.Build();
        SCOPED_TRACE(seed);
        ASSERT_EQ(gate.transformIds.size(), 2u);
        EXPECT_EQ(gate.transformIds[0], expected[0]);
        EXPECT_EQ(gate.transformIds[1], expected[1]);
        EXPECT_NE(gate.transformIds[0], gate.transformIds[1]);
        seen.insert({gate.transformIds[0], gate.transformIds[1]});
    }
    // Both orders of a pair come up, and so do several pairs where there are more shapes.
    EXPECT_GE(seen.size(), 2u);
}

// Three shapes are the tightest case: with the runner as 1, only 0 and 2 remain, so the two pairs
// the test asks for must be (0, 2) and (2, 0). The lists with gaps or out of order show that
// offers are shape ids, not positions in the list.
INSTANTIATE_TEST_SUITE_P(InPlay, GateOfferTest,
                         ::testing::Values(OfferCase{{0, 1, 2}, 1}, OfferCase{{0, 1, 2}, 0},
                                           OfferCase{{4, 2, 6}, 6},
                                           OfferCase{{0, 1, 2, 3, 4, 5, 6}, 3},
                                           OfferCase{{5, 0, 3, 6}, 5}));

TEST_F(GateTest, HalvesAndFiguresShowTheOffers) {
    run->transformIdList = {0, 1, 2, 3, 4, 5, 6};
    player->transformId = 2;
    TransformTrigger& gate = NewGate();
    // Build appends the figures after the gate's existing children, so figure i is child before +
    // i.
    const int before = gate.transform().childCount();
    gate.Build();

    const char* halves[] = {"LeftTransformBackground", "RightTransformBackground"};
    const std::string character = *game->profile->record().currentCharacter;
    ASSERT_EQ(gate.transform().childCount(), before + 2);
    for (int i = 0; i < 2; ++i) {
        const int32_t offer = gate.transformIds[i];
        const std::string name(Data::TransformNames[offer]);
        SCOPED_TRACE(name);
        MeshRenderer& half =
            *gate.transform().Find(halves[i])->gameObject().GetComponent<MeshRenderer>();
        EXPECT_EQ(half.material().color, Algorithm::ColorWithAlpha(ShapeColor(offer), 0.75f));

        GameObject& figure = gate.transform().GetChild(before + i)->gameObject();
        EXPECT_EQ(figure.templatePath(), "Models/" + character + name);
        // Offer 0 stands at local x 2.5 and offer 1 at -2.5. These are in the gate's own space; in
        // the world, offer 0 is the one taken at x below 0.
        EXPECT_EQ(figure.transform().localPosition, Vector3(2.5f - 5.0f * i, 0, 0.01f));
        EXPECT_EQ(figure.transform().localRotation, Quaternion(1, 0, 0, 0));
        SkinnedMeshRenderer& mesh = *figure.GetComponentInChildren<SkinnedMeshRenderer>();
        EXPECT_EQ(mesh.material().color, ShapeColor(offer));
        EXPECT_FALSE(mesh.castShadows);
        EXPECT_FALSE(mesh.receiveShadows);
        Animator& animator = *figure.GetComponent<Animator>();
        // Compares addresses, so it relies on Load returning the same controller object for the
        // same path.
        EXPECT_EQ(animator.controller,
                  &Resources::Load<AnimatorController>("Animators/Player" + name));
        EXPECT_EQ(animator.GetCurrentStateName(), "Win");
        EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.5f);
    }
    // Half a second of frames must leave the pose where it was: the figures are held in the middle
    // of Win, not playing it.
    for (int frame = 0; frame < 30; ++frame) Frame();
    for (int i = 0; i < 2; ++i) {
        Animator& animator =
            *gate.transform().GetChild(before + i)->gameObject().GetComponent<Animator>();
        EXPECT_EQ(animator.GetCurrentStateName(), "Win");
        EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.5f);
    }
}

// Covers many runner shapes, each drawn from the loop's seed before the gate continues the same
// random sequence, so every pass is repeatable.
TEST_F(GateTest, NoGateOffersTheRunnersShape) {
    run->transformIdList = {0, 1, 2, 3, 4, 5, 6};
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        const int32_t runner = Random::Range(0, 7);
        player->transformId = runner;
        TransformTrigger& gate = NewGate();
        gate.Build();
        EXPECT_NE(gate.transformIds[0], runner);
        EXPECT_NE(gate.transformIds[1], runner);
    }
}

namespace {

struct HalfCase {
    const char* name;
    float x;
    // Index into the gate's transformIds: 0 for the half at x below 0, 1 for the half at 0 and
    // above.
    size_t entry;
};

class GateHalfTest : public GateTest, public ::testing::WithParamInterface<HalfCase> {};

}  // namespace

TEST_P(GateHalfTest, RunnerTakesTheShapeOfTheHalfItPasses) {
    const HalfCase& c = GetParam();
    TransformTrigger& gate = FirstGate();
    const int32_t offer = gate.transformIds[c.entry];
    // Only x decides the half. The handler is called directly, so the runner is simply put at the
    // gate's z.
    Place(root(), Vector3(c.x, 0, gate.transform().position().z));
    gate.OnTriggerEnter(*player->bodyCollider);

    EXPECT_EQ(player->transformId, offer);
    // The new body is looked up as the last child because the old one may still be attached until
    // a frame has passed.
    EXPECT_EQ(root().GetChild(root().childCount() - 1)->gameObject().name,
              Data::TransformNames[offer]);
    EXPECT_FALSE(gate.gameObject().activeSelf());
    EXPECT_FALSE(gate.GetComponent<Collider>()->enabled);
    // The next segment ahead is built, one gate ahead of the runner.
    EXPECT_EQ(course->currentSegmentId, 2);
    EXPECT_TRUE(Built(*course->segments[1]));
    EXPECT_FALSE(Built(*course->segments[2]));
}

// The values close in on the border: -0.01 still takes entry 0, while exactly 0 already takes
// entry 1.
INSTANTIATE_TEST_SUITE_P(Halves, GateHalfTest,
                         ::testing::Values(HalfCase{"FarLeft", -4.5f, 0},
                                           HalfCase{"JustLeft", -0.01f, 0},
                                           HalfCase{"Middle", 0, 1}, HalfCase{"Right", 3, 1}),
                         [](const ::testing::TestParamInfo<HalfCase>& info) {
                             return std::string(info.param.name);
                         });

// The gate is built and has offers, so the enemy's collider is the only reason for nothing to
// happen.
TEST_F(GateTest, OnlyTheRunnerPassesAGate) {
    TransformTrigger& gate = FirstGate();
    const int32_t shape = player->transformId;
    gate.OnTriggerEnter(*enemy->GetComponent<Collider>());
    EXPECT_TRUE(gate.gameObject().activeSelf());
    EXPECT_TRUE(gate.GetComponent<Collider>()->enabled);
    EXPECT_EQ(player->transformId, shape);
    EXPECT_EQ(course->currentSegmentId, 1);
    EXPECT_FALSE(Built(*course->segments[1]));
}

TEST_F(GateTest, AGateOfASegmentNeverBuiltOffersNothingAndChangesNothing) {
    TransformTrigger& gate = *course->segments[1]->GetTransformTrigger();
    const int32_t shape = player->transformId;
    // Set to 2 so that a wrongly handled entry would show up, as segment 2 built and the id moved
    // on.
    course->currentSegmentId = 2;
    gate.OnTriggerEnter(*player->bodyCollider);
    EXPECT_EQ(player->transformId, shape);
    EXPECT_EQ(course->currentSegmentId, 2);
    EXPECT_FALSE(Built(*course->segments[2]));
}

TEST_F(GateTest, LastGateChangesTheShapeAndBuildsNothing) {
    const int32_t count = static_cast<int32_t>(course->segments.size());
    // An id equal to the segment count means that no segment is left to build; the gate must
    // neither raise it nor index past the end.
    course->currentSegmentId = count;
    Segment& last = *course->segments.back();
    last.Build();
    TransformTrigger& gate = *last.GetTransformTrigger();
    Place(root(), Vector3(-1, 0, gate.transform().position().z));
    gate.OnTriggerEnter(*player->bodyCollider);
    EXPECT_EQ(player->transformId, gate.transformIds[0]);
    EXPECT_EQ(course->currentSegmentId, count);
    EXPECT_EQ(gate.transformIds.size(), 2u);
    // Stops before the last segment, which this test built itself.
    for (int32_t k = 0; k + 1 < count; ++k) EXPECT_FALSE(Built(*course->segments[k])) << k;
}

// Here the physics raises the trigger. An id of 2 rather than 3, and a single body left, show that
// the gate acted once.
TEST_F(GateTest, RunningThroughAGateChangesTheBodyOnceAndKeepsTheStride) {
    TransformTrigger& gate = FirstGate();
    const float gateZ = gate.transform().position().z;
    const int32_t offer = gate.transformIds[0];
    player->running = true;
    SetStatus(1);
    Place(root(), Vector3(-2, 0, gateZ - 1));
    // Matches the runner's x, so steering does not pull it out of the left half before the gate.
    player->xTarget = -2;
    player->bodyRigidbody->velocity = Vector3(0, 0, 0);

    // Ten frames are a sixth of a second, in which the runner must cover more than 1.5 units, from
    // 1 before the gate to 0.5 past it. They also give the old body time to go, so exactly one
    // child remains.
    Frames(10);
    ASSERT_GT(root().position().z, gateZ + 0.5f);
    EXPECT_EQ(player->transformId, offer);
    ASSERT_EQ(root().childCount(), 1);
    EXPECT_EQ(root().GetChild(0)->gameObject().name, Data::TransformNames[offer]);
    EXPECT_EQ(Status(), 1);
    EXPECT_EQ(course->currentSegmentId, 2);
    EXPECT_TRUE(Built(*course->segments[1]));
}
