/*
 * Checks collider geometry against tables of hand-worked cases. Shapes are built directly through
 * Ball and Cube for the contact and containment tests, while the bounds test goes through a Scene
 * so that parents, rotation and scale take part. A contact is tried twice: between two shapes
 * alone, then with a list of solids around them that can hide edges and faces. The row's name goes
 * into the failure message, since one loop runs all the rows of a table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/internal/ColliderShape.h"

namespace {

// The tolerance is absolute and applies to each component on its own, so it suits unit normals and
// positions of a few units.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A ball is a capsule whose core has no length, so these cases run through the capsule code with a
// zero axis.
ColliderShape Ball(Vector3 center, float radius) {
    return ColliderShape::Capsule(center, Vector3(0), radius);
}

// Takes half extents, not full sizes, and angles in degrees.
ColliderShape Cube(Vector3 center, Vector3 half, Vector3 euler = Vector3(0)) {
    return ColliderShape::Box(center, Math::Euler(euler), half);
}

const float kRoot2 = std::sqrt(2.0f);

}  // namespace

TEST(ColliderShape, ContactGivesSeparationAndTheNormalThatPartsTheFirstFromTheSecond) {
    struct Case {
        std::string name;
        ColliderShape a, b;
        float separation;
        Vector3 normal;
    };
    // A capsule's second argument is half its core: centred at y = 2 with half 0.5 and radius 0.5
    // its lowest point is y = 1, which is 0.5 above a box top at 0.5. When the core is inside a
    // box the depth adds to the radius: a centre 0.1 below the top with radius 0.5 gives -0.6. The
    // slanted core runs from (0, 3) to (3, 0) and passes the edge at (1, 1) at a distance of 1 /
    // root 2.
    const Case cases[] = {
        {"balls apart", Ball({0, 0, 0}, 1), Ball({3, 0, 0}, 0.5f), 1.5f, {-1, 0, 0}},
        {"balls overlapping", Ball({0, 0, 0}, 1), Ball({0, 1.5f, 0}, 1), -0.5f, {0, -1, 0}},
        {"parallel capsules side by side",
         ColliderShape::Capsule({0, 0, 0}, {0, 1, 0}, 0.5f),
         ColliderShape::Capsule({2, 0.5f, 0}, {0, 1, 0}, 0.5f),
         1,
         {-1, 0, 0}},
        {"crossed capsules",
         ColliderShape::Capsule({0, 0, 0}, {2, 0, 0}, 0.5f),
         ColliderShape::Capsule({0, 0, 0.6f}, {0, 2, 0}, 0.5f),
         -0.4f,
         {0, 0, -1}},
        {"capsule standing above a face",
         ColliderShape::Capsule({0, 2, 0}, {0, 0.5f, 0}, 0.5f),
         Cube({0, 0, 0}, {1, 0.5f, 1}),
         0.5f,
         {0, 1, 0}},
        {"ball beside an edge",
         Ball({2, 1.5f, 0}, 0.5f),
         Cube({0, 0, 0}, {1, 0.5f, 1}),
         kRoot2 - 0.5f,
         {1 / kRoot2, 1 / kRoot2, 0}},
        {"ball beside a corner", Ball({2, 1.5f, 2}, 0.5f), Cube({0, 0, 0}, {1, 0.5f, 1}),
         std::sqrt(3.0f) - 0.5f, Vector3(1) / std::sqrt(3.0f)},
        // The closest point lies inside the segment, away from both ends and from every cut.
        {"slanted capsule over an edge",
         ColliderShape::Capsule({1.5f, 1.5f, 0}, {1.5f, -1.5f, 0}, 0.2f),
         Cube({0, 0, 0}, {1, 1, 1}),
         1 / kRoot2 - 0.2f,
         {1 / kRoot2, 1 / kRoot2, 0}},
        {"ball sunk into a face",
         Ball({0, 0.4f, 0}, 0.5f),
         Cube({0, 0, 0}, {1, 0.5f, 1}),
         -0.6f,
         {0, 1, 0}},
        {"capsule lying through a box",
         ColliderShape::Capsule({0, 0.3f, 0}, {3, 0, 0}, 0.25f),
         Cube({0, 0, 0}, {1, 0.5f, 2}),
         -0.45f,
         {0, 1, 0}},
        {"box under a ball",
         Cube({0, 0, 0}, {1, 0.5f, 1}),
         Ball({0, 1.25f, 0}, 0.5f),
         0.25f,
         {0, -1, 0}},
        {"boxes face to face",
         Cube({0, 0, 0}, Vector3(0.5f)),
         Cube({0, 1.2f, 0}, Vector3(0.5f)),
         0.2f,
         {0, -1, 0}},
        // Unrotated, these would be 0.2 apart; turned, the second reaches 0.7071 towards the first.
        {"box against a turned box",
         Cube({0, 0, 0}, Vector3(0.5f)),
         Cube({1.2f, 0, 0}, Vector3(0.5f), {0, 45, 0}),
         1.2f - 0.5f - 0.5f * kRoot2,
         {-1, 0, 0}},
        // Crossed edges: every face axis overlaps; only the axis across both edges separates.
        {"crossed edges",
         Cube({0, 0, 0}, Vector3(0.5f), {0, 0, 45}),
         Cube({0, 1.6f, 0}, Vector3(0.5f), {45, 0, 0}),
         1.6f - kRoot2,
         {0, -1, 0}},
    };
    for (const Case& c : cases) {
        // Order matters here: calling it from the other shape would flip the normal's sign.
        Contact contact = c.a.Against(c.b);
        EXPECT_NEAR(contact.separation, c.separation, 1e-4f) << c.name;
        ExpectNear(contact.normal, c.normal, c.name);
    }
}

// A capsule resting across a joint must not feel the hidden edge of the next piece. The third
// argument lists the solids around; where they continue the surface, the contact is the one a
// single long piece would give.
TEST(ColliderShape, AmongFlushNeighboursACapsuleMeetsTheSurfaceTheyMakeTogether) {
    const float inf = std::numeric_limits<float>::infinity();
    // Road pieces one unit thick with their tops at y = 0, meeting at z = 10.
    const ColliderShape under = Cube({0, -0.5f, 5}, {6, 0.5f, 5});
    // Its front face is at z = 10, exactly where the piece under ends, so that face and its top
    // edge are buried.
    const ColliderShape ahead = Cube({0, -0.5f, 15}, {6, 0.5f, 5});
    // A ball sunk 0.05 into the road, 0.05 short of the joint.
    const ColliderShape sunk = Ball({0, 0.45f, 9.95f}, 0.5f);
    // Distance from the ball's centre to the joint's top edge: about 0.4528, so on its own the
    // piece ahead reports a depth of about 0.047.
    const float edge = std::sqrt(0.05f * 0.05f + 0.45f * 0.45f);
    // This normal leans back towards -z, so following it at a flush joint would push a runner
    // backwards on a flat road.
    const Vector3 offEdge = Vector3(0, 0.45f, -0.05f) / edge;
    // Spans y 0 to 2 and starts at z = 10, standing on the road's top.
    const ColliderShape wall = Cube({0, 1, 10.5f}, {6, 1, 0.5f});
    struct Case {
        std::string name;
        ColliderShape a, b;
        std::vector<ColliderShape> solid;
        float separation;
        Vector3 normal;
    };
    // The list may hold the second shape itself or leave it out; both kinds of row occur. A step
    // of 0.05 or a gap of 0.01 is enough to make the edge real again. At the wall's foot the
    // ball's centre is 0.1 below the road's top, yet the answer is the wall's flat face: 0.3 - 0.5
    // = -0.2 along -z, without the tilt of the foot's edge.
    const Case cases[] = {
        {"edge of the piece ahead on its own", sunk, ahead, {}, edge - 0.5f, offEdge},
        {"edge of the piece ahead beside the piece under",
         sunk,
         ahead,
         {under, ahead},
         -0.05f,
         {0, 1, 0}},
        {"runner capsule over the joint",
         ColliderShape::Capsule({0, 0.95f, 9.95f}, {0, 0.5f, 0}, 0.5f),
         ahead,
         {under, ahead},
         -0.05f,
         {0, 1, 0}},
        {"edge beyond the joint, seen from the piece under",
         Ball({0, 0.45f, 10.05f}, 0.5f),
         under,
         {under, ahead},
         -0.05f,
         {0, 1, 0}},
        {"joint far down the course",
         Ball({0, 0.45f, 599.95f}, 0.5f),
         Cube({0, -0.5f, 605}, {6, 0.5f, 5}),
         {Cube({0, -0.5f, 595}, {6, 0.5f, 5})},
         -0.05f,
         {0, 1, 0}},
        {"piece before stands lower: a real step",
         sunk,
         ahead,
         {Cube({0, -0.55f, 5}, {6, 0.5f, 5})},
         edge - 0.5f,
         offEdge},
        {"gap before the piece ahead: a real edge",
         sunk,
         ahead,
         {Cube({0, -0.5f, 4.995f}, {6, 0.5f, 4.995f})},
         edge - 0.5f,
         offEdge},
        {"foot of a wall standing on the road",
         Ball({0, -0.1f, 9.7f}, 0.5f),
         wall,
         {Cube({0, -0.5f, 10}, {6, 0.5f, 10}), wall},
         -0.2f,
         {0, 0, -1}},
        {"front face of the piece ahead, below the road's top",
         Ball({0, -0.2f, 9.8f}, 0.5f),
         ahead,
         {under},
         inf,
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Contact contact = c.a.Against(c.b, c.solid);
        // Infinity means the neighbours cover the whole contact. EXPECT_NEAR would subtract
        // infinity from itself and fail on the NaN, so it is compared exactly, and the row's
        // normal is not looked at.
        if (std::isinf(c.separation)) {
            EXPECT_EQ(contact.separation, c.separation) << c.name;
            continue;
        }
        EXPECT_NEAR(contact.separation, c.separation, 1e-4f) << c.name;
        ExpectNear(contact.normal, c.normal, c.name);
    }
}

// The margin of 0.1 grows the shape outwards, and round parts stay round.
TEST(ColliderShape, ContainsPointsWithinTheMargin) {
    struct Case {
        std::string name;
        ColliderShape shape;
        Vector3 point;
        bool inside;
    };
    // Turning by 45 degrees takes the long axis from +x to (1, 0, -1) / root 2. The point (1, 0,
    // 0) is then 0.707 off that axis, more than 0.5 + 0.1, though it would lie on the unturned
    // box's end.
    const ColliderShape turned = Cube({0, 0, 0}, {1, 0.5f, 0.5f}, {0, 45, 0});
    const ColliderShape capsule = ColliderShape::Capsule({0, 0, 0}, {0, 1, 0}, 0.5f);
    // The last row tells a cap from a flat end: (0.45, 1.45) is 0.636 from the core's end at y =
    // 1, beyond 0.5 + 0.1, although each coordinate alone is within reach.
    const Case cases[] = {
        {"box, within the margin of a face", Cube({0, 0, 0}, Vector3(1)), {1.05f, 0, 0}, true},
        {"box, beyond the margin", Cube({0, 0, 0}, Vector3(1)), {1.2f, 0, 0}, false},
        {"turned box, along its long axis", turned, Vector3(1, 0, -1) / kRoot2, true},
        {"turned box, where the unturned one ends", turned, {1, 0, 0}, false},
        {"capsule, beside its core", capsule, {0.55f, 0.5f, 0}, true},
        {"capsule, above its upper cap", capsule, {0, 1.55f, 0}, true},
        {"capsule, beyond the margin", capsule, {0.45f, 1.45f, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shape.Contains(c.point, 0.1f), c.inside) << c.name;
}

// The rows point at components living in the scene, so the scene has to outlast the loop at the
// end.
TEST(ColliderBounds, FollowCentreRotationAndScaleOfTheObjectAndItsParents) {
    Scene scene;
    struct Case {
        std::string name;
        Collider* collider;
        Vector3 min, max;
    };
    // Sets local values only; for an object given a parent later they are read relative to that
    // parent.
    auto object = [&](Vector3 position, Vector3 euler = Vector3(0), Vector3 scale = Vector3(1)) {
        GameObject& o = scene.CreateObject("O");
        o.transform().localPosition = position;
        o.transform().localRotation = Math::Euler(euler);
        o.transform().localScale = scale;
        return &o;
    };

    // Position and scale combine: width 1 x 2 around x = 10 gives 9 to 11, while the centre's
    // offset of 1 lifts the box to y 0 to 2.
    GameObject* scaled = object({10, 0, 0}, {0, 0, 0}, {2, 1, 1});
    auto& box = scaled->AddComponent<BoxCollider>();
    box.size = {1, 2, 3};
    box.center = {0, 1, 0};

    GameObject* turned = object({0, 0, 0}, {0, 45, 0});
    turned->AddComponent<BoxCollider>().size = {2, 1, 1};

    // The child's offset of +x ends up at z = -1, and its half length of 1 along x becomes the
    // reach along z: -2 to 0.
    GameObject* parent = object({0, 0, 0}, {0, 90, 0}, {1, 2, 1});
    GameObject* child = object({1, 0, 0});
    child->transform().SetParent(&parent->transform(), false);
    child->AddComponent<BoxCollider>().size = {2, 1, 1};

    // The scale of -2 counts by its size, and the largest of the three, 3, applies all round: 0.5
    // x 3 = 1.5.
    auto& ball = object({0, 5, 0}, {0, 0, 0}, {1, 3, -2})->AddComponent<SphereCollider>();

    // The radius keeps its default of 0.5, so a height below 1 cannot shorten the capsule any
    // further than a ball.
    auto tall = [&](Vector3 center, float height) {
        auto& capsule = object({0, 0, 0})->AddComponent<CapsuleCollider>();
        capsule.center = center;
        capsule.height = height;
        return &capsule;
    };
    auto& squat = object({0, 0, 0}, {0, 0, 0}, {2, 0.5f, 1})->AddComponent<CapsuleCollider>();
    squat.center = {0, 2, 0};

    // Reach of the turned box along x and z: its half extents 1 and 0.5, each projected by the
    // cosine of 45 degrees, together about 1.06.
    const float turn = 1 / kRoot2 + 0.5f / kRoot2;
    const Case cases[] = {
        {"box on a scaled object", &box, {9, 0, -1.5f}, {11, 2, 1.5f}},
        {"box turned 45 degrees",
         turned->GetComponent<Collider>(),
         {-turn, -0.5f, -turn},
         {turn, 0.5f, turn}},
        // The parent turns +x to -z and doubles y.
        {"box below a turned, scaled parent",
         child->GetComponent<Collider>(),
         {-0.5f, -1, -2},
         {0.5f, 1, 0}},
        {"ball takes the largest scale", &ball, {-1.5f, 3.5f, -1.5f}, {1.5f, 6.5f, 1.5f}},
        {"runner capsule on the road", tall({0, 1.5f, 0}, 3), {-0.5f, 0, -0.5f}, {0.5f, 3, 0.5f}},
        {"runner capsule lifted", tall({0, 2.05f, 0}, 1.9f), {-0.5f, 1.1f, -0.5f}, {0.5f, 3, 0.5f}},
        {"capsule shorter than its ball", tall({0, 0, 0}, 0.4f), Vector3(-0.5f), Vector3(0.5f)},
        // Radius 0.5 x 2, height 2 x 0.5: a ball of radius 1 around the centre at y = 1.
        {"capsule squashed into a ball", &squat, {-1, 0, -1}, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        Bounds b = c.collider->bounds();
        ExpectNear(b.min, c.min, c.name + " min");
        ExpectNear(b.max, c.max, c.name + " max");
    }
}
