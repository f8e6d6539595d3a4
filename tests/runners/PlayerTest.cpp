/*
 * Covers how the player gets its body: drawing a shape at a reset, building and dressing the body,
 * and swapping it in the menu or during a run. The fixture starts level 5, and Become sets the
 * shape id before calling TransformBody, which reads it. A new body is added under the root at
 * once, while the old one stays until the frame ends. Tests therefore inspect the last child
 * straight after a change and call Frame before counting children. The player's animator,
 * rigidbody and collider pointers have to move to the new body each time.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RunnerTest.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {

class PlayerTest : public RunnerTest {
  protected:
    void SetUp() override { StartLevel(5); }

    // The newest body is the last child even while replaced ones await removal. The root must have
    // at least one child.
    GameObject& LastChild() const { return root().GetChild(root().childCount() - 1)->gameObject(); }

    void Become(int32_t transformId) {
        player->transformId = transformId;
        player->TransformBody();
    }
};

int RootsNamed(const Scene& scene, std::string_view name) {
    int n = 0;
    for (const Transform* t : scene.rootTransforms()) n += t->gameObject().name == name;
    return n;
}

}  // namespace

// A second generator with the same seed predicts the draw, which holds only while Reset draws the
// shape before anything else from Random. Range(0, 3) excludes 3 and so yields an index from 0 to
// 2. The fields are spoiled before each round, so that Reset has something to restore.
TEST_F(PlayerTest, ResetDrawsTheShapeFromTheLevelsIds) {
    run->transformIdList = {3, 5, 6};
    std::set<int32_t> drawn;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        player->gameObject().SetActive(false);
        player->xTarget = 3;
        player->slowTime = 1;
        player->running = true;
        root().SetPosition(Vector3(2, 1, 90));

        Random::InitState(seed);
        player->Reset();
        RandomGenerator expected(seed);
        SCOPED_TRACE(seed);
        EXPECT_EQ(player->transformId, run->transformIdList[expected.Range(0, 3)]);
        drawn.insert(player->transformId);
        EXPECT_TRUE(player->gameObject().activeSelf());
        EXPECT_EQ(player->xTarget, 0);
        EXPECT_EQ(player->slowTime, 0);
        EXPECT_FALSE(player->running);
        EXPECT_EQ(root().position(), Vector3(0, 0, 0));
        EXPECT_TRUE(Math::Approximately(root().forward(), Vector3(0, 0, -1)));
        EXPECT_EQ(LastChild().name, Data::TransformNames[player->transformId]);
    }
    // Thirty seeds are enough here for each of the three ids to come up, so no entry of the list
    // is left out.
    EXPECT_EQ(drawn, (std::set<int32_t>{3, 5, 6}));
    // All the resets ran within one frame, so their replaced bodies are cleared together here.
    Frame();
    EXPECT_EQ(root().childCount(), 1);
}

// The model of `path` drawn in two materials, the content's own for characters and one for the
// eyes: a body copies the first to tint it and shares the rest.
void ModelInTwoMaterials(const std::string& path) {
    Resources::RegisterAsset<Material>("Materials/Eyes",
                                       [] { return std::make_shared<Material>("Eyes"); });
    Resources::RegisterTemplate(path, [](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Model");
        GameObject& mesh = scene.CreateObject("Mesh");
        mesh.transform().SetParent(&root.transform(), false);
        mesh.AddComponent<SkinnedMeshRenderer>().sharedMaterials = {
            &Resources::Load<Material>("Materials/Character"),
            &Resources::Load<Material>("Materials/Eyes")};
        return root;
    });
}

class BodyShapeTest : public PlayerTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BodyShapeTest, BodyIsTheShapesTemplateDressedAsTheCharacter) {
    const int32_t shape = GetParam();
    const std::string name(Data::TransformNames[shape]);
    const std::string character = *game->profile->record().currentCharacter;
    const std::string model = "Models/" + character + name;
    ModelInTwoMaterials(model);
    // With the root away from the origin, a zero local position proves that the body was placed
    // relative to the root and not in the world.
    root().SetPosition(Vector3(1, 0, 50));
    Become(shape);

    GameObject& body = LastChild();
    EXPECT_EQ(body.templatePath(), "Bodies/" + name);
    EXPECT_EQ(body.name, name);
    EXPECT_EQ(body.transform().localPosition, Vector3(0, 0, 0));
    EXPECT_EQ(body.transform().localRotation, Quaternion(1, 0, 0, 0));

    SkinnedMeshRenderer& mesh = *body.GetComponentInChildren<SkinnedMeshRenderer>();
    EXPECT_EQ(mesh.sharedMesh, &Resources::Load<Mesh>(model));
    ASSERT_EQ(mesh.sharedMaterials.size(), 2u);
    const Color color = Data::Color[run->colorIdList[shape]];
    // Slot 0 is this body's own copy of the model's material, in the shape's colour.
    const Material& modelMaterial = Resources::Load<Material>("Materials/Character");
    EXPECT_NE(mesh.sharedMaterials[0], &modelMaterial);
    EXPECT_EQ(mesh.sharedMaterials[0]->name, modelMaterial.name);
    EXPECT_EQ(mesh.sharedMaterials[0]->color, color);
    EXPECT_EQ(mesh.sharedMaterials[1], &Resources::Load<Material>("Materials/Eyes"));

    EXPECT_EQ(player->animator, body.GetComponent<Animator>());
    EXPECT_EQ(player->bodyRigidbody, body.GetComponent<Rigidbody>());
    // The winged shape, id 6, carries its collider on a bone below the body, so looking on the
    // body itself would not find it.
    GameObject& colliderObject =
        shape == 6 ? body.transform().Find("Armature/Body.M")->gameObject() : body;
    EXPECT_EQ(player->bodyCollider, colliderObject.GetComponent<Collider>());
    EXPECT_EQ(Get<Image>("PlayerInterface/CompleteBar/PlayerImage/Image").color, color);

    // Reading the model's materials leaves nothing of the model behind.
    Frame();
    EXPECT_EQ(RootsNamed(*scene, "Model"), 0);
    EXPECT_EQ(root().childCount(), 1);
}

// The end of Range is excluded, so this runs shapes 0 to 6.
INSTANTIATE_TEST_SUITE_P(Shapes, BodyShapeTest, ::testing::Range(0, 7));

TEST_F(PlayerTest, FirstBodyCausesNoFreeze) {
    // The start-up built the first body on an empty root.
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(root().childCount(), 1);
}

TEST_F(PlayerTest, ChangeInTheMenuIsSilentAndStartsFromTheIdlePose) {
    GameObject& old = LastChild();
    // Picks a shape other than the current one, so that the body really changes.
    Become(player->transformId == 0 ? 1 : 0);
    EXPECT_FALSE(player->transformAudio->isPlaying());
    EXPECT_EQ(player->animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(player->animator->GetInteger("Status"), 0);
    // The old body goes with this frame; game time stands still until the next.
    EXPECT_EQ(Time::timeScale, 0);
    // The Ref turns false once its object is destroyed, so it can be tested after the frame, when
    // the plain reference would dangle.
    Ref<GameObject> previous = old;
    Frame();
    EXPECT_FALSE(previous);
    EXPECT_EQ(root().childCount(), 1);
    Frame();
    EXPECT_EQ(Time::timeScale, 1);
}

// The start-up body and the first two replacements must all go in a single frame, leaving only the
// last shape asked for.
TEST_F(PlayerTest, TwoChangesInOneFrameLeaveOneBody) {
    Become(2);
    Become(4);
    Become(6);
    Frame();
    ASSERT_EQ(root().childCount(), 1);
    EXPECT_EQ(LastChild().name, "Winged");
}

struct StrideCase {
    int oldStatus;
    int32_t newShape;
    int newStatus;
    const char* state;
};

class StrideTest : public PlayerTest, public ::testing::WithParamInterface<StrideCase> {};

TEST_P(StrideTest, ChangeInARunCarriesTheStrideOver) {
    const StrideCase& c = GetParam();
    // Makes sure the later change is to a different shape. It happens before running is set and is
    // therefore silent, so the sound checked at the end comes from the second change.
    Become(c.newShape == 0 ? 1 : 0);
    player->running = true;
    player->animator->SetInteger("Status", c.oldStatus);
    player->animator->Play("Run", 0, 0.3f);
    Become(c.newShape);
    EXPECT_EQ(player->animator->GetInteger("Status"), c.newStatus);
    EXPECT_EQ(player->animator->GetCurrentStateName(), c.state);
    EXPECT_FLOAT_EQ(player->animator->GetCurrentStateNormalizedTime(), 0.3f);
    EXPECT_TRUE(player->transformAudio->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Status, StrideTest,
                         ::testing::Values(StrideCase{1, 2, 1, "Run"}, StrideCase{4, 3, 1, "Run"},
                                           StrideCase{1, 6, 1, "Fly"}, StrideCase{4, 6, 1, "Fly"},
                                           StrideCase{2, 0, 2, "Attack"},
                                           StrideCase{3, 5, 3, "Attack"},
                                           StrideCase{0, 4, 0, "Attack"}));
