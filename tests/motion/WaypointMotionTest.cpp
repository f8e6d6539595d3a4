#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "motion/LocalMove.h"
#include "motion/LocalResize.h"
#include "motion/LocalRotate.h"
#include "motion/Move.h"
#include "motion/Rotate.h"
#include "platform/core/Scene.h"

namespace {

// Frames of 1/64 s keep the timing sums exact, so each case can name the frame a leg ends in.
constexpr float frameTime = 1.0f / 64.0f;

// Each member drives one property, read here as a 4-vector: a position or scale with w 0, or a
// rotation's quaternion (x, y, z, w). The timing cases move it along one axis, a number s, so one
// table serves all five. The moving object sits under a parent that is shifted, turned and
// scaled, which would show a world member working in local space or the other way round.
struct Member {
    const char* name;
    bool rotation;
    bool world;
    WaypointMotion& (*add)(GameObject&);
    Vector3 (*waypoint)(float s);
    void (*set)(Transform&, const Vector3& waypoint);
    Vector4 (*value)(const Transform&);
};

void PrintTo(const Member& member, std::ostream* out) {
    *out << member.name;
}

Vector4 Components(const Quaternion& q) {
    return Vector4(q.x, q.y, q.z, q.w);
}

Vector3 Offset(float s) {
    return Vector3(1, s, 2);
}
Vector3 Factors(float s) {
    return Vector3(1, s, 1);
}
Vector3 Yawed(float s) {
    return Vector3(0, s, 0);
}

const Member members[] = {
    {"Move", false, true, [](GameObject& o) -> WaypointMotion& { return o.AddComponent<Move>(); },
     Offset, [](Transform& t, const Vector3& w) { t.SetPosition(w); },
     [](const Transform& t) { return Vector4(t.position(), 0); }},
    {"LocalMove", false, false,
     [](GameObject& o) -> WaypointMotion& { return o.AddComponent<LocalMove>(); }, Offset,
     [](Transform& t, const Vector3& w) { t.localPosition = w; },
     [](const Transform& t) { return Vector4(t.localPosition, 0); }},
    {"LocalResize", false, false,
     [](GameObject& o) -> WaypointMotion& { return o.AddComponent<LocalResize>(); }, Factors,
     [](Transform& t, const Vector3& w) { t.localScale = w; },
     [](const Transform& t) { return Vector4(t.localScale, 0); }},
    {"Rotate", true, true,
     [](GameObject& o) -> WaypointMotion& { return o.AddComponent<Rotate>(); }, Yawed,
     [](Transform& t, const Vector3& w) { t.SetRotation(Math::Euler(w)); },
     [](const Transform& t) { return Components(t.rotation()); }},
    {"LocalRotate", true, false,
     [](GameObject& o) -> WaypointMotion& { return o.AddComponent<LocalRotate>(); }, Yawed,
     [](Transform& t, const Vector3& w) { t.localRotation = Math::Euler(w); },
     [](const Transform& t) { return Components(t.localRotation); }},
};

// The number s of a member's value: the y of a vector, the yaw of a rotation in (-180, 180].
float Read(const Member& member, const Transform& t) {
    Vector4 v = member.value(t);
    if (!member.rotation) return v.y;
    float degrees = glm::degrees(2 * std::atan2(v.y, v.w));
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

GameObject& MoverUnder(Scene& scene, const Vector3& position, const Vector3& euler, float scale) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.transform().localPosition = position;
    parent.transform().localRotation = Math::Euler(euler);
    parent.transform().localScale = Vector3(scale);
    GameObject& mover = scene.CreateObject("Mover");
    mover.transform().SetParent(&parent.transform(), false);
    return mover;
}

// Done just before the given frame (counted from 1).
struct Action {
    int frame;
    std::optional<float> velocity;  // units per frame
    std::optional<bool> enabled;
    bool begin = false;
    bool stop = false;
};

struct Case {
    const char* name;
    float start;
    std::vector<float> waypoints;
    float velocity;  // units (degrees) per frame
    int delayFrames;
    bool loop;
    bool autoBegin;
    std::vector<Action> actions;
    std::vector<float> trace;  // s after each frame
    bool rotationsOnly = false;
};

// Leg lengths are kept off whole frames, so rounding in a leg's length cannot move its end by a
// frame; the frame after an arrival shows whether the rest of a frame was carried on.
const Case cases[] = {
    {"NoPauseMovesInTheFirstFrameAndRestsOnTheLastWaypoint",
     0,
     {3.5f},
     1,
     0,
     false,
     true,
     {},
     {1, 2, 3, 3.5f, 3.5f, 3.5f}},
    {"PauseBeforeTheFirstLegAndTheFrameItEndsInMovesNothing",
     0,
     {3.5f},
     1,
     2,
     false,
     true,
     {},
     {0, 0, 1, 2, 3, 3.5f, 3.5f}},
    {"WithoutAutoBeginNothingHappensUntilBegin",
     0,
     {2.5f},
     1,
     0,
     false,
     false,
     {{3, {}, {}, true}},
     {0, 0, 1, 2, 2.5f, 2.5f}},
    {"SingleLoopingWaypointIsReachedOnceThenOnlyPauses",
     0,
     {2.5f},
     1,
     2,
     true,
     true,
     {},
     {0, 0, 1, 2, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f}},
    {"LoopVisitsInOrderPausesAtTheLastAndTravelsBackAtTheSameRate",
     0,
     {1.25f, 3.5f, 4.75f},
     1,
     2,
     true,
     true,
     {},
     {0, 0, 1, 1.25f, 2.25f, 3.25f, 3.5f, 4.5f, 4.75f, 4.75f, 3.75f, 2.75f, 1.75f, 1.25f, 2.25f}},
    {"RepeatedWaypointInALoopSkipsTheRestOfTheLap",
     0,
     {1.5f, 3.25f, 3.25f, 4.5f},
     1,
     2,
     true,
     true,
     {},
     {0, 0, 1, 1.5f, 2.5f, 3.25f, 3.25f, 3.25f, 2.25f, 1.5f, 2.5f, 3.25f, 3.25f}},
    {"RepeatedWaypointWithoutLoopEndsTheRun",
     0,
     {1.5f, 3.25f, 3.25f, 4.5f},
     1,
     2,
     false,
     true,
     {},
     {0, 0, 1, 1.5f, 2.5f, 3.25f, 3.25f, 3.25f, 3.25f}},
    {"StandingOnTheFirstWaypointEndsTheRunAtOnce",
     2.5f,
     {2.5f, 4.25f},
     1,
     0,
     false,
     true,
     {},
     {2.5f, 2.5f, 2.5f}},
    {"StandingOnTheFirstWaypointWithLoopOnlyPauses",
     2.5f,
     {2.5f, 4.25f},
     1,
     2,
     true,
     true,
     {},
     {2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f}},
    {"LoopEndingOnItsFirstWaypointStopsAfterOneLap",
     0,
     {1.5f, 3.25f, 1.5f},
     1,
     0,
     true,
     true,
     {},
     {1, 1.5f, 2.5f, 3.25f, 2.25f, 1.5f, 1.5f, 1.5f}},
    {"VelocityChangedDuringALegCountsFromTheNextLeg",
     0,
     {3.5f, 0.25f},
     1,
     0,
     false,
     true,
     {{2, 2.0f, {}, false}},
     {1, 2, 3, 3.5f, 1.5f, 0.25f, 0.25f}},
    {"BeginDuringARunRestartsFromTheFirstWaypointWithAFreshPause",
     0,
     {1.5f, 4.25f},
     1,
     2,
     false,
     true,
     {{4, 0.5f, {}, false}, {6, 1.0f, {}, true}},
     {0, 0, 1, 1.5f, 2, 2, 2, 1.5f, 2.5f, 3.5f, 4.25f, 4.25f}},
    {"SwitchedOffItKeepsItsStateAndCarriesOn",
     0,
     {3.5f},
     1,
     0,
     false,
     true,
     {{2, {}, false, false}, {4, {}, true, false}},
     {1, 1, 1, 2, 3, 3.5f, 3.5f}},
    {"StopEndsTheLegWhereTheValueStandsUntilTheNextBegin",
     0,
     {3.5f},
     1,
     0,
     false,
     true,
     {{3, {}, {}, false, true}, {5, {}, {}, true}},
     {1, 2, 2, 2, 3, 3.5f, 3.5f}},
    {"StopEndsALoopForGood",
     0,
     {2.5f},
     1,
     2,
     true,
     true,
     {{4, {}, {}, false, true}},
     {0, 0, 1, 1, 1, 1, 1, 1, 1}},
    {"StopDuringThePauseLeavesNoLegToFollow",
     0,
     {2.5f},
     1,
     3,
     false,
     true,
     {{2, {}, {}, false, true}},
     {0, 0, 0, 0, 0, 0, 0}},
    {"NoRateNoMotion", 0, {3.5f}, 0, 0, true, true, {}, {0, 0, 0}},
    {"RotationWithinTheDotThresholdIsALegOfNoLength",
     0.05f,
     {0, 40},
     1,
     0,
     false,
     true,
     {},
     {0.05f, 0.05f, 0.05f},
     true},
    {"RotationWithinTheThresholdCountsWhicheverSignTheQuaternionHas",
     0.05f,
     {360, 40},
     1,
     0,
     false,
     true,
     {},
     {0.05f, 0.05f, 0.05f},
     true},
    {"RotationJustBeyondTheThresholdIsAShortLeg",
     0.5f,
     {0, 10.25f},
     1,
     0,
     false,
     true,
     {},
     {0, 1, 2},
     true},
    {"RotationTakesTheShorterWayRound",
     0,
     {350.5f},
     1,
     0,
     false,
     true,
     {},
     {-1, -2, -3, -4, -5, -6, -7, -8, -9, -9.5f, -9.5f},
     true},
};

struct MotionTest : ::testing::TestWithParam<Member> {};

TEST_P(MotionTest, FollowsTheTimingRules) {
    const Member& member = GetParam();
    for (const Case& c : cases) {
        if (c.rotationsOnly && !member.rotation) continue;
        SCOPED_TRACE(c.name);
        Scene scene;
        GameObject& mover = MoverUnder(scene, Vector3(3, 5, 7), Vector3(0, 30, 0), 2);
        member.set(mover.transform(), member.waypoint(c.start));

        WaypointMotion& motion = member.add(mover);
        for (float s : c.waypoints) motion.targets.push_back(member.waypoint(s));
        motion.velocity = c.velocity / frameTime;
        motion.delayTime = c.delayFrames * frameTime;
        motion.loop = c.loop;
        motion.autoBegin = c.autoBegin;

        const float tolerance = member.rotation ? 2e-3f : 1e-4f;
        for (int frame = 1; frame <= static_cast<int>(c.trace.size()); ++frame) {
            for (const Action& a : c.actions) {
                if (a.frame != frame) continue;
                if (a.velocity) motion.velocity = *a.velocity / frameTime;
                if (a.enabled) motion.enabled = *a.enabled;
                if (a.begin) motion.Begin();
                if (a.stop) motion.Stop();
            }
            scene.Step(frameTime);
            EXPECT_NEAR(Read(member, mover.transform()), c.trace[frame - 1], tolerance)
                << "after frame " << frame;
        }
    }
}

// A leg between full 3D values, 2.5 frames long by the member's own measure (straight-line
// distance, or the angle between the rotations): each frame covers its share of what is left,
// and the third lands exactly on the waypoint.
TEST_P(MotionTest, CrossesAFullLegInItsOwnMeasureAndEndsExactlyOnTheWaypoint) {
    const Member& member = GetParam();
    const std::pair<Vector3, Vector3> legs[] = {{{0.1f, 0.7f, 0.3f}, {3.3f, -2.9f, 12.7f}},
                                                {{10, 20, 30}, {-35, 80, 170}}};
    for (const auto& [from, to] : legs) {
        Scene scene;
        GameObject& mover = MoverUnder(scene, Vector3(-2, 1, 4), Vector3(10, -60, 5), 1.5f);
        Transform& t = mover.transform();
        member.set(t, from);
        const Vector4 start = member.value(t);
        member.set(t, to);
        Vector4 end = member.value(t);
        member.set(t, from);
        float length = glm::distance(from, to);
        if (member.rotation) {
            if (glm::dot(start, end) < 0) end = -end;
            Quaternion a = Math::Euler(from), b = Math::Euler(to);
            Quaternion between = glm::inverse(a) * b;
            length = glm::degrees(glm::angle(between.w < 0 ? -between : between));
        }

        WaypointMotion& motion = member.add(mover);
        motion.targets = {to};
        motion.velocity = length / (2.5f * frameTime);
        motion.autoBegin = true;

        Vector4 expected = start;
        for (float share : {0.4f, 1 / 1.5f}) {
            expected += (end - expected) * share;
            if (member.rotation) expected = glm::normalize(expected);
            scene.Step(frameTime);
            Vector4 now = member.value(t);
            if (glm::dot(now, end) < 0) now = -now;
            EXPECT_LT(glm::distance(now, expected), 1e-4f) << "share " << share;
        }
        scene.Step(frameTime);
        Vector4 now = member.value(t);
        if (glm::dot(now, end) < 0) now = -now;
        // A world value comes back through the parents' matrices; a local one is set as it is.
        if (member.world) {
            EXPECT_LT(glm::distance(now, end), 1e-5f);
        } else {
            EXPECT_EQ(now, end);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Members, MotionTest, ::testing::ValuesIn(members),
                         [](const ::testing::TestParamInfo<Member>& info) {
                             return std::string(info.param.name);
                         });

TEST(MotionTest, BeginWithoutWaypointsIsAProgrammingError) {
    Scene scene;
    Move& move = scene.CreateObject("Mover").AddComponent<Move>();
    move.velocity = 1;
    EXPECT_DEATH(move.Begin(), "Mover has no waypoint");
}

}  // namespace
