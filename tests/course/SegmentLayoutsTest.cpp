// The layouts' stack, gap, diamond and target rules, checked on what the builds placed, over many
// seeds and levels. Each layout's wall-row rule is one entry of a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CourseGrid.h"
#include "CourseStage.h"
#include "course/Segment.h"
#include "objects/SwingTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {

// Bit i of a lane's mask is a wall block at level i, so Solid1 is a stack two high from the road,
// Solid2 one three high, and Top a single block at level 2 with levels 0 and 1 open.
constexpr int Solid1 = 0b011, Solid2 = 0b111, Top = 0b100;

int Highest(int mask) {
    int h = -1;
    for (int i = 0; i < 3; ++i) {
        if (mask & (1 << i)) h = i;
    }
    return h;
}

int Lowest(int mask) {
    for (int i = 0; i < 3; ++i) {
        if (mask & (1 << i)) return i;
    }
    return -1;
}

bool Contiguous(int mask) {
    // Compares the mask with a filled run between its ends: 0b110 gives 8 - 2 = 6 and matches,
    // 0b101 gives 8 - 1 = 7 and does not. Testing for 0 first also keeps the -1 of an empty lane
    // out of the shifts.
    return mask != 0 && mask == ((1 << (Highest(mask) + 1)) - (1 << Lowest(mask)));
}

bool SolidFromRoad(int mask) {
    return mask == Solid1 || mask == Solid2;
}

// One build of a segment without a gate, laid out for `shape`.
struct Built {
    // The shape is set before the segment is added and built, and the seed comes last so that the
    // draws in Build start from a known state, whatever was drawn while the stage was set up.
    Built(int32_t shape, int32_t level, bool isEnd, uint32_t seed) : stage(level) {
        stage.player.transformId = shape;
        Segment& segment = stage.AddSegment(120, false, isEnd);
        Random::InitState(seed);
        build = &stage.Build(segment);
        grid = GridOf(*build);
    }
    CourseStage stage;
    const CourseBuild* build = nullptr;
    std::map<float, GridRow> grid;
};

// Where a wall row of the layout may hold a diamond (and, on the end stretch, its speed-up).
using CandidateRule = std::function<bool(const GridRow&, Vector3)>;
// Checks the stacks of one wall row.
using StackRule = std::function<void(const GridRow&)>;

// stacks reports its own failures, while candidate only answers yes or no, so the caller can name
// the diamond's place and use the same rule for speed-ups. Shape 5 has no entry, as its rows of
// post and beam have a test of their own.
struct LayoutRules {
    int32_t shape;
    const char* name;
    StackRule stacks;
    CandidateRule candidate;
    int minGap;  // narrowest gap between two runs
};

// Walks a run from left to right with h as the top level of the last solid stack. Stacks stay
// solid while h is 1; after the first three-high one, the inner lanes must be Top. So 011, 111,
// 100, 111 passes, while 011, 100, 111 fails at its second lane, where h is still 1.
void OpeningRuns(const GridRow& row) {
    for (auto [first, count] : row.Stretches([](int m) { return m != 0; })) {
        SCOPED_TRACE("run from lane " + std::to_string(Lane(first)));
        EXPECT_GE(count, 3);
        EXPECT_TRUE(SolidFromRoad(row.walls[first]));
        int h = Highest(row.walls[first]);
        bool opened = false;
        for (int i = first + 1; i < first + count - 1; ++i) {
            if (h == 1) {
                EXPECT_TRUE(SolidFromRoad(row.walls[i])) << "solid until the run is three high";
                h = Highest(row.walls[i]);
            } else {
                EXPECT_EQ(row.walls[i], Top) << "an opening once the run is three high";
                opened = true;
            }
        }
        const int last = row.walls[first + count - 1];
        if (opened) {
            EXPECT_EQ(last, Solid2) << "a run with an opening closes at full height";
        } else {
            EXPECT_TRUE(SolidFromRoad(last));
        }
    }
}

// Each stack must share at least one level with its left neighbour. p and h are the neighbour's
// lowest and highest level, b the current lowest: b <= h and a top of at least p make the two
// overlap. So 011, 110, 010, 011 passes, but 100 straight after 010 fails, since b = 2 is above h
// = 1.
void RaisedWalls(const GridRow& row) {
    for (auto [first, count] : row.Stretches([](int m) { return m != 0; })) {
        SCOPED_TRACE("run from lane " + std::to_string(Lane(first)));
        EXPECT_GE(count, 3);
        EXPECT_TRUE(SolidFromRoad(row.walls[first]));
        int h = Highest(row.walls[first]);
        int p = 0;
        int b = 0;
        for (int i = first + 1; i < first + count - 1; ++i) {
            const int m = row.walls[i];
            // A failed assertion leaves only this helper, so the caller goes on with the row's
            // other checks. A mask with a hole must stop here, since its lowest and highest levels
            // would not describe it.
            ASSERT_TRUE(Contiguous(m));
            b = Lowest(m);
            EXPECT_GE(b, 1) << "room at road level";
            EXPECT_LE(b, h) << "never above the stack before";
            EXPECT_GE(Highest(m), std::max(b, p));
            p = b;
            h = Highest(m);
        }
        const int last = row.walls[first + count - 1];
        ASSERT_TRUE(Contiguous(last));
        EXPECT_EQ(Lowest(last), 0);
        EXPECT_GE(Highest(last), b);
    }
}

void SingleBlocksBetweenHighStacks(const GridRow& row) {
    std::vector<int> high;
    for (int i = 0; i < 12; ++i) {
        const int m = row.walls[i];
        EXPECT_TRUE(m == 0 || m == 0b001 || SolidFromRoad(m)) << "lane " << Lane(i);
        if (SolidFromRoad(m)) high.push_back(i);
    }
    // Lanes in high are read in pairs, the start and end of a run, so an odd count would make
    // high[k + 1] run past the end.
    ASSERT_EQ(high.size() % 2, 0u) << "each run has a high first and last stack";
    // A difference of 2 leaves at least one lane between the pair. With high stacks at indices 1
    // and 4, single blocks may stand at 2 and 3 but not at 5.
    for (size_t k = 0; k < high.size(); k += 2) EXPECT_GE(high[k + 1] - high[k], 2);
    for (int i = 0; i < 12; ++i) {
        if (row.walls[i] != 0b001) continue;
        bool inside = false;
        for (size_t k = 0; k < high.size(); k += 2) inside |= high[k] < i && i < high[k + 1];
        EXPECT_TRUE(inside) << "a single block stands inside a run, lane " << Lane(i);
    }
}

void PostsAndSlits(const GridRow& row) {
    for (auto [first, count] : row.Stretches([](int m) { return m != 0; })) {
        EXPECT_EQ(count, 1) << "posts stand alone, lane " << Lane(first);
        EXPECT_EQ(row.walls[first], Solid2);
    }
}

void LowWalls(const GridRow& row) {
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(row.walls[i] == 0 || row.walls[i] == Solid1);
}

bool InnerLane(float x) {
    return x > -5 && x < 5;
}

bool MaskAt(const GridRow& row, float x, int mask) {
    return row.walls[LaneIndex(x)] == mask;
}

const LayoutRules Layouts[] = {
    {0, "Normal", OpeningRuns,
     [](const GridRow& row, Vector3 d) { return MaskAt(row, d.x, Top) && d.y <= 1; }, 1},
    {4, "Fat", OpeningRuns,
     [](const GridRow& row, Vector3 d) {
         // A Fat row may hold a diamond in an open inner lane as well as under a top block.
         return (MaskAt(row, d.x, Top) || (MaskAt(row, d.x, 0) && InnerLane(d.x))) && d.y <= 1;
     },
     2},
    {1, "Short", RaisedWalls,
     [](const GridRow& row, Vector3 d) {
         const int m = row.walls[LaneIndex(d.x)];
         return d.y == 0 && m != 0 && Lowest(m) >= 1;
     },
     1},
    {2, "Tall", SingleBlocksBetweenHighStacks,
     [](const GridRow& row, Vector3 d) { return MaskAt(row, d.x, 0b001) && d.y >= 1; }, 1},
    {3, "Thin", PostsAndSlits,
     [](const GridRow& row, Vector3 d) {
         // The index bounds come first, as both neighbours are read. The place is a one-lane slit
         // between two full posts.
         const int i = LaneIndex(d.x);
         return i > 0 && i < 11 && row.walls[i] == 0 && row.walls[i - 1] == Solid2 &&
                row.walls[i + 1] == Solid2 && d.y <= 1;
     },
     1},
    {6, "Winged", LowWalls,
     [](const GridRow& row, Vector3 d) {
         // Level 2 is the first free level on a two-high wall, and edge walls are left out.
         return MaskAt(row, d.x, Solid1) && !IsEdge(d.x) && d.y == 2;
     },
     1},
};

// A Thin row with a post on every inner lane but one.
bool IsSlotRow(const GridRow& row) {
    // Nine posts on the ten inner lanes. Edge lanes are not looked at here, so the slot test
    // checks them itself. PostsAndSlits would reject such a row, because some of its posts touch.
    int posts = 0;
    for (int i = 1; i < 11; ++i) posts += row.walls[i] == Solid2;
    return posts == 9;
}

}  // namespace

TEST(SegmentLayouts, WallRowsFollowTheirLayoutsStackGapAndDiamondRules) {
    for (const LayoutRules& layout : Layouts) {
        for (int32_t level : {1, 5, 6, 9, 14}) {
            for (bool isEnd : {false, true}) {
                for (uint32_t seed = 1; seed <= 25; ++seed) {
                    Built b(layout.shape, level, isEnd, seed);
                    const std::vector<Vector2> path(b.stage.enemy.targetPositions.begin(),
                                                    b.stage.enemy.targetPositions.end());
                    size_t pathIndex = 0;
                    for (const auto& [z, row] : b.grid) {
                        SCOPED_TRACE(std::string(layout.name) + " level " + std::to_string(level) +
                                     (isEnd ? " end" : "") + " seed " + std::to_string(seed) +
                                     " row " + std::to_string(z));
                        // Taken before any skip: each row of an end stretch has a target, and the
                        // grid runs in rising z, so leaving a hazard row out of the count would
                        // pair later rows with the wrong target.
                        const size_t rowTarget = pathIndex++;
                        if (row.IsHazardRow() || (layout.shape == 3 && IsSlotRow(row))) continue;
                        layout.stacks(row);
                        std::set<float> pillars;
                        for (const Vector3& p : row.pillars) {
                            EXPECT_EQ(p.y, -100);
                            pillars.insert(p.x);
                        }
                        std::set<float> expected;
                        if (row.walls[0]) expected.insert(-5.5f);
                        if (row.walls[11]) expected.insert(5.5f);
                        EXPECT_EQ(pillars, expected) << "pillars under the stacked edge lanes";
                        auto gaps = row.Stretches([](int m) { return m == 0; });
                        for (auto [first, count] : gaps) {
                            // A stretch that reaches the last lane may be wider than a gap,
                            // because it takes in whatever lanes the row leaves empty at its end.
                            // Tall runs may hold empty lanes, so their stretches are not gaps
                            // alone.
                            if (first + count == 12 || layout.shape == 2) continue;
                            EXPECT_GE(count, layout.minGap);
                            EXPECT_LE(count, 3);
                        }
                        for (const Vector3& d : row.diamonds) {
                            EXPECT_TRUE(layout.candidate(row, d))
                                << "diamond at " << d.x << ", " << d.y;
                        }
                        if (!isEnd) continue;
                        EXPECT_TRUE(row.diamonds.empty()) << "no diamonds on the end stretch";
                        EXPECT_LE(row.speedUps.size(), 1u);
                        for (const Vector3& s : row.speedUps) EXPECT_TRUE(layout.candidate(row, s));
                        // The enemy heads for the middle of one of the row's gaps.
                        ASSERT_LT(rowTarget, path.size());
                        const Vector2 target = path[rowTarget];
                        EXPECT_EQ(target.y, z);
                        if (layout.shape == 2 || layout.shape == 3) continue;
                        bool inAGap = false;
                        for (auto [first, count] : gaps) {
                            const int widest = first + count == 12 ? 3 : count;
                            // A last stretch does not show how wide the gap was drawn, so widths 1
                            // to 3 are tried. Starting at index 8, lane 2.5, they give middles
                            // 2.5, 3 and 3.5. Another gap is tried at its own width: index 3 with
                            // two lanes gives -2.
                            for (int g = first + count == 12 ? 1 : count; g <= widest; ++g) {
                                const float middle = (Lane(first) + Lane(first) + g - 1) / 2;
                                // Gaps at the edge are pulled onto the inner lanes: a single open
                                // lane at -5.5 is met by a target of -4.5.
                                inAGap |= target.x == std::clamp(middle, -4.5f, 4.5f);
                            }
                        }
                        EXPECT_TRUE(inAGap) << "target x " << target.x;
                    }
                }
            }
        }
    }
}

TEST(SegmentLayouts, ThinSlotRowsComeFromLevelSixAndLeaveOneInnerLane) {
    for (int32_t level : {1, 5, 6, 20}) {
        int slotRows = 0;
        for (bool isEnd : {false, true}) {
            for (uint32_t seed = 1; seed <= 30; ++seed) {
                Built b(3, level, isEnd, seed);
                const std::vector<Vector2> path(b.stage.enemy.targetPositions.begin(),
                                                b.stage.enemy.targetPositions.end());
                size_t pathIndex = 0;
                for (const auto& [z, row] : b.grid) {
                    const size_t rowTarget = pathIndex++;
                    if (!IsSlotRow(row)) continue;
                    ++slotRows;
                    EXPECT_EQ(row.walls[0] | row.walls[11], 0) << "edges stay empty";
                    EXPECT_TRUE(row.pillars.empty());
                    float slot = 0;
                    for (int i = 1; i < 11; ++i) {
                        // Stays 0 if the tenth inner lane holds some other stack; no lane has its
                        // centre at 0, so the checks on slot then fail.
                        if (row.walls[i] == 0) slot = Lane(i);
                    }
                    std::vector<Vector3> expected;
                    for (const Vector3& d : isEnd ? row.speedUps : row.diamonds) {
                        EXPECT_EQ(d.x, slot);
                        EXPECT_LE(d.y, 1);
                    }
                    if (isEnd) {
                        EXPECT_EQ(row.speedUps.size(), 1u);
                        EXPECT_EQ(path.at(rowTarget), Vector2(slot, z));
                    } else {
                        EXPECT_GE(row.diamonds.size(), 1u);
                        EXPECT_LE(row.diamonds.size(), 2u) << "the slot's two levels at most";
                    }
                }
            }
        }
        // Demands both absence below level 6 and at least one slot row from there on, counted over
        // 60 builds a level.
        EXPECT_EQ(slotRows > 0, level >= 6) << "level " << level;
    }
}

TEST(SegmentLayouts, LongHandPostsAlternateEdgesWithBeamsSwingsAndDiamondsBeyond) {
    for (bool isEnd : {false, true}) {
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            Built b(5, 12, isEnd, seed);
            SCOPED_TRACE("seed " + std::to_string(seed) + (isEnd ? " end" : ""));
            ASSERT_EQ(b.grid.size(), 4u) << "four rows without a gate";
            const std::vector<Vector2> path(b.stage.enemy.targetPositions.begin(),
                                            b.stage.enemy.targetPositions.end());
            ASSERT_EQ(path.size(), isEnd ? 4u : 0u);
            float lastPost = 0;
            bool lastLeft = false;
            std::vector<bool> sides;
            size_t rowIndex = 0;
            for (const auto& [z, row] : b.grid) {
                auto posts = row.Stretches([](int m) { return m == Solid2; });
                ASSERT_EQ(posts.size(), 1u);
                ASSERT_EQ(posts[0].second, 1);
                const float q = Lane(posts[0].first);
                const bool left = q < 0;
                if (rowIndex > 0) {
                    EXPECT_NE(left, lastLeft) << "sides alternate";
                }
                // lastPost starts at 0, so the first row passes by itself; from the second row on
                // this bounds the step between posts.
                EXPECT_LE(std::abs(q - lastPost), 8) << "posts at most 8 lanes apart";
                EXPECT_EQ(row.pillars.size(), q == (left ? -5.5f : 5.5f) ? 1u : 0u);
                // Points from the post toward the other side, and the positions below are mirrored
                // by it. The beam is counted up to three blocks so that one too many shows.
                const float toward = left ? 1 : -1;
                int n = 0;
                while (n < 3 && row.walls[LaneIndex(q + toward * (n + 1))] == Top) ++n;
                EXPECT_TRUE(n == 1 || n == 2) << "a beam of one or two blocks";
                int blocks = 0;
                for (int mask : row.walls) blocks += mask != 0;
                EXPECT_EQ(blocks, 1 + n);
                ASSERT_EQ(row.swings.size(), 1u);
                // Half a lane past the beam's last block. A post at -5.5 with n = 2 has blocks at
                // -4.5 and -3.5, the swing at -3 and the diamonds or speed-up at -1.5, which
                // leaves lane -2.5 clear between.
                EXPECT_EQ(row.swings[0], Vector3(q + toward * (n + 0.5f), 0, z));
                const Vector3 beyond(q + toward * (n + 2), 0, z);
                for (const Vector3& d : isEnd ? row.speedUps : row.diamonds) {
                    EXPECT_EQ(Vector3(d.x, 0, d.z), beyond);
                    EXPECT_LE(d.y, 1);
                }
                if (isEnd) {
                    // Midway between the post and the far edge: a post at -2.5 gives (-2.5 + 5.5)
                    // / 2 = 1.5.
                    EXPECT_EQ(path[rowIndex], Vector2((q + toward * 5.5f) / 2, z));
                }
                lastPost = q;
                lastLeft = left;
                sides.push_back(left);
                ++rowIndex;
            }
            auto swings = PiecesOf(*b.build, "Triggers/Swing");
            ASSERT_EQ(swings.size(), 4u);
            for (size_t i = 0; i < swings.size(); ++i) {
                // Swings are paired with rows by index, which relies on the pieces coming back in
                // order of row.
                const SwingTrigger& bar = *swings[i]->object->GetComponent<SwingTrigger>();
                EXPECT_EQ(bar.isEnd, i == 3) << "only the row-10 swing ends the swinging";
                EXPECT_EQ(bar.isLeft, sides[i]) << "the swing hangs from a post on the left";
                EXPECT_EQ(swings[i]->object->transform().rotation(), Quaternion(1, 0, 0, 0));
            }
        }
    }
}

TEST(SegmentLayouts, HazardRowsStandAtTheLevelsOfTheirShape) {
    struct Case {
        int32_t shape;
        std::vector<float> edgeLevels;       // cannons and gates
        std::vector<float> propellerLevels;  // empty: spikes instead
        int postMask;                        // under the propeller
        std::vector<float> diamondLevels;
        float spikeSpeed;
    };
    // postMask fills the levels under the lowest propeller: blades at 2 stand on Solid1, blades at
    // 1 and 2 on one block. Winged has blades from road level up, so nothing is beneath. A
    // spikeSpeed of 0 marks a shape without spike rows.
    const Case cases[] = {
        {0, {2}, {2}, Solid1, {0, 1}, 0},   {4, {2}, {2}, Solid1, {0, 1}, 0},
        {1, {1, 2}, {1, 2}, 0b001, {0}, 0}, {2, {0}, {}, 0, {1, 2}, 1},
        {6, {0, 1}, {0, 1}, 0, {2}, 2},
    };
    for (const Case& c : cases) {
        std::set<std::string> kinds;
        for (bool isEnd : {false, true}) {
            for (uint32_t seed = 1; seed <= 60; ++seed) {
                Built b(c.shape, 12, isEnd, seed);
                const std::vector<Vector2> path(b.stage.enemy.targetPositions.begin(),
                                                b.stage.enemy.targetPositions.end());
                size_t pathIndex = 0;
                for (const auto& [z, row] : b.grid) {
                    SCOPED_TRACE("shape " + std::to_string(c.shape) + " seed " +
                                 std::to_string(seed) + " row " + std::to_string(z));
                    const size_t rowTarget = pathIndex++;
                    if (!row.IsHazardRow()) continue;
                    // Lies off the road, so that in a row without a propeller the lane comparison
                    // with diamonds below passes.
                    float px = 99;
                    for (const auto* pieces : {&row.cannons, &row.gates}) {
                        if (pieces->empty()) continue;
                        kinds.insert(pieces == &row.cannons ? "cannon" : "gate");
                        std::vector<float> levels;
                        for (const Vector3& p : *pieces) {
                            EXPECT_TRUE(IsEdge(p.x));
                            levels.push_back(p.y);
                        }
                        EXPECT_EQ(levels, c.edgeLevels);
                    }
                    if (!row.propellers.empty()) {
                        kinds.insert("propeller");
                        px = row.propellers[0].x;
                        std::vector<float> levels;
                        for (const Vector3& p : row.propellers) {
                            EXPECT_EQ(p.x, px);
                            levels.push_back(p.y);
                        }
                        EXPECT_EQ(levels, c.propellerLevels);
                        EXPECT_EQ(row.walls[LaneIndex(px)], c.postMask);
                        // Blades over an edge lane need a pillar even where no post stands, as
                        // with Winged.
                        EXPECT_EQ(row.pillars.size(), IsEdge(px) ? 1u : 0u);
                    }
                    if (!row.spikes.empty()) {
                        kinds.insert("spike");
                        EXPECT_NE(c.spikeSpeed, 0) << "this shape has no spike rows";
                        EXPECT_EQ(row.spikes.size(), 10u);
                    }
                    for (const Vector3& d : isEnd ? row.speedUps : row.diamonds) {
                        EXPECT_TRUE(InnerLane(d.x));
                        EXPECT_NE(std::find(c.diamondLevels.begin(), c.diamondLevels.end(), d.y),
                                  c.diamondLevels.end())
                            << "at level " << d.y;
                        // Propeller posts take their lane, except under Winged's flown blades.
                        if (c.postMask) {
                            EXPECT_NE(d.x, px);
                        }
                    }
                    if (!isEnd) {
                        EXPECT_GE(row.diamonds.size(), 1u);
                        continue;
                    }
                    EXPECT_EQ(row.speedUps.size(), 1u);
                    const Vector2 target = path.at(rowTarget);
                    EXPECT_EQ(target.y, z);
                    EXPECT_TRUE(InnerLane(target.x) || target.x == 0);
                    if (!row.gates.empty()) {
                        std::set<float> sides;
                        for (const Vector3& g : row.gates) sides.insert(g.x);
                        // Uses the edges rather than the gate count: gates on both give 0, gates
                        // on the left alone give 4.5.
                        const float x = sides.size() == 2    ? 0.0f
                                        : *sides.begin() < 0 ? 4.5f
                                                             : -4.5f;
                        EXPECT_EQ(target.x, x);
                    } else if (!row.propellers.empty() && c.postMask == Solid1) {
                        EXPECT_NE(target.x, px);
                    } else if (!row.propellers.empty()) {
                        // Past the blades: 5 lanes clear of them, else a far inner lane.
                        const bool clear = target.x <= px - 5 || target.x >= px + 5;
                        // The bounds only count if they fall within the inner lanes. With blades
                        // at 2.5 the right bound of 7.5 is out of reach, so the target has to be
                        // at -2.5 or further left.
                        const bool anyClear = px - 5 >= -4.5f || px + 5 <= 4.5f;
                        EXPECT_TRUE(clear || (!anyClear && std::abs(target.x) == 4.5f));
                    }
                }
            }
        }
        // Rows get their hazard by chance, so over 120 builds three of the kinds have to turn up;
        // otherwise some checks above might not have run.
        EXPECT_GE(kinds.size(), 3u) << "shape " << c.shape << " met its hazard kinds";
    }
}
