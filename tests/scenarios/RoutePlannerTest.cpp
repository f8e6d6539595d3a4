// The autopilot's choices on course pieces laid out by hand: the passage each shape fits, the
// gate half whose shape gets through behind it, the pickups it goes for, the moves it has no
// time for, and how a person's hand changes them. Body sizes are measured from the game's own
// body templates.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "autopilot/CourseView.h"
#include "autopilot/RoutePlanner.h"
#include "autopilot/ShapeProfile.h"
#include "content/Content.h"
#include "platform/core/Random.h"
#include "runners/RunnerTables.h"

namespace {
constexpr float rowZ = 20;
// A person's hand: a fifth of a second late, missing by 20 canvas pixels.
const Hand careful{0.2f, 20, 2000};

// The wall block of `lane` (its middle x) at `level`, in the row at z.
Bounds Block(float lane, int level, float z = rowZ) {
    return {Vector3(lane - 0.5f, static_cast<float>(level), z - 0.5f),
            Vector3(lane + 0.5f, static_cast<float>(level + 1), z + 0.5f)};
}

Bounds Diamond(float lane, float z, int level = 0) {
    const Vector3 c(lane, static_cast<float>(level) + 0.5f, z);
    return {c - Vector3(0.35f), c + Vector3(0.35f)};
}

CourseView::Piece Moving(const Bounds& b, Vector3 velocity = Vector3(0)) {
    return {b, velocity, false, b};
}

CourseView::Piece TurningBack(const Bounds& b, const Bounds& range) {
    return {b, Vector3(0), true, range};
}

// A row of full stacks, levels 0 to 2, on the twelve lanes, but for the lanes in `open`, which
// get the levels in `left` instead.
void Row(CourseView& view, const std::set<float>& open, const std::vector<int>& left,
         float z = rowZ) {
    for (float lane = -5.5f; lane < 6; lane += 1) {
        const bool passage = open.count(lane) > 0;
        for (int level = 0; level < 3; ++level) {
            const bool kept = std::find(left.begin(), left.end(), level) != left.end();
            if (!passage || kept) view.pieces.push_back(Moving(Block(lane, level, z)));
        }
    }
}

class RoutePlannerTest : public ::testing::Test {
  protected:
    // Measured once for the suite; each test starts on a fresh process without the content.
    static void SetUpTestSuite() {
        Content::RegisterAll();
        profiles = ShapeProfile::MeasureBodies();
    }
    static inline std::array<ShapeProfile, 7> profiles;
};

struct Passage {
    const char* name;
    int32_t shape;
    std::set<float> lanes;
    // The levels left standing in the passage's lanes.
    std::vector<int> left;
    float expected;
};

class PassageTest : public RoutePlannerTest, public ::testing::WithParamInterface<Passage> {};

TEST_P(PassageTest, SteersToThePassageTheBodyFits) {
    const Passage& c = GetParam();
    CourseView view;
    Row(view, c.lanes, c.left);
    RoutePlanner planner(profiles);
    EXPECT_FLOAT_EQ(planner.Steer(view, {0, 0, c.shape}).x, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PassageTest,
    ::testing::Values(Passage{"NormalUnderAnOpening", TransformId::Normal, {2.5f}, {2}, 2.5f},
                      Passage{"ShortUnderARaisedWall", TransformId::Short, {-1.5f}, {1, 2}, -1.5f},
                      Passage{"TallOverABlockOnTheRoad", TransformId::Tall, {0.5f}, {0}, 0.5f},
                      Passage{"ThinThroughASlit", TransformId::Thin, {-3.5f}, {}, -3.5f},
                      // Not the one-lane gap, which is nearer.
                      Passage{"FatThroughTwoLanes", TransformId::Fat, {-1.5f, 1.5f, 2.5f}, {}, 2},
                      Passage{"WingedOverALowWall", TransformId::Winged, {-0.5f}, {0, 1}, -0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutePlannerTest, ARowWithoutAPassageForTheBodyIsStillCrossedWhereItCostsLeast) {
    CourseView view;
    // Walls two levels high on every lane, only one block in lane 1.5: a Normal body hits
    // something anywhere, and least there.
    Row(view, {-5.5f, -4.5f, -3.5f, -2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f},
        {0, 1});
    view.pieces.erase(view.pieces.begin() + 2 * 7);  // lane 1.5, level 0
    RoutePlanner planner(profiles);
    EXPECT_FLOAT_EQ(planner.Steer(view, {0, 0, TransformId::Normal}).x, 1.5f);
}

struct GateCase {
    const char* name;
    std::array<int32_t, 2> offers;
    bool right;
};

class GateTest : public RoutePlannerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, TakesTheHalfWhoseShapeGetsThroughBehindTheGate) {
    const GateCase& c = GetParam();
    CourseView view;
    CourseView::Gate gate;
    gate.volume = {Vector3(-6, 0, 9.8f), Vector3(6, 4, 10.2f)};
    gate.offers = c.offers;
    view.gates.push_back(gate);
    // Behind the gate: raised walls on every lane but one, which only the Short body passes,
    // twice; then a row of openings two levels high, which it passes too.
    for (float z : {20.0f, 30.0f}) Row(view, {-2.5f}, {1, 2}, z);
    RoutePlanner planner(profiles);
    const float x = planner.Steer(view, {0, 0, TransformId::Normal}).x;
    ASSERT_TRUE(planner.ChoiceAhead());
    EXPECT_EQ(*planner.ChoiceAhead(), TransformId::Short);
    EXPECT_EQ(x > 0, c.right) << "steers to x " << x;
}

INSTANTIATE_TEST_SUITE_P(
    Halves, GateTest,
    ::testing::Values(GateCase{"ShortOnTheLeft", {TransformId::Short, TransformId::Tall}, false},
                      GateCase{"ShortOnTheRight", {TransformId::Tall, TransformId::Short}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutePlannerTest, GoesForTheDiamondWorthMostAmongOpenPassages) {
    CourseView view;
    Row(view, {-3.5f, 3.5f}, {2});
    view.pickups.push_back({Diamond(-3.5f, rowZ), 1});
    view.pickups.push_back({Diamond(3.5f, rowZ), 5});
    RoutePlanner planner(profiles);
    EXPECT_FLOAT_EQ(planner.Steer(view, {0, 0, TransformId::Normal}).x, 3.5f);
}

TEST_F(RoutePlannerTest, LeavesADiamondItHasNoTimeToReach) {
    CourseView view;
    // The row is a unit ahead: too close to cross the road for the diamond on the far side.
    Row(view, {-4.5f, 4.5f}, {2}, 2);
    view.pickups.push_back({Diamond(4.5f, 2), 5});
    RoutePlanner planner(profiles);
    EXPECT_FLOAT_EQ(planner.Steer(view, {-4.5f, 0, TransformId::Normal}).x, -4.5f);
}

struct Mover {
    const char* name;
    CourseView::Piece piece;
    float expected;
};

class MoverTest : public RoutePlannerTest, public ::testing::WithParamInterface<Mover> {};

TEST_P(MoverTest, KeepsOutOfWhereAMovingPieceWillBe) {
    CourseView view;
    view.pieces.push_back(GetParam().piece);
    RoutePlanner planner(profiles);
    EXPECT_FLOAT_EQ(planner.Steer(view, {0, 0, TransformId::Normal}).x, GetParam().expected);
}

// A shot 0.6 wide at z 7.5 flying across the road: seen at x -4, it is past the middle by the
// time the runner gets there, so the runner keeps left of it; a door that has slid in and out
// again may be anywhere it went.
const Bounds Shot{Vector3(-4.3f, 0.4f, 7.2f), Vector3(-3.7f, 0.7f, 7.8f)};
const Bounds Door{Vector3(-6, 0, 7.1f), Vector3(-5.5f, 0.9f, 7.9f)};
const Bounds DoorWay{Vector3(-6, 0, 7.1f), Vector3(-1.8f, 0.9f, 7.9f)};

INSTANTIATE_TEST_SUITE_P(
    Pieces, MoverTest,
    ::testing::Values(Mover{"StillShot", Moving(Shot), 0},
                      Mover{"ShotFlyingAcross", Moving(Shot, Vector3(12, 0, 0)), -1},
                      Mover{"ShotFlyingAway", Moving(Shot, Vector3(-12, 0, 0)), 0},
                      Mover{"DoorThatTurnsBack", TurningBack(Door, DoorWay), 0},
                      Mover{"DoorThatTurnsBackToTheMiddle",
                            TurningBack(Door, {DoorWay.min, Vector3(0.5f, 0.9f, 7.9f)}), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutePlannerTest, AGateIsTakenAwayFromTheShotsOfACannonBehindIt) {
    CourseView view;
    CourseView::Gate gate;
    gate.volume = {Vector3(-6, 0, 9.8f), Vector3(6, 4, 10.2f)};
    gate.offers = {TransformId::Normal, TransformId::Tall};
    view.gates.push_back(gate);
    // Shots at level 2 cross the whole road: over a Normal body, into a Tall one.
    const Bounds line{Vector3(-6, 2, 19.5f), Vector3(6, 2.8f, 20.5f)};
    view.pieces.push_back(TurningBack(line, line));
    RoutePlanner planner(profiles);
    EXPECT_LT(planner.Steer(view, {0, 0, TransformId::Short}).x, 0);
    EXPECT_EQ(planner.ChoiceAhead(), TransformId::Normal);
}

struct HandCase {
    const char* name;
    Hand hand;
    float expected;
};

class WideGapTest : public RoutePlannerTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(WideGapTest, AHandThatMissesGoesForTheMiddleOfTheWidestGap) {
    CourseView view;
    // A slit right ahead, and a gap of three lanes further off.
    Row(view, {0.5f, -4.5f, -3.5f, -2.5f}, {});
    RoutePlanner planner(profiles, GetParam().hand);
    EXPECT_FLOAT_EQ(planner.Steer(view, {0, 0, TransformId::Normal}).x, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Hands, WideGapTest,
                         ::testing::Values(HandCase{"Perfect", {}, 0.5f},
                                           HandCase{"Careful", careful, -3.5f},
                                           HandCase{"Relaxed", {0.2f, 60, 2000}, -3.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

class LateHandTest : public RoutePlannerTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(LateHandTest, GoesForADistantDiamondOnlyWhenTheHandGetsThereInTime) {
    CourseView view;
    // Eight units ahead, across the whole road.
    Row(view, {-4.5f, 4.5f}, {2}, 8);
    view.pickups.push_back({Diamond(4.5f, 8), 5});
    RoutePlanner planner(profiles, GetParam().hand);
    EXPECT_FLOAT_EQ(planner.Steer(view, {-4.5f, 0, TransformId::Normal}).x, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Hands, LateHandTest,
                         ::testing::Values(HandCase{"Perfect", {}, 4.5f},
                                           HandCase{"LateTouches", {0.2f, 0, 0}, -4.5f},
                                           HandCase{"SlowFinger", {0, 0, 600}, -4.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutePlannerTest, ARunnerAtRestKeepsToItsPlaceWhileItIsClearAndAimsAfreshWhenItIsNot) {
    CourseView view;
    Row(view, {1.5f, 2.5f, 3.5f}, {});
    RoutePlanner planner(profiles, careful);
    const RoutePlanner::Aim clear = planner.Steer(view, {2.2f, 0, TransformId::Normal, true});
    EXPECT_TRUE(clear.hold) << "no new aim, which might miss, where the runner is clear";
    EXPECT_FLOAT_EQ(clear.x, 2.2f);
    const RoutePlanner::Aim grazing = planner.Steer(view, {1.1f, 0, TransformId::Normal, true});
    EXPECT_FALSE(grazing.hold) << "at rest against the block beside the gap";
    EXPECT_FLOAT_EQ(grazing.x, 2.5f);
}

TEST_F(RoutePlannerTest, MeasuringTheBodiesLeavesTheCourseOfASeedAlone) {
    // The course is drawn from the shared generator; the autopilot must not draw from it.
    Content::RegisterAll();
    Random::InitState(17);
    const int first = Random::Range(0, 1 << 30);
    Random::InitState(17);
    ShapeProfile::MeasureBodies();
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

TEST_F(RoutePlannerTest, MeasuredBodiesFitTheirOwnPassagesAndNoOthers) {
    // A Short body fits under a block at level 1; a Normal one does not; a Winged body flies
    // over a wall two levels high; a Fat body is wider than one lane.
    EXPECT_FALSE(profiles[TransformId::Short].MeetsHeight(Block(0, 1), 0.05f, true));
    EXPECT_TRUE(profiles[TransformId::Normal].MeetsHeight(Block(0, 1), 0.05f, true));
    EXPECT_FALSE(profiles[TransformId::Normal].MeetsHeight(Block(0, 2), 0.05f, true));
    EXPECT_FALSE(profiles[TransformId::Winged].MeetsHeight(Block(0, 1), 0.05f, true));
    EXPECT_TRUE(profiles[TransformId::Winged].MeetsHeight(Block(0, 2), 0.05f, true));
    EXPECT_TRUE(profiles[TransformId::Tall].jumps);
    EXPECT_GT(profiles[TransformId::Tall].jumpReach, 1)
        << "the jump starts before the block is reached";
    EXPECT_FALSE(profiles[TransformId::Tall].MeetsHeight(Block(0, 0), 0.05f, true))
        << "jumped over";
    EXPECT_TRUE(profiles[TransformId::Tall].MeetsHeight(Block(0, 0), 0.05f, false))
        << "unless it cannot jump";
    EXPECT_GT(profiles[TransformId::Fat].halfWidth, 0.5f);
    EXPECT_LT(profiles[TransformId::Thin].halfWidth, 0.5f);
}
}  // namespace
