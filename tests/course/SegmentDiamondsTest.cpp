#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CourseGrid.h"
#include "CourseStage.h"
#include "course/Segment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "runners/Player.h"

namespace {

// The links a diamond step places between the previous row diamond q and the new one p.
std::vector<Vector3> ExpectedLinks(Vector3 q, Vector3 p, bool spaced) {
    const Vector3 m = (q + p) / 2.0f;
    if (!spaced || std::fmod(m.z, 10.0f) < 5) return {m};
    return {m - Vector3(0, 0, 5), m + Vector3(0, 0, 5)};
}

}  // namespace

// Each row's diamond is joined to the one before by links: the midpoint for Thin and LongHand;
// for the others one diamond at the midpoint when its z is below 5 in its ten, else two 10 apart.
TEST(SegmentDiamonds, RowDiamondsAreLinkedToThePreviousOneInTheirSegmentOnly) {
    struct Case {
        int32_t shape;
        bool spaced;
        // Only Normal and Tall rows can be without diamonds, and a link over one is two.
        std::set<size_t> linkCounts;
    };
    const Case cases[] = {{0, true, {1, 2}}, {1, true, {1}},  {2, true, {1, 2}}, {4, true, {1}},
                          {6, true, {1}},    {3, false, {1}}, {5, false, {1}}};
    for (const Case& c : cases) {
        std::set<size_t> linkCounts;
        for (float s : {0.0f, 120.0f}) {
            for (uint32_t seed = 1; seed <= 100; ++seed) {
                SCOPED_TRACE("shape " + std::to_string(c.shape) + " seed " + std::to_string(seed));
                CourseStage stage(seed % 2 ? 3 : 11);
                stage.player.transformId = c.shape;
                Segment& segment = stage.AddSegment(s);
                Random::InitState(seed);
                const CourseBuild& build = stage.Build(segment);
                const std::map<float, GridRow> grid = GridOf(build);
                std::vector<Vector3> links;
                std::optional<Vector3> previous;
                for (const CoursePiece* d : PiecesOf(build, "Objects/CommonDiamond")) {
                    const Vector3 p = PositionOf(*d);
                    if (!grid.count(p.z)) {
                        links.push_back(p);
                        continue;
                    }
                    if (previous) {
                        EXPECT_EQ(links, ExpectedLinks(*previous, p, c.spaced));
                        linkCounts.insert(links.size());
                    } else {
                        EXPECT_TRUE(links.empty()) << "no link to the segment's first diamond";
                    }
                    links.clear();
                    previous = p;
                }
                EXPECT_TRUE(links.empty()) << "links only come before a row diamond";
            }
        }
        EXPECT_EQ(linkCounts, c.linkCounts) << "shape " << c.shape;
    }
}

// The special diamond takes a candidate the row's common diamond left.
TEST(SegmentDiamonds, SpecialDiamondsAreRareAndNeverShareTheRowDiamondsPlace) {
    int specials = 0;
    int rows = 0;
    for (int32_t shape = 0; shape < 7; ++shape) {
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            CourseStage stage(8);
            stage.player.transformId = shape;
            Segment& segment = stage.AddSegment(60);
            Random::InitState(seed);
            const CourseBuild& build = stage.Build(segment);
            std::set<float> rowsWithDiamonds;
            std::vector<Vector3> common;
            for (const CoursePiece* d : PiecesOf(build, "Objects/CommonDiamond")) {
                common.push_back(PositionOf(*d));
            }
            for (const auto& [z, row] : GridOf(build)) rows += !row.diamonds.empty();
            for (const CoursePiece* d : PiecesOf(build, "Objects/SpecialDiamond")) {
                ++specials;
                const Vector3 p = PositionOf(*d);
                for (const Vector3& c : common) EXPECT_NE(c, p);
                EXPECT_TRUE(rowsWithDiamonds.insert(p.z).second) << "one special per row at most";
            }
        }
    }
    // A chance of 0.09 in 0.99 per row.
    EXPECT_GT(specials, rows / 20);
    EXPECT_LT(specials, rows / 6);
}
