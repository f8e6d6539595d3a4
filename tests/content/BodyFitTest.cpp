// Each body shape against the passages the course's layouts leave, built of the real wall and
// diamond templates: a body fits a passage when its collider keeps clear of every block by more
// than the physics' contact distance. The colliders are narrower than the bodies look, yet every
// shape still takes the pickups it passes close by, and what is drawn agrees with what counts:
// at the edge of a clean pass the drawn body stays out of the drawn blocks, and a graze is drawn
// touching, as deep as the collider touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "content/Layers.h"
#include "data/Data.h"
#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {
enum Shape { Normal, Short, Tall, Thin, Fat, LongHand, Winged };

// A block: lane x and level.
struct Cell {
    float x;
    int level;
};

// Stacks of levels lo to hi on the given lanes.
void Stack(std::vector<Cell>& cells, std::initializer_list<float> lanes, int lo, int hi) {
    for (float x : lanes) {
        for (int level = lo; level <= hi; ++level) cells.push_back({x, level});
    }
}

struct Passage {
    const char* name;
    float x;  // where the runner goes through
    std::vector<Cell> blocks;
    std::vector<Shape> fits;
};

std::vector<Passage> Passages() {
    std::vector<Passage> p;
    {  // Normal and Fat runs: a block at level 2 over an open lane, solid stacks either side.
        Passage opening{"opening under level 2", 0.5f, {}, {Normal, Short, LongHand}};
        Stack(opening.blocks, {-0.5f, 1.5f}, 0, 2);
        Stack(opening.blocks, {0.5f}, 2, 2);
        p.push_back(opening);
    }
    {  // Short runs: raised walls from level 1 up.
        Passage raised{"under raised walls", 0.5f, {}, {Short}};
        Stack(raised.blocks, {-0.5f, 0.5f, 1.5f}, 1, 2);
        p.push_back(raised);
    }
    {  // Thin rows: posts three levels high with one lane open between them.
        Passage slit{"slit between posts", 0.5f, {}, {Normal, Short, Tall, Thin, LongHand, Winged}};
        Stack(slit.blocks, {-0.5f, 1.5f}, 0, 2);
        p.push_back(slit);
    }
    {  // A gap of one lane in a full-height wall.
        Passage gap{"one-lane gap", 0.5f, {}, {Normal, Short, Tall, Thin, LongHand, Winged}};
        Stack(gap.blocks, {-1.5f, -0.5f, 1.5f, 2.5f}, 0, 2);
        p.push_back(gap);
    }
    {  // Fat rows: gaps of two lanes.
        Passage gap{"two-lane gap", 0, {}, {Normal, Short, Tall, Thin, Fat, LongHand, Winged}};
        Stack(gap.blocks, {-2.5f, -1.5f, 1.5f, 2.5f}, 0, 2);
        p.push_back(gap);
    }
    {  // Winged rows: walls two levels high across the road.
        Passage low{"over two-level walls", 0.5f, {}, {Winged}};
        Stack(low.blocks, {-1.5f, -0.5f, 0.5f, 1.5f, 2.5f}, 0, 1);
        p.push_back(low);
    }
    {  // Blocks side by side leave no room for any body between them.
        Passage joint{"joint of two blocks", 0, {}, {}};
        Stack(joint.blocks, {-0.5f, 0.5f}, 0, 2);
        p.push_back(joint);
    }
    {  // Tall rows: single blocks on the road, which only a jump clears.
        Passage block{"single road-level block", 0.5f, {}, {Winged}};
        Stack(block.blocks, {0.5f}, 0, 0);
        p.push_back(block);
    }
    return p;
}

bool Touches(const Collider& body, const std::vector<GameObject*>& blocks) {
    Bounds reach = body.bounds();
    reach.Expand(PhysicsWorld::contactOffset);
    for (const GameObject* block : blocks) {
        if (reach.Intersects(block->GetComponent<Collider>()->bounds())) return true;
    }
    return false;
}

class BodyFit : public ::testing::Test {
  protected:
    void SetUp() override { Content::RegisterAll(); }

    std::vector<GameObject*> Build(const Passage& passage, float z) {
        std::vector<GameObject*> blocks;
        for (const Cell& c : passage.blocks) {
            GameObject& wall = Instantiate("Obstacles/Wall");
            wall.transform().SetPosition(Vector3(c.x, static_cast<float>(c.level), z));
            blocks.push_back(&wall);
        }
        return blocks;
    }

    GameObject& BodyAt(Shape shape, float x, float z) {
        GameObject& body = Instantiate("Bodies/" + std::string(Data::TransformNames[shape]));
        body.transform().SetPosition(Vector3(x, 0, z));
        return body;
    }

    static Collider& ColliderOf(GameObject& body, Shape shape) {
        GameObject& holder =
            shape == Winged ? body.transform().Find("Armature/Body.M")->gameObject() : body;
        return *holder.GetComponent<Collider>();
    }

    Scene scene;
};

TEST_F(BodyFit, EachShapeGoesThroughItsOwnPassagesOnly) {
    float z = 0;
    for (const Passage& passage : Passages()) {
        z += 20;
        std::vector<GameObject*> blocks = Build(passage, z);
        for (int s = Normal; s <= Winged; ++s) {
            const auto shape = static_cast<Shape>(s);
            GameObject& body = BodyAt(shape, passage.x, z);
            const bool fits =
                std::find(passage.fits.begin(), passage.fits.end(), shape) != passage.fits.end();
            EXPECT_EQ(!Touches(ColliderOf(body, shape), blocks), fits)
                << Data::TransformNames[s] << " through the " << passage.name;
        }
    }
}

TEST_F(BodyFit, TallClearsARoadLevelBlockWithItsColliderLifted) {
    std::vector<Cell> cells;
    Stack(cells, {0.5f}, 0, 0);
    std::vector<GameObject*> blocks = Build({"block", 0.5f, cells, {}}, 10);
    GameObject& body = BodyAt(Tall, 0.5f, 10);
    auto* capsule = body.GetComponentInChildren<CapsuleCollider>();
    ASSERT_EQ(capsule, body.GetComponent<CapsuleCollider>());
    EXPECT_EQ(capsule->center, Vector3(0, 1.5f, 0));
    EXPECT_EQ(capsule->height, 3);
    EXPECT_TRUE(Touches(*capsule, blocks));
    // The jump's lifted capsule.
    capsule->center = Vector3(0, 2.05f, 0);
    capsule->height = 1.9f;
    EXPECT_FALSE(Touches(*capsule, blocks));
}

TEST_F(BodyFit, GroundedBodiesStandOnTheRoadAndTheWingedOneAboveTwoLevels) {
    for (int s = Normal; s <= Winged; ++s) {
        const auto shape = static_cast<Shape>(s);
        GameObject& body = BodyAt(shape, 0, 0);
        const float bottom = ColliderOf(body, shape).bounds().min.y;
        if (shape == Winged) {
            EXPECT_GT(bottom, 2 + PhysicsWorld::contactOffset);
        } else {
            EXPECT_FLOAT_EQ(bottom, 0) << Data::TransformNames[s];
        }
    }
}

TEST_F(BodyFit, CapsulesAreNarrowerThanTheBodiesLook) {
    for (int s = Normal; s <= Winged; ++s) {
        const auto shape = static_cast<Shape>(s);
        GameObject& body = BodyAt(shape, 0, 0);
        const float radius = ColliderOf(body, shape).bounds().max.x;
        for (std::string_view character : Data::CharacterNames) {
            const std::string path =
                "Models/" + std::string(character) + std::string(Data::TransformNames[s]);
            float look = 0;
            for (const Vector3& v : Resources::Load<Mesh>(path).vertices) {
                look = std::max(look, std::abs(v.x));
            }
            EXPECT_LT(radius, look) << path;
        }
    }
}

// A pickup's middle passed this close is taken by every body, the Fat one from further off: as
// close as the bodies look.
struct Reach {
    Shape shape;
    float reach;
};

class PickupReach : public BodyFit, public ::testing::WithParamInterface<Reach> {};

TEST_P(PickupReach, APickupPassedCloseByIsTakenAndOneInTheNextLaneIsNot) {
    const Reach c = GetParam();
    // The Winged body takes its diamonds on top of two-level walls.
    const float level = c.shape == Winged ? 2 : 0;
    for (const char* path :
         {"Objects/CommonDiamond", "Objects/SpecialDiamond", "Objects/SpeedUp"}) {
        const Collider& body = ColliderOf(BodyAt(c.shape, 0.5f, 50), c.shape);
        GameObject& near = Instantiate(path);
        near.transform().SetPosition(Vector3(0.5f + c.reach - 0.01f, level, 50));
        EXPECT_TRUE(body.bounds().Intersects(near.GetComponent<Collider>()->bounds()))
            << path << " " << c.reach - 0.01f << " beside";
        if (c.shape == Fat) continue;
        GameObject& next = Instantiate(path);
        next.transform().SetPosition(Vector3(1.5f, level, 50));
        EXPECT_FALSE(body.bounds().Intersects(next.GetComponent<Collider>()->bounds()))
            << path << " in the next lane";
    }
}

// How deep the body's skinned vertices reach into the blocks' drawn boxes: 0 when clear.
float DrawnDepth(const GameObject& body, const std::vector<GameObject*>& blocks) {
    const auto* skin = body.GetComponentInChildren<SkinnedMeshRenderer>();
    const std::vector<Matrix4x4> skinning = skin->SkinMatrices();
    const Mesh& mesh = *skin->sharedMesh;
    std::vector<Bounds> drawn;
    for (const GameObject* block : blocks) {
        const Matrix4x4 place = block->transform().localToWorldMatrix();
        Bounds box{Vector3(place * Vector4(0, 0, 0, 1)), Vector3(place * Vector4(0, 0, 0, 1))};
        for (const Vector3& v : block->GetComponent<MeshRenderer>()->sharedMesh->vertices) {
            const Vector3 p(place * Vector4(v, 1));
            box.Encapsulate(Bounds{p, p});
        }
        drawn.push_back(box);
    }
    float deepest = 0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 p(skinning[mesh.boneWeights[i].boneIndex[0]] * Vector4(mesh.vertices[i], 1));
        for (const Bounds& b : drawn) {
            const Vector3 in = glm::min(p - b.min, b.max - p);
            deepest = std::max(deepest, std::min({in.x, in.y, in.z}));
        }
    }
    return deepest;
}

class DrawnPass : public BodyFit {
  protected:
    void SetUp() override {
        BodyFit::SetUp();
        Layers::ApplyMatrix(scene);
        // Here the blocks only stand to be looked at: a touch would break them.
        scene.System<PhysicsWorld>().IgnoreLayerCollision(Layers::Player, Layers::Obstacle);
    }

    // A running body of the character's look, held where it is put.
    GameObject& Runner(Shape shape, const std::string& character) {
        GameObject& body = BodyAt(shape, 0, -100);
        body.GetComponent<Rigidbody>()->useGravity = false;
        body.GetComponentInChildren<SkinnedMeshRenderer>()->sharedMesh = &Resources::Load<Mesh>(
            "Models/" + character + std::string(Data::TransformNames[shape]));
        body.GetComponent<Animator>()->SetInteger("Status", 1);
        // The Tall body's jump belongs to a run; its passages here are beside it.
        if (Transform* jump = body.transform().Find("JumpTrigger"))
            jump->gameObject().SetActive(false);
        return body;
    }

    // The deepest the drawn body reaches into the blocks while it runs through at x.
    float RunThrough(GameObject& body, const std::vector<GameObject*>& blocks, float x, float z) {
        float deepest = 0;
        for (float along = -3; along <= 3; along += 0.25f) {
            body.transform().SetPosition(Vector3(x, 0, z + along));
            scene.Step(1.0f / 60);
            deepest = std::max(deepest, DrawnDepth(body, blocks));
        }
        return deepest;
    }
};

// The drawn body may touch a block's face by this much at most in a clean pass.
constexpr float drawnTolerance = 0.02f;
// How far past the edge of a clean pass a graze goes.
constexpr float grazeDepth = 0.02f;

TEST_F(DrawnPass, AtTheEdgeOfACleanPassTheBodyIsDrawnClearAndAGrazeIsDrawnTouching) {
    float z = 0;
    for (int s = Normal; s <= Winged; ++s) {
        const auto shape = static_cast<Shape>(s);
        int grazes = 0;
        for (const Passage& passage : Passages()) {
            if (std::find(passage.fits.begin(), passage.fits.end(), shape) == passage.fits.end())
                continue;
            z += 20;
            std::vector<GameObject*> blocks = Build(passage, z);
            for (float side : {-1.0f, 1.0f}) {
                GameObject& probe = BodyAt(shape, passage.x, z);
                const Collider& capsule = ColliderOf(probe, shape);
                const auto clear = [&](float offset) {
                    probe.transform().SetPosition(Vector3(passage.x + side * offset, 0, z));
                    return !Touches(capsule, blocks);
                };
                // The widest clean offset, to a thousandth; 1.5 when the blocks never close in.
                float lo = 0, hi = 1.5f;
                const bool closes = !clear(hi);
                ASSERT_TRUE(clear(lo));
                while (closes && hi - lo > 0.001f) {
                    const float mid = (lo + hi) / 2;
                    (clear(mid) ? lo : hi) = mid;
                }
                probe.SetActive(false);
                scene.Destroy(probe);
                for (std::string_view character : Data::CharacterNames) {
                    const std::string what = std::string(character) +
                                             std::string(Data::TransformNames[s]) +
                                             " through the " + passage.name +
                                             (side < 0 ? " to the left" : " to the right");
                    GameObject& body = Runner(shape, std::string(character));
                    EXPECT_LE(RunThrough(body, blocks, passage.x + side * lo, z), drawnTolerance)
                        << what << ", clean at the edge";
                    if (closes) {
                        body.transform().SetPosition(
                            Vector3(passage.x + side * (lo + grazeDepth), 0, z));
                        scene.Step(1.0f / 60);
                        const float depth = DrawnDepth(body, blocks);
                        EXPECT_GT(depth, 0) << what << ", grazing";
                        EXPECT_LT(depth, 2 * grazeDepth + drawnTolerance) << what << ", grazing";
                        ++grazes;
                    }
                    body.SetActive(false);
                    scene.Destroy(body);
                }
            }
        }
        EXPECT_GT(grazes, 0) << Data::TransformNames[s] << " grazes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PickupReach,
                         ::testing::Values(Reach{Normal, 0.7f}, Reach{Short, 0.7f},
                                           Reach{Tall, 0.7f}, Reach{Thin, 0.65f}, Reach{Fat, 1.15f},
                                           Reach{LongHand, 0.7f}, Reach{Winged, 0.65f}),
                         [](const auto& info) {
                             return std::string(Data::TransformNames[info.param.shape]);
                         });

TEST_F(BodyFit, WingedBodyPicksUpDiamondsOnTopOfTwoLevelWalls) {
    GameObject& diamond = Instantiate("Objects/CommonDiamond");
    diamond.transform().SetPosition(Vector3(0.5f, 2, 30));
    GameObject& body = BodyAt(Winged, 0.5f, 30);
    EXPECT_TRUE(
        ColliderOf(body, Winged).bounds().Intersects(diamond.GetComponent<Collider>()->bounds()));
    // A runner in the next lane passes a road-level diamond by.
    GameObject& low = Instantiate("Objects/CommonDiamond");
    low.transform().SetPosition(Vector3(1.5f, 0, 40));
    for (Shape shape : {Normal, Short, Tall, Thin, LongHand}) {
        GameObject& beside = BodyAt(shape, 0.5f, 40);
        EXPECT_FALSE(
            ColliderOf(beside, shape).bounds().Intersects(low.GetComponent<Collider>()->bounds()))
            << Data::TransformNames[shape];
    }
}
}  // namespace
