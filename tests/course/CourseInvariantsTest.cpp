// What holds for every segment build, over many seeds, levels 1 to 30, every shape, with and
// without a gate, on the course and on the end stretch.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "CourseGrid.h"
#include "CourseStage.h"
#include "course/Segment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {

using Cell = std::tuple<float, float, float>;

// A tuple brings the ordering a std::set needs. Cells are compared as exact floats, so two pieces
// share one only when all three coordinates are equal.
Cell CellOf(Vector3 p) {
    return {p.x, p.y, p.z};
}

const char* const Obstacles[] = {"Obstacles/Wall", "Obstacles/Cannon", "Obstacles/Gate",
                                 "Obstacles/Propeller", "Obstacles/Spike"};

}  // namespace

// Makes 3360 builds, each on a stage of its own so that no path point or label count is left from
// another. The placement rules are checked first, for both kinds of segment; the enemy's path is
// then checked for end segments alone.
TEST(CourseInvariants, EveryBuildKeepsItsCellsApartAndItsDiamondsInTheOpen) {
    for (int32_t level = 1; level <= 30; ++level) {
        for (int32_t shape = 0; shape < 7; ++shape) {
            for (bool gate : {false, true}) {
                for (bool isEnd : {false, true}) {
                    for (uint32_t seed = 1; seed <= 4; ++seed) {
                        SCOPED_TRACE("level " + std::to_string(level) + " shape " +
                                     std::to_string(shape) + (gate ? " gate" : "") +
                                     (isEnd ? " end" : "") + " seed " + std::to_string(seed));
                        CourseStage stage(level);
                        stage.player.transformId = shape;
                        const float s = isEnd ? 425 : 180;
                        Segment& segment = stage.AddSegment(s, gate, isEnd);
                        // Levels stay far below 7919, so no two pairs of seed and level start the
                        // generator alike: seed 1 at level 1 gives 7920, seed 2 at level 1 gives
                        // 15839. It is seeded right before the build, after the stage is set up.
                        Random::InitState(seed * 7919 + static_cast<uint32_t>(level));
                        const CourseBuild& build = stage.Build(segment);

                        std::set<Cell> walls;
                        for (const CoursePiece* w : PiecesOf(build, "Obstacles/Wall")) {
                            EXPECT_TRUE(walls.insert(CellOf(PositionOf(*w))).second)
                                << "two blocks in one cell";
                        }
                        // The list includes walls, so this set covers them too. Swing triggers are
                        // not in it, and a diamond may share a cell with one.
                        std::set<Cell> taken;
                        for (const char* path : Obstacles) {
                            for (const CoursePiece* o : PiecesOf(build, path)) {
                                taken.insert(CellOf(PositionOf(*o)));
                            }
                        }
                        std::set<Cell> diamonds;
                        for (const Vector3& d : DiamondsOf(build)) {
                            EXPECT_FALSE(taken.count(CellOf(d))) << "a diamond inside an obstacle";
                            EXPECT_TRUE(diamonds.insert(CellOf(d)).second) << "two in one place";
                            EXPECT_TRUE(d.x >= -5.5f && d.x <= 5.5f && d.y >= 0 && d.y <= 2);
                        }
                        for (const CoursePiece* u : PiecesOf(build, "Objects/SpeedUp")) {
                            EXPECT_FALSE(taken.count(CellOf(PositionOf(*u))));
                        }

                        // The enemy's path: one point per row, in course order, on the road.
                        const std::map<float, GridRow> grid = GridOf(build);
                        const std::deque<Vector2>& path = stage.enemy.targetPositions;
                        // A normal segment adds nothing to the path and has no speed-ups, so the
                        // row checks below are skipped.
                        if (!isEnd) {
                            EXPECT_TRUE(path.empty());
                            EXPECT_TRUE(PiecesOf(build, "Objects/SpeedUp").empty());
                            continue;
                        }
                        EXPECT_TRUE(DiamondsOf(build).empty());
                        // This must stop the test on a mismatch, since the loop below steps
                        // through the grid once per point and would otherwise run past its end.
                        ASSERT_EQ(path.size(), grid.size());
                        auto row = grid.begin();
                        for (const Vector2& point : path) {
                            // A path point is two-dimensional: its y holds the z of the row.
                            EXPECT_EQ(point.y, (row++)->first);
                            // The limit lies one lane inside the outermost lane centres at -5.5
                            // and 5.5.
                            EXPECT_GE(point.x, -4.5f);
                            EXPECT_LE(point.x, 4.5f);
                        }
                        // Compares totals only: no more speed-ups than rows over the whole
                        // segment.
                        EXPECT_LE(PiecesOf(build, "Objects/SpeedUp").size(), grid.size());
                    }
                }
            }
        }
    }
}
