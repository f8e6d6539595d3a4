// Each body shape against the passages the course's layouts leave, built of the real wall and
// diamond templates: a body fits a passage when its collider keeps clear of every block by more
// than the physics' contact distance. The colliders are narrower than the bodies look, yet every
// shape still takes the pickups it passes close by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "data/Data.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"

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
