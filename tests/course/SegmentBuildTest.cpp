/*
 * Checks single segment builds piece by piece: row positions, shapes, colours, labels, hazards and
 * the order of random draws. The tests share one pattern: make a stage, set the shape or level,
 * add a segment, seed the generator, build, and read back what was placed. Where a result hangs on
 * a certain draw, a second generator with the same seed repeats the draws in the same order.
 * Adding, dropping or reordering a draw in the builders therefore breaks these tests even if the
 * course still looks right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "CourseStage.h"
#include "course/Course.h"
#include "course/Segment.h"
#include "data/Data.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RichText3D.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {

// Swings stand beside the obstacles here so that a row holding only a swing still counts as a row.
// Slopes, columns, diamonds and speed-ups do not count.
const char* const RowPieces[] = {"Obstacles/Wall",      "Obstacles/Cannon", "Obstacles/Gate",
                                 "Obstacles/Propeller", "Obstacles/Spike",  "Triggers/Swing"};

// The z of every row that placed an obstacle, in increasing order.
std::vector<float> ObstacleRows(const CourseBuild& build) {
    // The set folds the many pieces of a row into one z and sorts them.
    std::set<float> rows;
    for (const char* path : RowPieces) {
        for (const CoursePiece* piece : PiecesOf(build, path)) rows.insert(PositionOf(*piece).z);
    }
    return {rows.begin(), rows.end()};
}

// The colour is looked up in two steps, from shape to colour id and from there to the table. On an
// unchanged stage shape 4 takes entry 5.
Color Lighter(const CourseStage& stage, int transformId) {
    return Data::LighterColor[stage.run.colorIdList[transformId]];
}

Color Lightest(const CourseStage& stage, int transformId) {
    return Data::LightestColor[stage.run.colorIdList[transformId]];
}

}  // namespace

// Compares the rows found with the full expected list, so a missing row fails as much as a
// misplaced one.
TEST(SegmentBuild, RowsStartAtTwoBehindAGateAtFourWithoutAndAtSixForFat) {
    for (bool gate : {false, true}) {
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            CourseStage stage(12);
            stage.player.transformId = static_cast<int32_t>(seed % 7);
            Segment& segment = stage.AddSegment(120, gate);
            Random::InitState(seed);
            const CourseBuild& build = stage.Build(segment);
            // The shape is read from the build, not the player, because behind a gate the layout
            // follows an offered shape. For a segment at 120 the first row stands at 147.5 for
            // shape 4, else at 127.5 with a gate and 137.5 without.
            const int start = build.transformId == 4 ? 6 : gate ? 2 : 4;
            EXPECT_EQ(ObstacleRows(build), RowsFrom(120, start))
                << "seed " << seed << " shape " << build.transformId << " gate " << gate;
            seen.insert(build.transformId);
        }
        // Without a gate the seeds go through the seven shapes in turn; behind one, the 60 seeds
        // must reach all seven by the draws.
        EXPECT_EQ(seen.size(), 7u) << "every layout is met";
    }
}

TEST(SegmentBuild, FatPutsItsSlopeAt15AndTintsItGateOrNot) {
    for (bool gate : {false, true}) {
        // Behind a gate offering Fat and LongHand, some seed takes the Fat half.
        bool built = false;
        for (uint32_t seed = 1; !built && seed < 100; ++seed) {
            CourseStage stage;
            // With the runner at 3 the gate is left with 4 and 5 to offer. Without a gate the
            // runner itself is 4 and the first seed will do.
            stage.run.transformIdList = {3, 4, 5};
            stage.player.transformId = gate ? 3 : 4;
            Segment& segment = stage.AddSegment(60, gate);
            Random::InitState(seed);
            const CourseBuild& build = stage.Build(segment);
            // The other half was taken, so try the next seed.
            if (build.transformId != 4) continue;
            built = true;
            auto slopes = PiecesOf(build, "Objects/Slope");
            ASSERT_EQ(slopes.size(), 1u);
            // The slope stands 15 past the segment's z of 60. The first row is row 6, at 60 + 30 -
            // 2.5 = 87.5.
            EXPECT_EQ(PositionOf(*slopes[0]), Vector3(0, 0, 75));
            EXPECT_EQ(slopes[0]->color, Lighter(stage, 4));
            EXPECT_EQ(build.pieces.front().object.get(), slopes[0]->object.get())
                << "the slope comes before the rows";
            EXPECT_EQ(ObstacleRows(build).front(), 87.5f);
        }
        // Without this the test would pass when no seed ever gave shape 4.
        EXPECT_TRUE(built);
    }
}

// The shape must agree in three places: the record, the segment's own getter and the two colours
// derived from it.
TEST(SegmentBuild, WithoutAGateTheSegmentTakesTheRunnersShape) {
    for (int32_t shape = 0; shape < 7; ++shape) {
        CourseStage stage;
        stage.player.transformId = shape;
        Segment& segment = stage.AddSegment(0);
        Random::InitState(7);
        const CourseBuild& build = stage.Build(segment);
        EXPECT_EQ(build.transformId, shape);
        EXPECT_EQ(segment.GetTransformId(), shape);
        EXPECT_TRUE(build.offers.empty());
        EXPECT_EQ(build.obstacleColor, Lighter(stage, shape));
        EXPECT_EQ(build.stripeColor, Lightest(stage, shape));
    }
}

// Shows that the layout's shape is one of the two offers and which draw picks it.
TEST(SegmentBuild, BehindAGateTheLayoutIsOneHalfDrawnAfterTheOffers) {
    std::set<int> halves;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        CourseStage stage;
        // The runner has shape 1, so 0 and 2 are the only candidates left. They are compared as a
        // set because their order is shuffled.
        stage.run.transformIdList = {0, 1, 2};
        stage.player.transformId = 1;
        Segment& segment = stage.AddSegment(60, true);
        Random::InitState(seed);
        const CourseBuild& build = stage.Build(segment);
        ASSERT_EQ(build.offers.size(), 2u);
        EXPECT_EQ(std::set<int>(build.offers.begin(), build.offers.end()), (std::set<int>{0, 2}));
        // The gate shuffles its two candidates (one draw each); the half is the next draw.
        RandomGenerator replay(seed);
        replay.Next();
        replay.Next();
        // The upper bound is exclusive, so the result is 0 or 1, an index into the two offers.
        const int half = replay.Range(0, 2);
        EXPECT_EQ(build.transformId, build.offers[half]) << "seed " << seed;
        halves.insert(half);
    }
    // Over the 40 seeds both halves must turn up, or the index would be proved for one side only.
    EXPECT_EQ(halves, (std::set<int>{0, 1}));
}

// The pieces start out with the same shared material. A tint that reached it would colour the even
// pieces too and fail here.
TEST(SegmentBuild, OddRoadPiecesTakeTheStripeColourAndEvenOnesKeepTheirs) {
    CourseStage stage;
    stage.player.transformId = 2;
    Segment& segment = stage.AddSegment(60);
    Random::InitState(3);
    stage.Build(segment);
    Transform& roads = *segment.transform().Find("Roads");
    ASSERT_EQ(roads.childCount(), CourseStage::RoadPieces);
    for (int i = 0; i < roads.childCount(); ++i) {
        Renderer& mesh = *roads.GetChild(i)->gameObject().GetComponent<Renderer>();
        EXPECT_EQ(mesh.material().color, i % 2 ? Lightest(stage, 2) : CourseStage::RoadColor)
            << "road piece " << i;
    }
}

// A segment puts up twelve labels and lowers the factor by one after each until it reaches 10.
// Both the texts and the factor left on the course are checked.
TEST(SegmentBuild, EndSegmentLabelsCountDownByTenthsAndRestAtOne) {
    struct Case {
        int32_t factor;
        std::vector<std::string> texts;
        int32_t after;
    };
    // Ten of these after a head of two make the twelve texts of a case.
    const std::vector<std::string> ones(10, "x1.0");
    auto join = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // The cases cover reaching the floor midway, staying clear of it, starting on it, and a whole
    // part of two digits. From 80, twelve steps leave 68.
    const Case cases[] = {
        {12, join({"x1.2", "x1.1"}, ones), 10},
        {80,
         {"x8.0", "x7.9", "x7.8", "x7.7", "x7.6", "x7.5", "x7.4", "x7.3", "x7.2", "x7.1", "x7.0",
          "x6.9"},
         68},
        {10, join({"x1.0", "x1.0"}, ones), 10},
        {210,
         {"x21.0", "x20.9", "x20.8", "x20.7", "x20.6", "x20.5", "x20.4", "x20.3", "x20.2", "x20.1",
          "x20.0", "x19.9"},
         198},
    };
    for (const Case& c : cases) {
        CourseStage stage;
        stage.player.transformId = 5;
        stage.course.multiplierFactor = c.factor;
        Segment& segment = stage.AddSegment(425, false, true);
        Random::InitState(11);
        const CourseBuild& build = stage.Build(segment);
        auto labels = PiecesOf(build, "UIs/MultiplierText");
        ASSERT_EQ(labels.size(), 12u);
        // Labels are counted from 1, which fixes both place and colour: label 1 stands 2.5 past
        // the segment's z of 425 and label 12 stands 57.5 past it. Odd ones take the lightest
        // colour and even ones keep the template's.
        for (int k = 1; k <= 12; ++k) {
            const CoursePiece& label = *labels[k - 1];
            RichText3D& text = *label.object->GetComponent<RichText3D>();
            EXPECT_EQ(text.text, c.texts[k - 1]) << "factor " << c.factor << " label " << k;
            EXPECT_EQ(text.color, k % 2 ? Lightest(stage, 5) : CourseStage::LabelColor);
            EXPECT_EQ(PositionOf(label),
                      CourseStage::LabelPlace + Vector3(0, 0, 425 + 5.0f * k - 2.5f));
            EXPECT_FALSE(label.color.has_value()) << "no mesh of a label is tinted";
        }
        EXPECT_EQ(stage.course.multiplierFactor, c.after);
    }
}

// From 15 the first segment uses up 1.5 to 1.1 and rests at 1.0 for its other seven labels, so the
// second must open at x1.0. The factor lives on the course, which is how it passes from one
// segment to the next.
TEST(SegmentBuild, LabelsContinueTheirCountDownOverTheNextEndSegment) {
    CourseStage stage;
    stage.player.transformId = 0;
    stage.course.multiplierFactor = 15;
    Segment& first = stage.AddSegment(305, false, true);
    Segment& second = stage.AddSegment(365, false, true);
    Random::InitState(5);
    stage.Build(first);
    const CourseBuild& build = stage.Build(second);
    auto labels = PiecesOf(build, "UIs/MultiplierText");
    ASSERT_EQ(labels.size(), 12u);
    EXPECT_EQ(labels[0]->object->GetComponent<RichText3D>()->text, "x1.0");
    EXPECT_EQ(stage.course.multiplierFactor, 10);
}

TEST(SegmentBuild, NormalSegmentsPutUpNoLabels) {
    CourseStage stage;
    Segment& segment = stage.AddSegment(60);
    Random::InitState(5);
    EXPECT_TRUE(PiecesOf(stage.Build(segment), "UIs/MultiplierText").empty());
    // The factor must still be the stage's 80, so a normal segment does not use up any of the
    // countdown.
    EXPECT_EQ(stage.course.multiplierFactor, 80);
}

// Builds the same segment twice, as the last of the level and not, and compares the enemy's path.
TEST(SegmentBuild, TheLevelsLastSegmentEndsThePathAtTheCentreOfItsFarEnd) {
    for (bool last : {false, true}) {
        CourseStage stage;
        stage.player.transformId = 0;
        Segment& other = stage.AddSegment(305, false, true);
        Segment& segment = stage.AddSegment(365, false, true);
        stage.course.segments = {&other, &segment};
        // The list holds two segments, so an id of 2 marks the one being built as the last.
        stage.course.currentSegmentId = last ? 2 : 1;
        Random::InitState(9);
        stage.Build(segment);
        std::deque<Vector2>& path = stage.enemy.targetPositions;
        ASSERT_FALSE(path.empty());
        // The far end lies 60 beyond the segment's z of 365. Shape 0 without a gate has rows 4, 6,
        // 8 and 10, hence four points, or five with the final one.
        EXPECT_EQ(path.back() == Vector2(0, 425), last);
        EXPECT_EQ(path.size(), last ? 5u : 4u) << "one point per row, and the final one";
    }
}

// Below level 7 a row's first draw is its run-or-gap coin; from 7 on it is the hazard coin.
TEST(SegmentBuild, HazardCoinIsDrawnFromLevelSevenOnly) {
    for (int32_t level : {1, 5, 6, 7, 8, 15}) {
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            CourseStage stage(level);
            stage.player.transformId = 0;
            Segment& segment = stage.AddSegment(60);
            Random::InitState(seed);
            const CourseBuild& build = stage.Build(segment);

            RandomGenerator replay(seed);
            // Below level 7 the check on the level stops before the draw, so the replay uses up no
            // number there, as the build must not either.
            bool hazard = level >= 7 && replay.Range(0, 2) == 1;
            if (hazard) {
                // The kinds in play at levels 7, 8, 9 and 10 on.
                const int kinds[] = {2, 3, 3, 4};
                // Kind 1 is the cannon, and the bound is exclusive: at level 7 the draw can only
                // give 1, at 10 and above it gives 1 to 3. Rows with another kind are not looked
                // at further.
                if (replay.Range(1, kinds[std::min(level, 10) - 7]) != 1) continue;
                bool cannonInFirstRow = false;
                for (const CoursePiece* c : PiecesOf(build, "Obstacles/Cannon")) {
                    cannonInFirstRow |= PositionOf(*c).z == 77.5f;
                }
                EXPECT_TRUE(cannonInFirstRow) << "level " << level << " seed " << seed;
                continue;
            }
            const bool run = replay.Range(0, 2) == 1;
            // The highest block in the leftmost lane of the first row; -1 stands for an empty
            // lane.
            int firstLaneTop = -1;
            for (const CoursePiece* wall : PiecesOf(build, "Obstacles/Wall")) {
                const Vector3 p = PositionOf(*wall);
                if (p.z == 77.5f && p.x == -5.5f) firstLaneTop = std::max(firstLaneTop, int(p.y));
            }
            if (!run) {
                EXPECT_EQ(firstLaneTop, -1) << "level " << level << " seed " << seed;
                continue;
            }
            // The value is not needed, but the draw must be spent here so that the next one lines
            // up with the build's.
            replay.Range(3, 11);
            // This draw gives 1 or 2, the level of the top block in the lane.
            EXPECT_EQ(firstLaneTop, replay.Range(1, 3)) << "level " << level << " seed " << seed;
        }
    }
}

// Collects the hazards met over 80 seeds and compares them as a set. A kind that comes too early
// fails, and so does one that never comes.
TEST(SegmentBuild, HazardKindsJoinLevelByLevel) {
    struct Case {
        int32_t shape;
        int32_t level;
        std::set<std::string> kinds;
    };
    const std::string cannon = "Obstacles/Cannon", gate = "Obstacles/Gate",
                      propeller = "Obstacles/Propeller", spike = "Obstacles/Spike";
    // Level limits depend on the shape: shape 0 has propellers at level 10, while shape 2 gains
    // spikes at 9 and still has no propellers at 30. Shapes 3 and 5 have none of the four even
    // then.
    const Case cases[] = {
        {0, 6, {}},
        {0, 7, {cannon}},
        {1, 8, {cannon, gate}},
        {4, 9, {cannon, gate}},
        {0, 10, {cannon, gate, propeller}},
        {2, 8, {cannon, gate}},
        {2, 9, {cannon, gate, spike}},
        {2, 30, {cannon, gate, spike}},
        {6, 7, {cannon}},
        {6, 9, {cannon, gate, spike}},
        {6, 10, {cannon, gate, spike, propeller}},
        {3, 30, {}},
        {5, 30, {}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (uint32_t seed = 1; seed <= 80; ++seed) {
            CourseStage stage(c.level);
            stage.player.transformId = c.shape;
            Segment& segment = stage.AddSegment(60);
            Random::InitState(seed);
            const CourseBuild& build = stage.Build(segment);
            for (const std::string& path : {cannon, gate, propeller, spike}) {
                if (!PiecesOf(build, path).empty()) seen.insert(path);
            }
        }
        EXPECT_EQ(seen, c.kinds) << "shape " << c.shape << " level " << c.level;
    }
}

// The tests rely on this to read a course from the container when there is no record.
TEST(SegmentBuild, EveryPlacedObjectGoesUnderTheLevelContainerInTheOrderPlaced) {
    for (int32_t shape = 0; shape < 7; ++shape) {
        CourseStage stage(10);
        stage.player.transformId = shape;
        // Odd shapes build an end segment and even ones a normal segment, so both kinds are
        // covered.
        Segment& segment = stage.AddSegment(180, false, shape % 2 == 1);
        Random::InitState(21);
        const CourseBuild& build = stage.Build(segment);
        Transform& container = stage.run.gameObjects->transform();
        // The sizes must match first, since the loop uses a child's index to reach into the
        // pieces. The roads hang under the segment itself and do not add to the count.
        ASSERT_EQ(container.childCount(), static_cast<int>(build.pieces.size()));
        for (int i = 0; i < container.childCount(); ++i) {
            EXPECT_EQ(&container.GetChild(i)->gameObject(), build.pieces[i].object.get());
        }
    }
}

// The record only listens: a scene without one gets the same course and draws as much.
TEST(SegmentBuild, KeepingARecordChangesNothing) {
    // What can be seen of a placed object: its template, its place and turn, and the colours of
    // its meshes.
    struct Placement {
        std::string path;
        Vector3 position;
        Quaternion rotation;
        std::vector<Color> colors;
        bool operator==(const Placement&) const = default;
    };
    auto build = [](bool recorded, int32_t shape, uint32_t seed, bool isEnd) {
        CourseStage stage(12, recorded);
        stage.player.transformId = shape;
        Segment& segment = stage.AddSegment(240, true, isEnd);
        Random::InitState(seed);
        // Calls the segment directly because the stage's own Build reads the record, which is null
        // when `recorded` is false.
        segment.Build();
        std::vector<Placement> placed;
        // Both runs are read from the container, so they are compared through the same view.
        for (Transform* child : stage.run.gameObjects->transform().children()) {
            Placement p{
                child->gameObject().templatePath(), child->position(), child->rotation(), {}};
            for (Renderer* mesh : child->gameObject().GetComponentsInChildren<Renderer>()) {
                p.colors.push_back(mesh->material().color);
            }
            placed.push_back(p);
        }
        // Copied out because the stage, and the enemy with it, ends when the lambda returns.
        const std::vector<Vector2> path(stage.enemy.targetPositions.begin(),
                                        stage.enemy.targetPositions.end());
        // The extra draw shows where the generator stands after the build. If recording had used
        // up a number, the two runs would almost surely differ here even with equal courses.
        return std::tuple(placed, path, Random::Range(0, 1 << 30), stage.course.multiplierFactor);
    };
    for (int32_t shape = 0; shape < 7; ++shape) {
        for (uint32_t seed : {2u, 3u}) {
            for (bool isEnd : {false, true}) {
                EXPECT_EQ(build(true, shape, seed, isEnd), build(false, shape, seed, isEnd))
                    << "shape " << shape << " seed " << seed;
            }
        }
    }
}
