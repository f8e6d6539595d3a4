/*
 * Checks the pickups: a diamond adds its value to the score and shows a floating label, a speed-up
 * adds afterimage time, and both disappear and freeze game time for a frame. A test either calls
 * OnTriggerEnter with a visitor of a chosen layer or puts the pickup on the runner with AtRunner
 * and lets the next frame's physics find it. Score, Time::timeScale and the interface's children
 * are shared, so the tests read the effects there. A Ref that turns false shows that the pickup
 * was destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CourseObjectTest.h"
#include "game/GameplayManager.h"
#include "motion/AfterimageEffect.h"
#include "motion/LocalMove.h"
#include "objects/Diamond.h"
#include "objects/SpeedUp.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RichText.h"
#include "runners/Player.h"

namespace {

class PickupTest : public CourseObjectTest {
  protected:
    // A pickup with its trigger volume where the runner's body stands.
    GameObject& AtRunner(const char* path, float x = 0) {
        // The offset x counts in tenths of a unit: -2 to 2 becomes -0.2 to 0.2, so several pickups
        // stand apart yet all touch the runner in the same frame.
        GameObject& pickup =
            InLevel(path, player->transform().position() + Vector3(x * 0.1f, 1, 0));
        BoxCollider& volume = pickup.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        return pickup;
    }

    std::vector<GameObject*> Labels() const {
        std::vector<GameObject*> labels;
        for (Transform* child : manager->bindings.playerInterface->transform().children()) {
            // The interface may have other children, so labels are recognised by the template they
            // were made from.
            if (child->gameObject().templatePath() == "UIs/RewardText") {
                labels.push_back(&child->gameObject());
            }
        }
        return labels;
    }

    const Camera& MainCamera() const {
        return *manager->bindings.cameraContainer->GetComponentInChildren<Camera>(true);
    }

    // The runner's afterimages, switched off so that they leave no copies.
    AfterimageEffect& Afterimages() {
        AfterimageEffect& effect = player->gameObject().AddComponent<AfterimageEffect>();
        effect.enabled = false;
        return effect;
    }
};

class DiamondValueTest : public PickupTest, public ::testing::WithParamInterface<int32_t> {};

}  // namespace

TEST_P(DiamondValueTest, PlayerTakesTheValueWithAFloatingLabel) {
    const int32_t value = GetParam();
    // A score that is not zero at the start tells adding from overwriting: a value of 5 has to
    // give 12.
    game->state.score = 7;
    GameObject& object = InLevel("Objects/CommonDiamond", Vector3(1.5f, 0, 12));
    Diamond& diamond = *object.GetComponent<Diamond>();
    diamond.value = value;
    // The label belongs one unit above the diamond, so y is 1 here although the diamond stands at
    // 0. The point is taken to screen space because the label lives in the interface.
    const Vector3 screen = MainCamera().WorldToScreenPoint(Vector3(1.5f, 1, 12));

    diamond.OnTriggerEnter(Visitor(3));

    EXPECT_EQ(game->state.score, 7 + value);
    const std::vector<GameObject*> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    Transform& label = labels[0]->transform();
    EXPECT_TRUE(Math::Approximately(label.position(), screen));
    EXPECT_EQ(label.localScale, Vector3(1, 1, 1));
    EXPECT_EQ(labels[0]->GetComponent<RichText>()->text, "+" + std::to_string(value));
    // The label drifts 64 upward from its own local position, so the target is compared with that
    // and not with the screen point.
    EXPECT_TRUE(Math::Approximately(labels[0]->GetComponent<LocalMove>()->targets[0],
                                    label.localPosition + Vector3(0, 64, 0)));
    // Value 1 is the only one without the special sound; the row with 0 has to play it too.
    EXPECT_EQ(manager->bindings.specialDiamondAudio->isPlaying(), value != 1);
    EXPECT_EQ(Time::timeScale, 0);
    // The object still exists right after the contact, so a reference can be taken now; it turns
    // false once the frame has carried out the destruction.
    Ref<GameObject> taken(object);
    Frames(1);
    EXPECT_FALSE(taken);
}

INSTANTIATE_TEST_SUITE_P(Values, DiamondValueTest, ::testing::Values(1, 5, 0, 12));

TEST_F(PickupTest, OnlyThePlayerCollectsPickups) {
    // Layer 3, the visitor that collects in the value test, is left out; none of these may change
    // score, labels, sounds, boost or time scale.
    for (int layer : {0, 6, 7, 10}) {
        SCOPED_TRACE(layer);
        // Away from the runner, so that only the visitor touches them.
        Ref<GameObject> diamond = InLevel("Objects/SpecialDiamond", Vector3(0, 0, 30));
        Ref<GameObject> speedUp = InLevel("Objects/SpeedUp", Vector3(0, 0, 40));
        AfterimageEffect& afterimages = Afterimages();
        diamond->GetComponent<Diamond>()->OnTriggerEnter(Visitor(layer));
        speedUp->GetComponent<SpeedUp>()->OnTriggerEnter(Visitor(layer));
        EXPECT_EQ(game->state.score, 0);
        EXPECT_TRUE(Labels().empty());
        EXPECT_FALSE(manager->bindings.specialDiamondAudio->isPlaying());
        EXPECT_FALSE(player->speedUpAudio->isPlaying());
        EXPECT_EQ(afterimages.time, 0);
        EXPECT_EQ(Time::timeScale, 1);
        Frames(1);
        EXPECT_TRUE(diamond);
        EXPECT_TRUE(speedUp);
    }
}

TEST_F(PickupTest, DiamondFreezesGameTimeForOneFrame) {
    Ref<GameObject> diamond = AtRunner("Objects/CommonDiamond");
    Frames(1);
    EXPECT_EQ(game->state.score, 1);
    EXPECT_FALSE(diamond);
    EXPECT_EQ(Time::timeScale, 0);
    // The contact in the first frame sets the scale to 0, this second frame runs with no elapsed
    // time, and the third moves again.
    Frames(1);
    EXPECT_EQ(Time::deltaTime, 0);
    Frames(1);
    EXPECT_GT(Time::deltaTime, 0);
}

TEST_F(PickupTest, TwoPickupsInOneFrameBothTakeEffect) {
    AfterimageEffect& afterimages = Afterimages();
    Ref<GameObject> common = AtRunner("Objects/CommonDiamond", -1);
    Ref<GameObject> special = AtRunner("Objects/SpecialDiamond", 1);
    Ref<GameObject> first = AtRunner("Objects/SpeedUp", -2);
    Ref<GameObject> second = AtRunner("Objects/SpeedUp", 2);
    Frames(1);
    // The common diamond counts 1 and the special one 5; a pickup lost to the other's freeze would
    // show in this sum.
    EXPECT_EQ(game->state.score, 1 + 5);
    EXPECT_EQ(Labels().size(), 2u);
    EXPECT_FALSE(common);
    EXPECT_FALSE(special);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // The runner stands in the menu, so no speed-up time runs off: two give 0.8 s.
    EXPECT_FLOAT_EQ(afterimages.time, 0.8f);
    EXPECT_TRUE(player->speedUpAudio->isPlaying());
    EXPECT_TRUE(manager->bindings.specialDiamondAudio->isPlaying());
    // Four pickups in one frame still freeze only the next one: the freezes do not add up.
    Frames(1);
    EXPECT_EQ(Time::deltaTime, 0);
    Frames(1);
    EXPECT_GT(Time::deltaTime, 0);
}

TEST_F(PickupTest, SpeedUpGivesTheRunnerItsBoostAndFreezes) {
    AfterimageEffect& afterimages = Afterimages();
    Ref<GameObject> pickup = AtRunner("Objects/SpeedUp");
    Frames(1);
    // One speed-up is worth 0.4 s of afterimages, and the effect is switched off, so none of it
    // has been used up.
    EXPECT_FLOAT_EQ(afterimages.time, 0.4f);
    EXPECT_TRUE(player->speedUpAudio->isPlaying());
    EXPECT_FALSE(pickup);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(game->state.score, 0);
}
