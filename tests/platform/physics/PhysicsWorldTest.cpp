/*
 * Runs small scenes through Scene::Step and checks where bodies end up, how fast they move and
 * which reports their objects receive. The helpers give named objects a Recorder, which appends
 * each report to the shared `events` log in the order of delivery, so comparing the log checks
 * order and repetition as well as content. The fixture empties the log before each of its tests;
 * tests that loop over cases empty it again and build a new Scene per case. Bodies made by the
 * helper have gravity off unless a test asks for it, so their motion comes from the velocity set
 * on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

std::vector<std::string> events;

// Writes down every report its object hears, and may act on it.
struct Recorder : Component {
    std::function<void(const std::string&)> onReport;
    // The report is logged before the callback runs, so whatever the callback makes, switches off
    // or destroys can only affect later entries.
    void Note(const std::string& what) {
        events.push_back(gameObject().name + " " + what);
        if (onReport) onReport(what);
    }
    void OnTriggerEnter(Collider& other) override { Note("enter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { Note("exit " + other.gameObject().name); }
    void OnCollisionEnter(Collision& collision) override {
        // The struct names the other side twice, as a collider and as an object; the two must
        // agree.
        EXPECT_EQ(&collision.collider.gameObject(), &collision.gameObject);
        Note("hit " + collision.gameObject.name);
    }
};

// Pushes its body down as hard as the runners do.
struct PushDown : Component {
    void Update() override {
        // The force itself grows with the frame time: about 8333 at 1/60 s and 166667 at 1/3 s. As
        // a force acts for a whole step, long frames press the body down far harder, which is the
        // difficult case for the contact with the road.
        GetComponent<Rigidbody>()->AddForce(Vector3(0, -500000.0f * Time::deltaTime, 0));
    }
};

GameObject& Named(Scene& scene, const std::string& name, Vector3 position) {
    GameObject& o = scene.CreateObject(name);
    // Sets the local position. For an object parented later with SetParent(..., false) this
    // becomes its offset from the parent, not its place in the world.
    o.transform().localPosition = position;
    o.AddComponent<Recorder>();
    return o;
}

BoxCollider& Block(Scene& scene, const std::string& name, Vector3 position, Vector3 size,
                   bool trigger = false) {
    auto& box = Named(scene, name, position).AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

// The road: a static slab whose top is at y = 0.
BoxCollider& Road(Scene& scene, const std::string& name = "Road", float fromZ = -30,
                  float toZ = 30) {
    // The centre lies half the thickness below 0 to bring the top to y = 0. Road(scene, name, 10,
    // 20) is centred at z = 15 and 10 long, so pieces that share an end value meet without a gap.
    return Block(scene, name, {0, -0.5f, 0.5f * (fromZ + toZ)}, {12, 1, toZ - fromZ});
}

SphereCollider& Ball(Scene& scene, const std::string& name, Vector3 position, float radius,
                     bool trigger = false) {
    auto& ball = Named(scene, name, position).AddComponent<SphereCollider>();
    ball.radius = radius;
    ball.isTrigger = trigger;
    return ball;
}

Rigidbody& Body(Collider& collider, bool kinematic = false, bool gravity = false) {
    auto& body = collider.gameObject().AddComponent<Rigidbody>();
    body.isKinematic = kinematic;
    body.useGravity = gravity;
    return body;
}

// A runner-sized capsule from y = 0 to 2 above its object.
CapsuleCollider& Runner(GameObject& object) {
    // The foot is at the object's own origin, so in these tests the object's y reads directly as
    // its height above the road.
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1, 0};
    capsule.radius = 0.5f;
    capsule.height = 2;
    return capsule;
}

void Frames(Scene& scene, int frames, float frameTime = 1 / 60.f) {
    for (int i = 0; i < frames; ++i) scene.Step(frameTime);
}

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

struct PhysicsWorldTest : ::testing::Test {
    void SetUp() override { events.clear(); }
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(PhysicsWorldTest, FallingCapsuleComesToRestOnTheRoadWhateverTheFrameTime) {
    struct Case {
        float frameTime;
        bool pushDown;
    };
    for (Case c : {Case{1 / 60.f, false}, Case{1 / 60.f, true}, Case{0.1f, true},
                   Case{1 / 3.f, true}, Case{1 / 3.f, false}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameTime << " push " << c.pushDown);
        events.clear();
        Scene scene;
        Road(scene);
        // Where a step that ignored the road would carry the body.
        Block(scene, "Under", {0, -6, 0}, {12, 8, 60}, true);
        GameObject& runner = Named(scene, "Runner", {0, 3, 0});
        Rigidbody& body = Body(Runner(runner), false, true);
        body.mass = 100;
        if (c.pushDown) runner.AddComponent<PushDown>();

        // Covers about three seconds in each case: some 180 frames at 1/60 s but only about nine
        // at 1/3 s.
        Frames(scene, static_cast<int>(std::ceil(3 / c.frameTime)), c.frameTime);
        EXPECT_NEAR(runner.transform().position().y, 0, 1e-3f);
        EXPECT_NEAR(body.velocity.y, 0, 1e-3f);
        // The body rests on the road for many steps, yet the contact is reported to each side
        // once.
        EXPECT_EQ(events, (Events{"Road hit Runner", "Runner hit Road"}));
    }
}

TEST_F(PhysicsWorldTest, BodySlidingOverTheJointsOfTheRoadKeepsItsSpeed) {
    Scene scene;
    // Made from the far end, so the piece ahead is always the first one looked at.
    for (int i = 3; i >= 0; --i) Road(scene, "Road" + std::to_string(i), 10.f * i, 10.f * i + 10);
    // Steps of 1/6 from here end 0.05 short of each joint, where the piece ahead reaches the
    // rounded foot of the capsule but the piece under it holds it deeper.
    GameObject& runner = Named(scene, "Runner", {0, 0, 0.95f});
    Rigidbody& body = Body(Runner(runner), false, true);
    body.mass = 100;
    body.velocity = {0, 0, 10};
    runner.AddComponent<PushDown>();

    // 180 steps of 1/6 make 30 units, from 0.95 to 30.95, across all three joints. After 54 steps
    // the runner stands at 9.95, the awkward spot just before the first joint.
    Frames(scene, 180);
    EXPECT_NEAR(body.velocity.z, 10, 1e-3f);
    EXPECT_NEAR(runner.transform().position().z, 30.95f, 0.01f);
    EXPECT_NEAR(runner.transform().position().y, 0, 1e-3f);
}

TEST_F(PhysicsWorldTest, BodyCrossingAFlushJointAnywhereIsNeverHeldBack) {
    struct Way {
        std::string name;
        // The runner goes `along` at `speed`, over pieces `pieceLength` long that way, and
        // crosses the joint at `joint`.
        Vector3 along;
        float pieceLength, joint, speed;
    };
    const Way ways[] = {
        {"along the road", {0, 0, 1}, 10, 10, 10},
        {"across the lanes", {1, 0, 0}, 1, 0, 6},
        {"far down the road", {0, 0, 1}, 10, 600, 10},
    };
    // Where the first step ends: short of a joint, on it, just past it.
    const float shortOfJoint[] = {0.05f, 1e-3f, 1e-4f, 1e-5f, 0, -1e-5f, -1e-3f};
    const float frameTimes[] = {1 / 120.f, 1 / 60.f, 1 / 30.f, 0.1f, 1 / 3.f};
    for (const Way& way : ways) {
        for (float frameTime : frameTimes) {
            for (float radius : {0.3f, 0.8f}) {
                for (float gap : shortOfJoint) {
                    SCOPED_TRACE(testing::Message()
                                 << way.name << ", frame " << frameTime << ", radius " << radius
                                 << ", first step " << gap << " short of the joint");
                    Scene scene;
                    // Tops flush, every other piece thicker; made from the far end, so the piece
                    // ahead is the first one looked at.
                    const Vector3 across = Vector3(1, 0, 1) - way.along;
                    // Pieces 10 long need one on each side of the joint; pieces 1 long need six, k
                    // = 5 down to -6. Piece k covers the stretch from joint + k * pieceLength to
                    // joint + (k + 1) * pieceLength, so piece 0 begins exactly at the joint.
                    const int pieces = static_cast<int>(std::ceil(6 / way.pieceLength));
                    for (int k = pieces - 1; k >= -pieces; --k) {
                        const float thickness = k % 2 == 0 ? 1.0f : 1.6f;
                        const float middle = way.joint + (k + 0.5f) * way.pieceLength;
                        Block(scene, "Piece" + std::to_string(k),
                              way.along * middle - Vector3(0, thickness / 2, 0),
                              across * 12.0f + way.along * way.pieceLength +
                                  Vector3(0, thickness, 0));
                    }
                    // Starting one step further back than the gap makes the first step end `gap`
                    // short of the joint.
                    const float step = way.speed * frameTime;
                    GameObject& runner =
                        Named(scene, "Runner", way.along * (way.joint - gap - step));
                    CapsuleCollider& capsule = Runner(runner);
                    capsule.radius = radius;
                    Rigidbody& body = Body(capsule, false, true);
                    body.mass = 100;
                    body.velocity = way.along * way.speed;
                    runner.AddComponent<PushDown>();

                    // Enough steps to travel at least 2 units. At speed 10 and 1/120 s that is
                    // about 24; at 1/3 s one step is 3.33 long and a single frame is run, so the
                    // expected end below is simply joint - gap.
                    const int frames = static_cast<int>(std::ceil(2 / step));
                    float slowest = way.speed;
                    for (int i = 0; i < frames; ++i) {
                        scene.Step(frameTime);
                        // Taken after every step, so the check covers the whole crossing and not
                        // just the speed at the end.
                        slowest = std::min(slowest, glm::dot(body.velocity, way.along));
                    }
                    EXPECT_NEAR(slowest, way.speed, 1e-6f);
                    const Vector3 at = runner.transform().position();
                    EXPECT_NEAR(glm::dot(at, way.along), way.joint - gap + step * (frames - 1),
                                0.01f);
                    EXPECT_NEAR(at.y, 0, 1e-3f);
                }
            }
        }
    }
}

TEST_F(PhysicsWorldTest, RaisedPieceOrWallOnTheRoadStillHoldsTheBodyBack) {
    struct Case {
        std::string name;
        Vector3 center, size;  // of what stands from the joint at z = 10
        bool stops;            // or rides up onto it, slowed by its edge
        float topY;
    };
    // The tops are at 0.05, 1 and 2. The capsule's round foot reaches up to y = 0.5: an edge at
    // 0.05 meets its curve and lifts it, while the two taller obstacles meet its upright side and
    // push straight back.
    const Case cases[] = {
        {"piece whose top is a little higher", {0, -0.45f, 15}, {12, 1, 10}, false, 0.05f},
        {"piece whose top is a level higher", {0, 0, 15}, {12, 2, 10}, true, 0},
        {"wall standing on the road", {0, 1, 10.5f}, {12, 2, 1}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Road(scene, "Road", 0, 10);
        Road(scene, "Beyond", 10, 30);
        Block(scene, "Ahead", c.center, c.size);
        GameObject& runner = Named(scene, "Runner", {0, 0, 8});
        Rigidbody& body = Body(Runner(runner), false, true);
        body.mass = 100;
        body.velocity = {0, 0, 10};
        runner.AddComponent<PushDown>();

        // Unhindered, 30 steps would carry the runner 5 units, from 8 to 13, well past the joint
        // at 10.
        Frames(scene, 30);
        const Vector3 at = runner.transform().position();
        if (c.stops) {
            EXPECT_NEAR(body.velocity.z, 0, 1e-4f);
            // The obstacle's face is at z = 10 and the capsule's radius is 0.5.
            EXPECT_NEAR(at.z, 9.5f, 1e-3f);
        } else {
            // The edge must cost some speed but not most of it, so a range is checked here.
            EXPECT_LT(body.velocity.z, 9.5f);
            EXPECT_GT(body.velocity.z, 5);
            EXPECT_GT(at.z, 10);
        }
        EXPECT_NEAR(at.y, c.topY, 1e-3f);
    }
}

TEST_F(PhysicsWorldTest, BodyPassingATriggerReportsEntryOnceAndExitOnce) {
    Scene scene;
    Block(scene, "Gate", {0, 1, 5}, {12, 2, 1}, true);
    Rigidbody& body = Body(Ball(scene, "Ball", {0, 1, 0}, 0.5f));
    body.velocity = {0, 0, 6};

    // The gate spans z = 4.5 to 5.5, so a ball of radius 0.5 overlaps it while its centre is
    // between 4 and 6. At 0.1 per step it is at 5 after 50 frames, still inside, and at 12 after
    // the next 70.
    Frames(scene, 50);
    EXPECT_EQ(events, (Events{"Gate enter Ball", "Ball enter Gate"}));
    Frames(scene, 70);
    EXPECT_EQ(events,
              (Events{"Gate enter Ball", "Ball enter Gate", "Gate exit Ball", "Ball exit Gate"}));
}

TEST_F(PhysicsWorldTest, WhatTwoOverlappingVolumesReportDependsOnTheirBodies) {
    enum class Kind { Scenery, Kinematic, Dynamic };
    struct Side {
        bool trigger;
        Kind kind;
    };
    struct Case {
        Side a, b;
        Events expected;
    };
    // In both kinds of pair A is told first, because it is made first.
    const Events none, trigger{"A enter B", "B enter A"}, collision{"A hit B", "B hit A"};
    // A pair with a trigger in it needs a body on at least one side, kinematic or not. A pair of
    // solid volumes needs a dynamic body, which is why two kinematic ones report nothing.
    const Case cases[] = {
        {{false, Kind::Scenery}, {false, Kind::Scenery}, none},
        {{true, Kind::Scenery}, {false, Kind::Scenery}, none},
        {{true, Kind::Scenery}, {true, Kind::Scenery}, none},
        {{false, Kind::Scenery}, {false, Kind::Kinematic}, none},
        {{false, Kind::Kinematic}, {false, Kind::Kinematic}, none},
        {{true, Kind::Scenery}, {false, Kind::Kinematic}, trigger},
        {{false, Kind::Scenery}, {true, Kind::Kinematic}, trigger},
        {{true, Kind::Scenery}, {true, Kind::Dynamic}, trigger},
        {{true, Kind::Dynamic}, {false, Kind::Dynamic}, trigger},
        {{false, Kind::Scenery}, {false, Kind::Dynamic}, collision},
        {{false, Kind::Kinematic}, {false, Kind::Dynamic}, collision},
        {{false, Kind::Dynamic}, {false, Kind::Dynamic}, collision},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << row++);
        events.clear();
        Scene scene;
        auto make = [&](const std::string& name, Side side, Vector3 at) {
            SphereCollider& ball = Ball(scene, name, at, 0.5f, side.trigger);
            // Scenery is a collider without any Rigidbody.
            if (side.kind != Kind::Scenery) Body(ball, side.kind == Kind::Kinematic);
        };
        make("A", c.a, {0, 0, 0});
        // The centres are 0.5 apart and the radii add up to 1, so the volumes overlap from the
        // first step. Solid pairs may be pushed apart during the three frames; that leaves no
        // trace, as Recorder does not listen for the end of a collision.
        make("B", c.b, {0, 0.5f, 0});
        Frames(scene, 3);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(PhysicsWorldTest, DisabledColliderReportsNothing) {
    Scene scene;
    Block(scene, "Gate", {0, 1, 5}, {12, 2, 1}, true).enabled = false;
    Block(scene, "Wall", {0, 1, 10}, {12, 2, 1});
    SphereCollider& ball = Ball(scene, "Ball", {0, 1, 0}, 0.5f);
    Body(ball).velocity = {0, 0, 6};
    // The ghost starts inside the wall and travels against the ball, so any volume that still
    // counted it would be heard at once or on the way. In 120 frames it goes from z = 10 to -2.
    Ball(scene, "Ghost", {0, 1, 10}, 0.5f).enabled = false;
    Body(*scene.Find("Ghost")->GetComponent<Collider>()).velocity = {0, 0, -6};

    Frames(scene, 120);
    // The ball meets the wall; the ghost passes through both it and the gate unheard.
    EXPECT_EQ(events, (Events{"Wall hit Ball", "Ball hit Wall"}));
    EXPECT_LT(scene.Find("Ghost")->transform().position().z, 3);
}

TEST_F(PhysicsWorldTest, SwitchingOffEndsAnOverlapInSilenceAndSwitchingOnReportsItAgain) {
    struct Case {
        std::string name;
        std::function<void(Collider& trigger, Collider& ball, bool on)> toggle;
    };
    const Case cases[] = {
        {"trigger disabled", [](Collider& t, Collider&, bool on) { t.enabled = on; }},
        {"ball disabled", [](Collider&, Collider& b, bool on) { b.enabled = on; }},
        {"trigger object inactive",
         [](Collider& t, Collider&, bool on) { t.gameObject().SetActive(on); }},
        {"ball object inactive",
         [](Collider&, Collider& b, bool on) { b.gameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Scene scene;
        BoxCollider& gate = Block(scene, "Gate", {0, 0, 0}, {2, 2, 2}, true);
        SphereCollider& ball = Ball(scene, "Ball", {0, 0, 0}, 0.5f);
        Body(ball, true);
        Frames(scene, 2);
        c.toggle(gate, ball, false);
        // Two frames rather than one, so an exit that came a step late would show up as well.
        Frames(scene, 2);
        EXPECT_EQ(events, (Events{"Gate enter Ball", "Ball enter Gate"}));
        // Neither object has moved. The second entry is reported because switching off made the
        // world forget the overlap, not because the ball left and came back.
        c.toggle(gate, ball, true);
        Frames(scene, 2);
        EXPECT_EQ(events, (Events{"Gate enter Ball", "Ball enter Gate", "Gate enter Ball",
                                  "Ball enter Gate"}));
    }
}

TEST_F(PhysicsWorldTest, TurnedBoxIsHitWhereItStandsNotWhereItsUnturnedBoxWouldBe) {
    Scene scene;
    BoxCollider& beam = Block(scene, "Beam", {0, 0, 0}, {6, 1, 0.5f});
    // After the turn the beam's long axis runs along (1, 0, -1). The point (2, 0, 0) is 1.41 from
    // that axis, more than the half thickness of 0.25 plus the ball's 0.1, though the beam's
    // bounds reach to about 2.3 in x. The point (1.5, 0, -1.5) lies on the axis, 2.12 from the
    // middle of a half length of 3.
    beam.transform().SetEulerAngles({0, 45, 0});
    // Inside the unturned beam and inside the turned beam's bounds, but off the turned beam.
    Body(Ball(scene, "Off", {2, 0, 0}, 0.1f));
    // On the turned beam, far outside the unturned one.
    Body(Ball(scene, "On", {1.5f, 0, -1.5f}, 0.1f));

    Frames(scene, 1);
    EXPECT_EQ(events, (Events{"Beam hit On", "On hit Beam"}));
    EXPECT_EQ(scene.Find("Off")->transform().position(), Vector3(2, 0, 0));
    // Pushed out across the beam's narrow side, not along a world axis.
    Vector3 moved = scene.Find("On")->transform().position() - Vector3(1.5f, 0, -1.5f);
    // The shortest way out is 0.25 + 0.1 = 0.35 across the narrow side; going up would take 0.6.
    // The ball starts exactly on the axis, so either side is right and the sign of the direction
    // is ignored.
    EXPECT_GT(glm::length(moved), 0.3f);
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(moved), glm::normalize(Vector3(1, 0, 1)))), 1,
                1e-4f);
}

TEST_F(PhysicsWorldTest, ReportsComeExitsFirstThenInTheOrderTheCollidersWereMade) {
    Scene scene;
    Block(scene, "A", {0, 0, 0}, {2, 2, 2}, true);
    Block(scene, "B", {0, 0, 10}, {2, 2, 2}, true);
    Block(scene, "C", {0, 0, 10.5f}, {2, 2, 2}, true);
    SphereCollider& ball = Ball(scene, "Ball", {0, 0, 0}, 0.5f);
    Body(ball, true);
    Frames(scene, 1);
    // Drops the entry into A, so the log holds only what the jump causes.
    events.clear();
    // A reaches to z = 1, B covers 9 to 11 and C 9.5 to 11.5. One move therefore ends one overlap
    // and begins two in the same step. Within each pair, too, the collider made earlier hears
    // first.
    ball.transform().localPosition = {0, 0, 10.2f};
    Frames(scene, 1);
    EXPECT_EQ(events, (Events{"A exit Ball", "Ball exit A", "B enter Ball", "Ball enter B",
                              "C enter Ball", "Ball enter C"}));
}

TEST_F(PhysicsWorldTest, CollidersBelowABodyMoveItAndNeverMeetEachOther) {
    Scene scene;
    Road(scene);
    // Begins at z = 1, while the feet reach only to z = 0.5. The block can therefore meet the
    // sensor but not the feet.
    Block(scene, "Block", {0, 0.5f, 1.5f}, {1, 1, 1});
    GameObject& root = scene.CreateObject("Root");
    root.transform().localPosition = {0, 0.5f, 0};
    Rigidbody& body = root.AddComponent<Rigidbody>();
    GameObject& feet = Named(scene, "Feet", {0, 0, 0});
    feet.transform().SetParent(&root.transform(), false);
    CapsuleCollider& capsule = Runner(feet);
    // Reaches into the feet as well as into the block.
    GameObject& sensor = Named(scene, "Sensor", {0, 0.5f, 0.9f});
    // Passing false keeps the local placement, so the sensor starts at (0, 1, 0.9) in the world,
    // half a unit above its place after landing.
    sensor.transform().SetParent(&root.transform(), false);
    auto& sense = sensor.AddComponent<SphereCollider>();
    sense.isTrigger = true;

    EXPECT_EQ(capsule.attachedRigidbody(), &body);
    EXPECT_EQ(sense.attachedRigidbody(), &body);
    // The search for a body goes up through the ancestors; a collider that finds none is scenery.
    EXPECT_EQ(scene.Find("Road")->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    Frames(scene, 60);
    // The root carries the body down to the road; its parts keep their places under it.
    EXPECT_NEAR(root.transform().position().y, 0, 1e-3f);
    // The push out of the road must move the object that holds the body. Moving the feet instead
    // would tear them away from the root and the sensor.
    EXPECT_EQ(feet.transform().localPosition, Vector3(0));
    // The sensor starts in the block; on landing, the feet and the sensor reach the road in one
    // step, reported in the order they were made.
    EXPECT_EQ(events, (Events{"Block enter Sensor", "Sensor enter Block", "Road hit Feet",
                              "Feet hit Road", "Road enter Sensor", "Sensor enter Road"}));
}

TEST_F(PhysicsWorldTest, CapsuleResizedAtRunTimeIsTestedAtItsNewSize) {
    Scene scene;
    // A low obstacle, one level high, where the runner stands.
    Block(scene, "Low", {0, 0.5f, 0}, {1, 1, 1}, true);
    GameObject& runner = Named(scene, "Runner", {0, 0, 0});
    auto& capsule = runner.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1.5f, 0};
    capsule.height = 3;
    Body(capsule, true);

    Frames(scene, 1);
    // The capsule now spans y = 1.1 to 3 instead of 0 to 3 and clears the obstacle's top at 1 by
    // 0.1. The object does not move, so the new measures alone must end the overlap.
    capsule.center = {0, 2.05f, 0};
    capsule.height = 1.9f;
    Frames(scene, 1);
    capsule.center = {0, 1.5f, 0};
    capsule.height = 3;
    Frames(scene, 1);
    EXPECT_EQ(events, (Events{"Low enter Runner", "Runner enter Low", "Low exit Runner",
                              "Runner exit Low", "Low enter Runner", "Runner enter Low"}));
}

TEST_F(PhysicsWorldTest, ColliderTurnedIntoATriggerPassesThroughAndReportsAsATrigger) {
    Scene scene;
    Road(scene);
    GameObject& runner = Named(scene, "Runner", {0, 0, 0});
    CapsuleCollider& capsule = Runner(runner);
    Body(capsule, false, true);
    Frames(scene, 10);
    EXPECT_EQ(events, (Events{"Road hit Runner", "Runner hit Road"}));
    // The same two colliders stay in touch, but the pair changes kind: it is reported anew as a
    // trigger entry, and the road no longer holds the body up.
    capsule.isTrigger = true;
    Frames(scene, 10);
    EXPECT_EQ(events, (Events{"Road hit Runner", "Runner hit Road", "Road enter Runner",
                              "Runner enter Road"}));
    // Ten steps of free fall at 1/60 s add up to 9.81 * 55 / 3600, about 0.15.
    EXPECT_LT(runner.transform().position().y, -0.1f);
}

TEST_F(PhysicsWorldTest, LayerMatrixDecidesWhichLayersTouch) {
    struct Case {
        int ignoreA, ignoreB;
        bool rests;
    };
    // A first value of -1 means that no pair is ignored. The pair 3 and 0 is given in both orders
    // because the order must not matter; ignoring 3 with 7 must leave 3 with 0 alone.
    for (Case c : {Case{-1, -1, true}, Case{3, 0, false}, Case{0, 3, false}, Case{3, 7, true}}) {
        SCOPED_TRACE(testing::Message() << c.ignoreA << " " << c.ignoreB);
        events.clear();
        Scene scene;
        // Holds in each round, although an earlier round ignored this very pair: a new Scene
        // starts with nothing ignored.
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 0));
        if (c.ignoreA >= 0) {
            Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
            EXPECT_TRUE(Physics::GetIgnoreLayerCollision(c.ignoreB, c.ignoreA));
        }
        Road(scene);
        Block(scene, "Gate", {0, 1, 0}, {2, 2, 2}, true);
        GameObject& runner = Named(scene, "Runner", {0, 1, 0});
        // The road and the gate keep the default layer 0, so the pair 3 and 0 decides about both.
        runner.layer = 3;
        Body(Runner(runner), false, true);
        Frames(scene, 60);
        float y = runner.transform().position().y;
        if (c.rests) {
            EXPECT_NEAR(y, 0, 1e-3f);
            EXPECT_EQ(events, (Events{"Gate enter Runner", "Runner enter Gate", "Road hit Runner",
                                      "Runner hit Road"}));
        } else {
            // With the road ignored, one second of falling takes the runner from y = 1 to about
            // -4.
            EXPECT_LT(y, -1);
            EXPECT_EQ(events, Events{});
        }
    }
    Scene scene;
    Physics::IgnoreLayerCollision(3, 0);
    Physics::IgnoreLayerCollision(0, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 0));
}

TEST(PhysicsWorldDeath, LayerOutOfRangeIsFatal) {
    Scene scene;
    // Valid layers run from 0 to 31. The check here is strict, unlike the one for an object's own
    // `layer`, which may lie outside that range and then touches everything.
    EXPECT_DEATH_IF_SUPPORTED(Physics::IgnoreLayerCollision(32, 0), "there is no layer 32");
    EXPECT_DEATH_IF_SUPPORTED(Physics::GetIgnoreLayerCollision(0, -1), "there is no layer -1");
}

TEST_F(PhysicsWorldTest, HandlersMayDestroySwitchOffAndMakeCollidersDuringTheReports) {
    Scene scene;
    BoxCollider& first = Block(scene, "First", {0, 0, 0}, {2, 2, 2}, true);
    BoxCollider& second = Block(scene, "Second", {0, 0, 0}, {2, 2, 2}, true);
    Block(scene, "Third", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = Ball(scene, "Ball", {0, 0, 0}, 0.5f);
    Body(ball, true);
    first.GetComponent<Recorder>()->onReport = [&](const std::string& what) {
        // Limits the handler to the one report it is meant for, so the late trigger is made just
        // once.
        if (what != "enter Ball") return;
        first.enabled = false;
        second.enabled = false;
        // Adds a listener to the very object that is being told. It must not hear the report in
        // progress, or "First enter Ball" would be logged twice.
        first.gameObject().AddComponent<Recorder>();
        Ball(scene, "Late", {0, 0, 0}, 0.5f, true);
    };
    scene.Find("Third")->GetComponent<Recorder>()->onReport = [&](const std::string&) {
        // Destruction waits for the end of the frame, so the collider is still valid for the rest
        // of this round of reports.
        Destroy(ball.gameObject());
    };

    Frames(scene, 1);
    // First switched itself off, so the ball never hears of it; second was switched off before
    // its turn; the ball, marked for destruction, lives out the frame and hears the third.
    EXPECT_EQ(events, (Events{"First enter Ball", "Third enter Ball", "Ball enter Third"}));
    events.clear();
    Frames(scene, 2);
    // The late trigger arrived after the ball had gone: nobody is left to meet it. The ball's
    // overlaps end in silence.
    EXPECT_EQ(events, Events{});
    EXPECT_EQ(scene.Find("Ball"), nullptr);
}

TEST_F(PhysicsWorldTest, ColliderMadeDuringAReportIsReportedInTheNextStep) {
    Scene scene;
    BoxCollider& gate = Block(scene, "Gate", {0, 0, 0}, {2, 2, 2}, true);
    Body(Ball(scene, "Ball", {0, 0, 0}, 0.5f), true);
    gate.GetComponent<Recorder>()->onReport = [&](const std::string& what) {
        // The gate and the late trigger overlap too, but neither has a body, so only the ball can
        // meet the newcomer. The ball was made earlier and therefore hears of it first.
        if (what == "enter Ball") Ball(scene, "Late", {0, 0, 0}, 0.5f, true);
    };
    Frames(scene, 1);
    EXPECT_EQ(events, (Events{"Gate enter Ball", "Ball enter Gate"}));
    Frames(scene, 1);
    EXPECT_EQ(events,
              (Events{"Gate enter Ball", "Ball enter Gate", "Ball enter Late", "Late enter Ball"}));
}

TEST_F(PhysicsWorldTest, BodiesIntegrateGravityForcesVelocityAndSpin) {
    struct Case {
        std::string name;
        std::function<void(Rigidbody&)> setUp;
        int steps;
        Vector3 position, velocity;
    };
    const float dt = 0.1f;
    // Gravity, two steps of 0.1: the speed becomes 0.981 and then 1.962, and the distance is
    // 0.0981 + 0.1962 = 0.2943, which is 9.81 * 0.03. Moving before changing the speed would give
    // only 0.0981.
    const Case cases[] = {
        // Velocity first, then position: each step moves by the velocity it ends with.
        {"gravity",
         [](Rigidbody& b) { b.useGravity = true; },
         2,
         {0, -9.81f * 0.03f, 0},
         {0, -9.81f * 0.2f, 0}},
        {"force over one step only",
         [](Rigidbody& b) {
             // 100 / 2 * 0.1 gives a speed of 5 in the first step. The second step keeps it,
             // because the force is used up; both steps together move the body by 1.
             b.mass = 2;
             b.AddForce({100, 0, 0});
         },
         2,
         {1, 0, 0},
         {5, 0, 0}},
        {"kinematic ignores gravity and forces",
         [](Rigidbody& b) {
             b.isKinematic = true;
             b.useGravity = true;
             // The velocity set on a kinematic body is kept as it is but does not move the body.
             b.velocity = {1, 0, 0};
             b.AddForce({100, 0, 0});
         },
         3,
         {0, 0, 0},
         {1, 0, 0}},
        {"no mass, no push",
         [](Rigidbody& b) {
             // A body without mass must ignore the force; dividing by the mass would make its
             // velocity infinite.
             b.mass = 0;
             b.AddForce({100, 0, 0});
         },
         1,
         {0, 0, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        GameObject& o = scene.CreateObject("Body");
        Rigidbody& body = o.AddComponent<Rigidbody>();
        body.useGravity = false;
        c.setUp(body);
        Frames(scene, c.steps, dt);
        Vector3 p = o.transform().position();
        EXPECT_NEAR(glm::length(p - c.position), 0, 1e-5f) << p.x << " " << p.y << " " << p.z;
        EXPECT_NEAR(glm::length(body.velocity - c.velocity), 0, 1e-5f);
    }

    Scene scene;
    GameObject& spinner = scene.CreateObject("Spinner");
    Rigidbody& body = spinner.AddComponent<Rigidbody>();
    body.useGravity = false;
    // A quarter turn per second. One second of frames turns forward from +z to +x.
    body.angularVelocity = {0, 3.14159265f / 2, 0};
    Frames(scene, 60);
    Vector3 forward = spinner.transform().forward();
    EXPECT_NEAR(glm::length(forward - Vector3(1, 0, 0)), 0, 1e-3f);
}

TEST_F(PhysicsWorldTest, InactiveBodyStaysPut) {
    Scene scene;
    GameObject& o = scene.CreateObject("Body");
    o.AddComponent<Rigidbody>().velocity = {1, 0, 0};
    o.SetActive(false);
    // An active body would have moved by 5/60, about 0.083.
    Frames(scene, 5);
    EXPECT_EQ(o.transform().position(), Vector3(0));
}

// A collider's box follows every input of its shape, whichever changed since it was last placed:
// its own measures and centre, and the placement of its object and of each ancestor.
TEST(ColliderBounds, FollowEveryChangeOfTheirInputs) {
    Scene scene;
    GameObject& top = scene.CreateObject("Top");
    GameObject& other = scene.CreateObject("Other");
    GameObject& mid = scene.CreateObject("Mid");
    GameObject& leaf = scene.CreateObject("Leaf");
    mid.transform().SetParent(&top.transform());
    leaf.transform().SetParent(&mid.transform());
    other.transform().localPosition = {0, 0, 100};
    auto& box = leaf.AddComponent<BoxCollider>();
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vector3 min, max;
    };
    // The cases build on one another: each change is applied to the box as the earlier ones left
    // it, so their order matters. After the quarter turn, for example, the leaf's offset of 3
    // along z points along x, and the box's width of 2 lies along z. The move to another parent
    // leaves the leaf's own local values untouched, so comparing only those would miss it; the
    // doubling and the turn vanish, and z becomes 100 + 3.
    const Case cases[] = {
        {"none", [] {}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"size",
         [&] {
             box.size = {2, 1, 1};
         },
         {-1, -0.5f, -0.5f},
         {1, 0.5f, 0.5f}},
        {"centre",
         [&] {
             box.center = {0, 1, 0};
         },
         {-1, 0.5f, -0.5f},
         {1, 1.5f, 0.5f}},
        {"object moved",
         [&] {
             leaf.transform().localPosition = {0, 0, 3};
         },
         {-1, 0.5f, 2.5f},
         {1, 1.5f, 3.5f}},
        {"ancestor scaled",
         [&] {
             top.transform().localScale = {1, 2, 1};
         },
         {-1, 1, 2.5f},
         {1, 3, 3.5f}},
        {"ancestor turned",
         [&] {
             mid.transform().SetLocalEulerAngles({0, 90, 0});
         },
         {2.5f, 1, -1},
         {3.5f, 3, 1}},
        {"to a parent with the same local placement",
         [&] { leaf.transform().SetParent(&other.transform(), false); },
         {-1, 0.5f, 102.5f},
         {1, 1.5f, 103.5f}},
        {"to the top",
         [&] { leaf.transform().SetParent(nullptr, false); },
         {-1, 0.5f, 2.5f},
         {1, 1.5f, 3.5f}},
    };
    for (const Case& c : cases) {
        c.apply();
        // Asked for after every change and without any Step in between. Each answer must be
        // current at once, even though the box was already worked out for the previous case.
        const Bounds b = box.bounds();
        ExpectNear(b.min, c.min, c.change);
        ExpectNear(b.max, c.max, c.change);
    }
}

// The body a collider moves with is found again when the bodies or its ancestors change: a
// collider that gains a body above it meets scenery as that body's part, and one taken out from
// under the body is scenery again.
TEST_F(PhysicsWorldTest, ColliderJoinsTheBodyMadeAboveItAndLeavesItWhenTakenOut) {
    Scene scene;
    Block(scene, "Wall", {0, 0, 0}, {1, 1, 1});
    GameObject& holder = Named(scene, "Holder", {0, 0, 0});
    GameObject& part = Named(scene, "Part", {0, 0.5f, 0});
    part.transform().SetParent(&holder.transform());
    // Overlaps the wall from the start, but neither collider has a body yet, so the pair is not
    // reported.
    part.AddComponent<BoxCollider>().isTrigger = true;
    Frames(scene, 2);
    EXPECT_EQ(events, Events{});
    // The holder has no collider of its own. The body counts for the part below it, and the
    // overlap that was there all along is now a trigger entry.
    holder.AddComponent<Rigidbody>().isKinematic = true;
    Frames(scene, 2);
    EXPECT_EQ(events, (Events{"Wall enter Part", "Part enter Wall"}));
    events.clear();
    // The part stays where it is and still overlaps the wall; what the pair loses is its body.
    // Both colliders remain enabled, so the end is reported, unlike the silent end after switching
    // off.
    part.transform().SetParent(nullptr);
    Frames(scene, 2);
    EXPECT_EQ(events, (Events{"Wall exit Part", "Part exit Wall"}));
}

// A layer out of range touches every layer, even one the matrix keeps from all the others, and
// scenery on a layer that touches none of the moving volumes' layers is never met.
TEST_F(PhysicsWorldTest, LayersOutOfRangeTouchEverythingAndIgnoredOnesNothing) {
    struct Case {
        int sceneryLayer, bodyLayer;
        bool meets;
    };
    for (Case c : {Case{40, 3, true}, Case{3, -1, true}, Case{5, 3, false}, Case{3, 3, false}}) {
        SCOPED_TRACE(testing::Message() << c.sceneryLayer << " " << c.bodyLayer);
        events.clear();
        Scene scene;
        // Layer 3 is kept from all 32 layers, itself included. This has to follow the making of
        // the Scene, since each new one starts with nothing ignored.
        for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(3, b);
        BoxCollider& gate = Block(scene, "Gate", {0, 0, 0}, {2, 2, 2}, true);
        // 40 and -1 have no row in the matrix, so they meet even layer 3. With layers 5 and 3, or
        // 3 on both sides, the matrix applies and nothing is heard.
        gate.gameObject().layer = c.sceneryLayer;
        BoxCollider& piece = Block(scene, "Piece", {0, 0, 0}, {1, 1, 1});
        piece.gameObject().layer = c.bodyLayer;
        Body(piece, true);
        Frames(scene, 2);
        EXPECT_EQ(events, (c.meets ? Events{"Gate enter Piece", "Piece enter Gate"} : Events{}));
    }
}

// Pieces that have stood still for many steps are looked up apart from the rest: whatever then
// changes about one is seen in the next step, as it would be in a piece that never stood still.
TEST_F(PhysicsWorldTest, PieceLongAtRestIsMetAsSoonAsItOrWhatHoldsItChanges) {
    struct Case {
        std::string name;
        bool startsInside;
        std::function<void(Scene&, BoxCollider& piece)> change;
        Events heard;  // after the change
    };
    const Case cases[] = {
        {"moved onto the gate",
         false,
         [](Scene&, BoxCollider& p) {
             p.transform().localPosition = {0, 0, 0};
         },
         {"Gate enter Piece", "Piece enter Gate"}},
        {"its holder moved",
         false,
         [](Scene&, BoxCollider& p) {
             p.transform().parent()->localPosition = {0, 0, -40};
         },
         {"Gate enter Piece", "Piece enter Gate"}},
        {"grown to the gate",
         false,
         [](Scene&, BoxCollider& p) {
             // Centred at z = 40, a length of 82 reaches from -1 to 81 and so into the gate, which
             // ends at 1.
             p.size = {2, 2, 82};
         },
         {"Gate enter Piece", "Piece enter Gate"}},
        {"moved away from the gate",
         true,
         [](Scene&, BoxCollider& p) {
             p.transform().localPosition = {0, 0, 80};
         },
         {"Gate exit Piece", "Piece exit Gate"}},
        // Still a trigger pair, so the same contact, heard of once.
        {"made a trigger", true, [](Scene&, BoxCollider& p) { p.isTrigger = true; }, {}},
        {"destroyed", true, [](Scene& s, BoxCollider& p) { s.Destroy(p.gameObject()); }, {}},
        {"switched off", true, [](Scene&, BoxCollider& p) { p.gameObject().SetActive(false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Scene scene;
        // The gate is a kinematic trigger: it pairs with solid scenery.
        Body(Block(scene, "Gate", {0, 0, 0}, {2, 2, 2}, true), true);
        GameObject& holder = scene.CreateObject("Holder");
        // The piece's local z is 40, so a holder at -40 puts it in the middle of the gate and a
        // holder at 0 leaves it well outside. "Moved away" then ends at 80 - 40 = 40.
        holder.transform().localPosition = {0, 0, c.startsInside ? -40.0f : 0.0f};
        BoxCollider& piece = Block(scene, "Piece", {0, 0, 40}, {2, 2, 2});
        piece.transform().SetParent(&holder.transform(), false);
        // Must stay long enough for the piece to count as standing still; with fewer steps the
        // cases could pass without ever testing the separate lookup.
        Frames(scene, 30);
        const Events before =
            c.startsInside ? Events{"Gate enter Piece", "Piece enter Gate"} : Events{};
        EXPECT_EQ(events, before);
        events.clear();
        c.change(scene, piece);
        // The second frame shows that the change is reported once and not again. For a piece
        // destroyed or switched off, both frames must stay silent.
        Frames(scene, 2);
        EXPECT_EQ(events, c.heard);
    }
}
