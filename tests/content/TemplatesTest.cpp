// Every template the game copies by path, checked against what the game's code expects of it:
// the components on the root or below it, meshes where the code tints them, the motions'
// waypoints, trigger volumes on the layers the runners' contacts need.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Content.h"
#include "content/Layers.h"
#include "course/Segment.h"
#include "data/Data.h"
#include "game/SelectButton.h"
#include "motion/DestroyAfterTime.h"
#include "motion/Fading.h"
#include "motion/ForeverRotate.h"
#include "motion/LocalMove.h"
#include "motion/Move.h"
#include "objects/Cannon.h"
#include "objects/Diamond.h"
#include "objects/Gate.h"
#include "objects/Obstacle.h"
#include "objects/Slope.h"
#include "objects/SpeedUp.h"
#include "objects/Spike.h"
#include "objects/SwingTrigger.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichText3D.h"
#include "runners/TransformTrigger.h"

namespace {
// Checks the registered templates and meshes against a table of contracts, one test per template.
// Each test registers the content, makes a copy of the template by its path and hands it to that
// row's check. The checks are built from small helpers that look up a component or child and from
// shared rules for breakable pieces, trigger volumes and waypoint motions. A lookup that fails
// records a readable message and then throws, so a check can use the reference it gets without
// testing it. The tests at the end look at meshes alone, without templates.
template <class T>
T& Has(const GameObject& object) {
    T* found = object.GetComponent<T>();
    EXPECT_NE(found, nullptr) << object.name << " lacks a component";
    if (!found) throw std::runtime_error("missing component");
    return *found;
}

// For parts that the template may hold on a child instead of the root. The throw follows EXPECT
// because gtest's ASSERT macros can only be used in functions that return void.
template <class T>
T& Below(const GameObject& object) {
    T* found = object.GetComponentInChildren<T>(true);
    EXPECT_NE(found, nullptr) << object.name << " has nothing of the kind below it";
    if (!found) throw std::runtime_error("missing component");
    return *found;
}

// The path is relative to the object, and a missing child stops the test as a missing component
// does.
GameObject& ChildAt(const GameObject& object, const char* path) {
    Transform* found = object.transform().Find(path);
    EXPECT_NE(found, nullptr) << object.name << " has no " << path;
    if (!found) throw std::runtime_error("missing child");
    return found->gameObject();
}

// A solid piece that runners pass through and break: solid box, kinematic body, obstacle layer.
void ExpectBreakable(const GameObject& piece) {
    EXPECT_EQ(piece.layer, Layers::Obstacle) << piece.name;
    EXPECT_FALSE(Has<Collider>(piece).isTrigger) << piece.name;
    EXPECT_TRUE(Has<Rigidbody>(piece).isKinematic) << piece.name;
    const Obstacle& obstacle = Has<Obstacle>(piece);
    // The field holds a template path, and a misspelt one would otherwise show only when a runner
    // breaks the piece. The path is printed to help find it.
    EXPECT_TRUE(Resources::HasTemplate(obstacle.broken)) << piece.name << ": " << obstacle.broken;
    EXPECT_GT(obstacle.slowTime, 0) << piece.name;
}

// A volume only the runners set off.
void ExpectRunnerTrigger(const GameObject& object) {
    EXPECT_EQ(object.layer, Layers::Trigger) << object.name;
    EXPECT_TRUE(Has<Collider>(object).isTrigger) << object.name;
}

// Move and LocalMove both pass through here as WaypointMotion. A row such as 1, true, false means
// one target, started by itself and travelled once; false for autoBegin means that other code has
// to start the motion.
void ExpectWaypoints(const WaypointMotion& motion, size_t count, bool autoBegin, bool loop) {
    EXPECT_EQ(motion.targets.size(), count);
    EXPECT_GT(motion.velocity, 0);
    EXPECT_EQ(motion.autoBegin, autoBegin);
    EXPECT_EQ(motion.loop, loop);
}

// The path is both the key the template is copied by and the source of the test's name. The check
// receives a live copy that it may look into freely.
struct Contract {
    const char* path;
    std::function<void(GameObject&)> check;
};

// Each row becomes a test of its own, so a broken template does not hide the others. An ASSERT
// inside a row leaves only that row's lambda. A new template is covered only once it has a row
// here.
const Contract Contracts[] = {
    {"Obstacles/Wall",
     [](GameObject& o) {
         Has<MeshRenderer>(o);
         ExpectBreakable(o);
     }},
    {"Obstacles/Cannon",
     [](GameObject& o) {
         Has<MeshRenderer>(o);
         Has<AudioSource>(o);
         Has<Cannon>(o);
         ExpectBreakable(o);
     }},
    {"Obstacles/Missile",
     [](GameObject& o) {
         Has<MeshRenderer>(o);
         EXPECT_EQ(o.layer, Layers::Obstacle);
         // It drops when hit: no debris, gravity off until then, and a body physics moves.
         EXPECT_TRUE(Has<Obstacle>(o).broken.empty());
         EXPECT_FALSE(Has<Rigidbody>(o).useGravity);
         EXPECT_FALSE(Has<Rigidbody>(o).isKinematic);
         // Flies by itself towards a single target and does not turn back.
         ExpectWaypoints(Has<Move>(o), 1, true, false);
         // The missile must live long enough to cover 100 units: at a velocity of 20 that takes 5
         // seconds, so its time has to be longer. Slowing the missile down means raising its
         // lifetime too.
         EXPECT_GT(Has<DestroyAfterTime>(o).time, 100 / Has<Move>(o).velocity);
     }},
    {"Obstacles/Gate",
     [](GameObject& o) {
         Has<Gate>(o);
         Has<AudioSource>(o);
         // The door is found by its motion, and it is the door, not the root, that has to be
         // breakable. The root carries the gate's logic and sound.
         const LocalMove& slide = Below<LocalMove>(o);
         EXPECT_TRUE(slide.loop);
         EXPECT_FALSE(slide.autoBegin);
         ExpectBreakable(slide.gameObject());
         Below<MeshRenderer>(o);
     }},
    {"Obstacles/Propeller",
     [](GameObject& o) {
         // Taken by position, so the blades must stay the first child; a part inserted before them
         // would be checked in their place.
         GameObject& blades = o.transform().GetChild(0)->gameObject();
         Has<ForeverRotate>(blades);
         Has<MeshRenderer>(blades);
         ExpectBreakable(blades);
     }},
    {"Obstacles/Spike",
     [](GameObject& o) {
         const Spike& spike = Has<Spike>(o);
         // The pointers are asserted before use, since the waypoint checks below dereference them.
         ASSERT_NE(spike.spikeUp, nullptr);
         ASSERT_NE(spike.spikeDown, nullptr);
         // Up and down are two separate motions with one target each, and neither may start by
         // itself.
         ExpectWaypoints(*spike.spikeUp, 1, false, false);
         ExpectWaypoints(*spike.spikeDown, 1, false, false);
         // The builder tints the first mesh: it must be the spikes that move.
         EXPECT_EQ(&Below<MeshRenderer>(o).gameObject(), &spike.spikeUp->gameObject());
         ExpectBreakable(spike.spikeUp->gameObject());
         ASSERT_NE(spike.spikeUpAudio, nullptr);
         ASSERT_NE(spike.spikeDownAudio, nullptr);
         // A source on an inactive object cannot be heard, so both sounds must sit on objects that
         // are switched on.
         EXPECT_TRUE(spike.spikeUpAudio->gameObject().activeSelf());
         EXPECT_TRUE(spike.spikeDownAudio->gameObject().activeSelf());
         // Lowered, the spikes' box stays under the road.
         EXPECT_LT(Has<Collider>(spike.spikeUp->gameObject()).bounds().max.y, 0);
     }},
    {"Objects/Column1", [](GameObject& o) { Has<MeshRenderer>(o); }},
    {"Objects/Column2", [](GameObject& o) { Has<MeshRenderer>(o); }},
    {"Objects/CommonDiamond",
     [](GameObject& o) {
         // A common diamond is worth exactly one. The special one below may have any other value,
         // so its worth can be tuned without touching this test.
         EXPECT_EQ(Has<Diamond>(o).value, 1);
         ExpectRunnerTrigger(o);
     }},
    {"Objects/SpecialDiamond",
     [](GameObject& o) {
         EXPECT_NE(Has<Diamond>(o).value, 1);
         ExpectRunnerTrigger(o);
     }},
    {"Objects/SpeedUp",
     [](GameObject& o) {
         Has<SpeedUp>(o);
         ExpectRunnerTrigger(o);
     }},
    {"Objects/Slope",
     [](GameObject& o) {
         Has<Slope>(o);
         Has<MeshRenderer>(o);
         ExpectRunnerTrigger(o);
     }},
    {"Triggers/Swing",
     [](GameObject& o) {
         Has<SwingTrigger>(o);
         ExpectRunnerTrigger(o);
     }},
    {"Effects/Wind", [](GameObject& o) { ExpectWaypoints(Has<Move>(o), 1, true, false); }},
    {"Effects/Debris",
     [](GameObject& o) {
         EXPECT_GT(Has<DestroyAfterTime>(o).time, 0);
         // Each chunk needs the debris layer itself, because a layer set on the parent does not
         // pass to its children.
         for (Transform* chunk : o.transform().children()) {
             EXPECT_EQ(chunk->gameObject().layer, Layers::Debris);
             Has<MeshRenderer>(chunk->gameObject());
         }
     }},
    {"Objects/Segment",
     [](GameObject& o) {
         Has<Segment>(o);
         GameObject& roads = ChildAt(o, "Roads");
         // Code reaches the lanes by index, so their number is part of the contract. The assertion
         // ends the check here if it is wrong.
         ASSERT_EQ(roads.transform().childCount(), 12);
         for (Transform* lane : roads.transform().children()) Has<MeshRenderer>(lane->gameObject());
         // This gate is the child that carries the TransformTrigger, unrelated to the Gate
         // obstacle. The two backgrounds are looked up below it by name and need meshes of their
         // own.
         GameObject& gate = Below<TransformTrigger>(o).gameObject();
         ExpectRunnerTrigger(gate);
         Has<MeshRenderer>(ChildAt(gate, "LeftTransformBackground"));
         Has<MeshRenderer>(ChildAt(gate, "RightTransformBackground"));
     }},
    {"Objects/EndRoad",
     [](GameObject& o) { EXPECT_FALSE(Has<Collider>(ChildAt(o, "Road")).isTrigger); }},
    {"UIs/MultiplierText", [](GameObject& o) { Has<RichText3D>(o); }},
    {"UIs/RewardText",
     [](GameObject& o) {
         Has<RectTransform>(o);
         Has<RichText>(o);
         // The text sets off by itself and travels once, while Fading needs a time above zero.
         ExpectWaypoints(Has<LocalMove>(o), 1, true, false);
         EXPECT_GT(Has<Fading>(o).fadingTime, 0);
     }},
    {"UIs/DotImage",
     [](GameObject& o) {
         Has<RectTransform>(o);
         // Compared exactly, so the template has to use the same alpha, 63 / 255 or about 0.247,
         // and not a rounded 0.25.
         EXPECT_EQ(Has<Image>(o).color, Color(1, 1, 1, 63 / 255.0f));
     }},
    {"UIs/SelectButton",
     [](GameObject& o) {
         Has<SelectButton>(o);
         EXPECT_TRUE(Has<Image>(o).raycastTarget);
         // The portrait lets the touch through to the button's own image.
         EXPECT_FALSE(Has<Image>(ChildAt(o, "Image")).raycastTarget);
     }},
};

// The scene is a member and so exists before SetUp and before any copy is made. It is new for each
// row, so nothing is left over from the template tested before.
class Templates : public ::testing::TestWithParam<Contract> {
  protected:
    void SetUp() override { Content::RegisterAll(); }
    Scene scene;
};

TEST_P(Templates, CarryWhatTheGameExpects) {
    GameObject& copy = Instantiate(GetParam().path);
    // A copy must remember its path: the course tests tell the placed pieces apart by it.
    EXPECT_EQ(copy.templatePath(), GetParam().path);
    GetParam().check(copy);
}

INSTANTIATE_TEST_SUITE_P(Content, Templates, ::testing::ValuesIn(Contracts), [](const auto& info) {
    std::string name = info.param.path;
    // Test names may not contain a slash, so "Obstacles/Wall" becomes "ObstaclesWall". Paths must
    // still differ once the slashes are gone, since gtest rejects duplicate names.
    std::erase(name, '/');
    return name;
});

class Assets : public ::testing::Test {
  protected:
    void SetUp() override { Content::RegisterAll(); }
    Scene scene;
};

TEST_F(Assets, EveryMeshOfTheContentCanBeDrawn) {
    // The list is kept by hand, so a new mesh is checked only when it is added here.
    for (const char* path : {"Meshes/Cube",
                             "Meshes/Column1",
                             "Meshes/Column2",
                             "Meshes/Cannon",
                             "Meshes/Missile",
                             "Meshes/GateDoor",
                             "Meshes/PropellerBlades",
                             "Meshes/PropellerHub",
                             "Meshes/Spikes",
                             "Meshes/SpikeFrame",
                             "Meshes/Gem",
                             "Meshes/SpecialGem",
                             "Meshes/SpeedUp",
                             "Meshes/Slope",
                             "Meshes/SwingBar",
                             "Meshes/Wind",
                             "Meshes/Debris",
                             "Meshes/TransformHalf",
                             "Meshes/Arch",
                             "Meshes/Stand",
                             "Models/Enemy"}) {
        const Mesh& mesh = Resources::Load<Mesh>(path);
        // Problem returns an empty text for a sound mesh; comparing with it makes a failure print
        // the complaint itself.
        EXPECT_EQ(mesh.Problem(), "") << path;
        EXPECT_FALSE(mesh.indices.empty()) << path;
    }
    for (std::string_view c : Data::CharacterNames) {
        for (std::string_view t : Data::TransformNames) {
            // Character and shape are joined without a separator, and every pairing must exist, so
            // one new shape needs a model for each character.
            const std::string path = "Models/" + std::string(c) + std::string(t);
            EXPECT_EQ(Resources::Load<Mesh>(path).Problem(), "") << path;
        }
    }
}

TEST_F(Assets, UnitCubeSpansOneLevelFromItsPivot) {
    const Mesh& cube = Resources::Load<Mesh>("Meshes/Cube");
    // Starting from inverted extremes lets the first vertex replace both.
    Vector3 low(1e9f), high(-1e9f);
    for (const Vector3& v : cube.vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    // The pivot is in the middle of the bottom face: the cube stands on y = 0 and rises to 1.
    // Exact comparison works because 0, 0.5 and 1 have exact float values.
    EXPECT_EQ(low, Vector3(-0.5f, 0, -0.5f));
    EXPECT_EQ(high, Vector3(0.5f, 1, 0.5f));
    // Every face's normal points away from the cube's middle.
    for (size_t i = 0; i < cube.vertices.size(); ++i) {
        // For the top corner (0.5, 1, 0.5) with normal (0, 1, 0) the offset from the middle is
        // (0.5, 0.5, 0.5) and the product 0.5. A flipped normal would give -0.5.
        EXPECT_GT(glm::dot(cube.normals[i], cube.vertices[i] - Vector3(0, 0.5f, 0)), 0);
    }
}

TEST_F(Assets, RegisteringAgainKeepsTheAssetsObjectsUse) {
    const Mesh* cube = &Resources::Load<Mesh>("Meshes/Cube");
    Content::RegisterAll();
    // The address must stay the same, since objects that already use the mesh would otherwise be
    // left with a stale one.
    EXPECT_EQ(&Resources::Load<Mesh>("Meshes/Cube"), cube);
}
}  // namespace
