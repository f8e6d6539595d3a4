// The runners' figures: character models, bodies, afterimage copies and animator controllers
// must agree on one skeleton per shape, since the game swaps meshes between them and plays
// clips by bone path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Layers.h"
#include "data/Data.h"
#include "motion/AfterimageEffect.h"
#include "motion/LocalMove.h"
#include "objects/JumpTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {
std::string Shape(size_t t) {
    return std::string(Data::TransformNames[t]);
}

std::vector<std::string> BoneNames(const SkinnedMeshRenderer& skin) {
    std::vector<std::string> names;
    for (const Transform* bone : skin.bones) names.push_back(bone->gameObject().name);
    return names;
}

// The same number of children at every level, the condition for copying a pose by index.
void ExpectSameTree(const Transform& a, const Transform& b, const std::string& where) {
    ASSERT_EQ(a.childCount(), b.childCount()) << where;
    for (int i = 0; i < a.childCount(); ++i) {
        ExpectSameTree(*a.GetChild(i), *b.GetChild(i),
                       where + "/" + a.GetChild(i)->gameObject().name);
    }
}

class Figures : public ::testing::Test {
  protected:
    void SetUp() override { Content::RegisterAll(); }
    Scene scene;
};

TEST_F(Figures, EveryModelIsBoundToItsSkeletonAtRest) {
    for (std::string_view character : Data::CharacterNames) {
        for (size_t t = 0; t < Data::TransformNames.size(); ++t) {
            const std::string path = "Models/" + std::string(character) + Shape(t);
            GameObject& model = Instantiate(path);
            auto* skin = model.GetComponentInChildren<SkinnedMeshRenderer>();
            ASSERT_NE(skin, nullptr) << path;
            EXPECT_EQ(skin->sharedMesh, &Resources::Load<Mesh>(path));
            ASSERT_EQ(skin->bones.size(), skin->sharedMesh->bindPoses.size()) << path;
            // At rest each bone undoes its bind pose: the mesh stands as it was built.
            for (const Matrix4x4& m : skin->SkinMatrices()) {
                for (int c = 0; c < 4; ++c) {
                    for (int r = 0; r < 4; ++r) {
                        EXPECT_NEAR(m[c][r], c == r ? 1 : 0, 1e-5) << path;
                    }
                }
            }
            ASSERT_FALSE(skin->sharedMaterials.empty());
            EXPECT_NE(skin->sharedMaterials[0], nullptr);
        }
    }
}

TEST_F(Figures, BodiesTakeEveryCharactersMeshOnTheSameBones) {
    for (size_t t = 0; t < Data::TransformNames.size(); ++t) {
        GameObject& body = Instantiate("Bodies/" + Shape(t));
        auto* bodySkin = body.GetComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_NE(bodySkin, nullptr);
        for (std::string_view character : Data::CharacterNames) {
            GameObject& model = Instantiate("Models/" + std::string(character) + Shape(t));
            EXPECT_EQ(BoneNames(*model.GetComponentInChildren<SkinnedMeshRenderer>()),
                      BoneNames(*bodySkin))
                << character << Shape(t);
        }
    }
}

TEST_F(Figures, BodiesCarryWhatTheRunnerCodeTakes) {
    for (size_t t = 0; t < Data::TransformNames.size(); ++t) {
        const bool winged = Shape(t) == "Winged";
        GameObject& body = Instantiate("Bodies/" + Shape(t));
        EXPECT_EQ(body.name, Shape(t));
        EXPECT_NE(body.GetComponent<Animator>(), nullptr);
        auto* rigidbody = body.GetComponent<Rigidbody>();
        ASSERT_NE(rigidbody, nullptr);
        EXPECT_FALSE(rigidbody->isKinematic);
        EXPECT_GE(rigidbody->mass, 100);
        EXPECT_NE(body.GetComponent<AfterimageEffect>(), nullptr);
        GameObject& holder = winged ? body.transform().Find("Armature/Body.M")->gameObject() : body;
        auto* collider = holder.GetComponent<Collider>();
        ASSERT_NE(collider, nullptr) << Shape(t);
        EXPECT_FALSE(collider->isTrigger);
        EXPECT_EQ(holder.layer, Layers::Player);
        if (winged) {
            EXPECT_EQ(body.GetComponent<Collider>(), nullptr);
            // The fly sequence starts the nearest two motions above the collider's object.
            int motions = 0;
            for (Transform* up = holder.transform().parent(); up; up = up->parent()) {
                if (up->gameObject().GetComponent<LocalMove>()) ++motions;
            }
            EXPECT_GE(motions, 2);
        } else {
            EXPECT_NE(body.GetComponent<LocalMove>(), nullptr) << Shape(t);
        }
    }
}

TEST_F(Figures, TallJumpsWithItsFirstCapsuleAndASensorForObstaclePieces) {
    GameObject& body = Instantiate("Bodies/Tall");
    EXPECT_EQ(body.GetComponentInChildren<CapsuleCollider>(), body.GetComponent<CapsuleCollider>());
    auto* jump = body.GetComponentInChildren<JumpTrigger>();
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->gameObject().layer, Layers::Sensor);
    auto* sensor = jump->gameObject().GetComponent<Collider>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->isTrigger);
    // It reaches ahead of the body at road level.
    const Bounds capsule = body.GetComponent<Collider>()->bounds();
    EXPECT_GT(sensor->bounds().max.z, capsule.max.z);
    EXPECT_LT(sensor->bounds().max.y, 1);
    // The feet stay on the road while the jump lifts the capsule: solid, touching the road only,
    // at the capsule's bottom and within it.
    Transform* feet = body.transform().Find("Feet");
    ASSERT_NE(feet, nullptr);
    EXPECT_EQ(feet->gameObject().layer, Layers::Feet);
    const Collider* sole = feet->gameObject().GetComponent<Collider>();
    ASSERT_NE(sole, nullptr);
    EXPECT_FALSE(sole->isTrigger);
    EXPECT_FLOAT_EQ(sole->bounds().min.y, capsule.min.y);
    EXPECT_LT(sole->bounds().max.y, 1);
    EXPECT_GT(sole->bounds().min.x, capsule.min.x);
    EXPECT_LT(sole->bounds().max.x, capsule.max.x);
}

TEST_F(Figures, LongHandHasTheHandEndsTheSwingsHold) {
    GameObject& body = Instantiate("Bodies/LongHand");
    for (const char* hand : {"Armature/Body.M/UpperArm.L/LowerArm.L/LowerArm.L_end",
                             "Armature/Body.M/UpperArm.R/LowerArm.R/LowerArm.R_end"}) {
        Transform* end = body.transform().Find(hand);
        ASSERT_NE(end, nullptr) << hand;
        // Hanging arms stay above the road.
        EXPECT_GT(end->position().y, 0) << hand;
    }
    // On a bar (the special move) each hand reaches out far enough to the side that the runner,
    // its hand over the bar, passes through the bar's diamond one and a half lanes off it: a
    // diamond and the body meet within 0.7 of each other.
    Animator& animator = *body.GetComponent<Animator>();
    animator.SetInteger("Status", 4);
    animator.Evaluate(0.1f);
    for (const char* hand : {"Armature/Body.M/UpperArm.L/LowerArm.L/LowerArm.L_end",
                             "Armature/Body.M/UpperArm.R/LowerArm.R/LowerArm.R_end"}) {
        const Vector3 end = body.transform().Find(hand)->position();
        EXPECT_GT(std::fabs(end.x), 1.5f - 0.7f) << hand;
        EXPECT_GT(end.y, 1.5f) << hand << " is raised to the bar";
    }
}

TEST_F(Figures, AfterimageCopiesMatchTheBodiesBoneForBone) {
    for (size_t t = 0; t < Data::TransformNames.size(); ++t) {
        GameObject& body = Instantiate("Bodies/" + Shape(t));
        GameObject& copy = Instantiate("Effects/" + body.name + "Afterimage");
        ExpectSameTree(*copy.transform().Find("Armature"), *body.transform().Find("Armature"),
                       Shape(t));
        EXPECT_TRUE(
            copy.GetComponentInChildren<SkinnedMeshRenderer>()->sharedMaterials[0]->transparent);
    }
    GameObject& enemy = Instantiate("Models/Enemy");
    GameObject& copy = Instantiate("Effects/EnemyAfterimage");
    ExpectSameTree(*copy.transform().Find("Armature"), *enemy.transform().Find("Armature"),
                   "Enemy");
}

// Every clip's bone paths must name bones of the figure: the animator skips the others silently.
void ExpectClipsFit(const AnimatorController& controller, const GameObject& figure) {
    for (const AnimatorController::State& state : controller.states) {
        ASSERT_NE(state.clip, nullptr) << controller.name << " " << state.name;
        for (const AnimationClip::Track& track : state.clip->tracks()) {
            EXPECT_NE(figure.transform().Find(track.path), nullptr)
                << controller.name << " " << state.name << " " << track.path;
            EXPECT_NE(track.path, "Armature") << "the armature is left to the flight motions";
        }
    }
}

TEST_F(Figures, PlayerControllersAnswerEveryStatusAndNamedState) {
    for (size_t t = 0; t < Data::TransformNames.size(); ++t) {
        const auto& controller = Resources::Load<AnimatorController>("Animators/Player" + Shape(t));
        for (int status = 0; status <= 4; ++status) {
            EXPECT_GE(controller.StateFor("Status", status), 0) << Shape(t) << " " << status;
        }
        const char* moving = Shape(t) == "Winged" ? "Fly" : "Run";
        EXPECT_EQ(controller.StateFor("Status", 1), controller.FindState(moving)) << Shape(t);
        EXPECT_GE(controller.FindState("Attack"), 0);
        EXPECT_GE(controller.FindState("Win"), 0);
        // Before a run the body stands in its starting state, the idle pose.
        EXPECT_EQ(controller.StateFor("Status", 0), 0);
        ExpectClipsFit(controller, Instantiate("Bodies/" + Shape(t)));
    }
}

TEST_F(Figures, EnemyControllerRunsAttacksAndIsStruck) {
    const auto& controller = Resources::Load<AnimatorController>("Animators/Enemy");
    EXPECT_EQ(controller.StateFor("Status", 0), controller.FindState("Run"));
    EXPECT_GE(controller.StateFor("Status", 1), 0);
    EXPECT_GE(controller.StateFor("Status", 2), 0);
    ExpectClipsFit(controller, Instantiate("Models/Enemy"));
}
}  // namespace
