#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RunnerTest.h"
#include "data/Algorithm.h"
#include "data/Data.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "runners/Player.h"
#include "runners/TransformTrigger.h"

namespace {

class GateTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        PlayerData record;
        record.currentLevel = 5;
        record.currentCharacter = std::string(Data::CharacterNames[3]);
        record.ownedCharacters = {"Slime1", *record.currentCharacter};
        StartScene(record);
    }

    // A fresh gate, as a segment copy carries it.
    TransformTrigger& NewGate() {
        GameObject& segment = Instantiate("Objects/Segment");
        return *segment.GetComponentInChildren<TransformTrigger>();
    }

    Color ShapeColor(int32_t id) const { return Data::Color[manager->colorIdList[id]]; }
};

struct OfferCase {
    std::vector<int32_t> inPlay;
    int32_t runner;
};

class GateOfferTest : public GateTest, public ::testing::WithParamInterface<OfferCase> {};

}  // namespace

TEST_P(GateOfferTest, OffersAreAShuffleOfTheOtherShapes) {
    const OfferCase& c = GetParam();
    manager->transformIdList = c.inPlay;
    Player::Instance->transformId = c.runner;
    std::vector<int32_t> others = c.inPlay;
    others.erase(std::find(others.begin(), others.end(), c.runner));

    std::set<std::pair<int32_t, int32_t>> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::vector<int32_t> expected = others;
        Random::InitState(seed);
        Algorithm::Mix(expected);

        TransformTrigger& gate = NewGate();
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

INSTANTIATE_TEST_SUITE_P(InPlay, GateOfferTest,
                         ::testing::Values(OfferCase{{0, 1, 2}, 1}, OfferCase{{0, 1, 2}, 0},
                                           OfferCase{{4, 2, 6}, 6},
                                           OfferCase{{0, 1, 2, 3, 4, 5, 6}, 3},
                                           OfferCase{{5, 0, 3, 6}, 5}));

TEST_F(GateTest, HalvesAndFiguresShowTheOffers) {
    manager->transformIdList = {0, 1, 2, 3, 4, 5, 6};
    Player::Instance->transformId = 2;
    TransformTrigger& gate = NewGate();
    const int before = gate.transform().childCount();
    gate.Build();

    const char* halves[] = {"LeftTransformBackground", "RightTransformBackground"};
    const std::string character = *SaveSystem::PlayerData->currentCharacter;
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
        EXPECT_EQ(figure.transform().localPosition, Vector3(2.5f - 5.0f * i, 0, 0.01f));
        EXPECT_EQ(figure.transform().localRotation, Quaternion(1, 0, 0, 0));
        SkinnedMeshRenderer& mesh = *figure.GetComponentInChildren<SkinnedMeshRenderer>();
        EXPECT_EQ(mesh.material().color, ShapeColor(offer));
        EXPECT_FALSE(mesh.castShadows);
        EXPECT_FALSE(mesh.receiveShadows);
        Animator& animator = *figure.GetComponent<Animator>();
        EXPECT_EQ(animator.controller,
                  &Resources::Load<AnimatorController>("Animators/Player" + name));
        EXPECT_EQ(animator.GetCurrentStateName(), "Win");
        EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.5f);
    }
    for (int frame = 0; frame < 30; ++frame) Frame();
    for (int i = 0; i < 2; ++i) {
        Animator& animator =
            *gate.transform().GetChild(before + i)->gameObject().GetComponent<Animator>();
        EXPECT_EQ(animator.GetCurrentStateName(), "Win");
        EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.5f);
    }
}

TEST_F(GateTest, NoGateOffersTheRunnersShape) {
    manager->transformIdList = {0, 1, 2, 3, 4, 5, 6};
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        const int32_t runner = Random::Range(0, 7);
        Player::Instance->transformId = runner;
        TransformTrigger& gate = NewGate();
        gate.Build();
        EXPECT_NE(gate.transformIds[0], runner);
        EXPECT_NE(gate.transformIds[1], runner);
    }
}
