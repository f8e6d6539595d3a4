// The course map of real levels, checked by region as a person reads it: the road along the
// middle, every diamond where the course puts it, the gates' two shapes, the flip area, the end
// stretch and its multipliers, and a made-up run's path drawn over it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "data/Data.h"
#include "run/RunTuning.h"
#include "session/GameSession.h"
#include "tools/CourseInspector.h"
#include "tools/CourseMap.h"

namespace {

using Palette = CourseMap::Palette;

struct Level {
    int32_t level;
    uint32_t seed;
};

void PrintTo(const Level& l, std::ostream* out) {
    *out << "level " << l.level << " seed " << l.seed;
}

CoursePlan PlanOf(Level l) {
    CourseInspector::Options options;
    options.level = l.level;
    options.seed = l.seed;
    GameSession session(l.seed, GameSession::NewRecord(l.level));
    return CourseInspector::Inspect(options, session.scene(), session.BuildHeadless());
}

Color32 PixelAt(const RasterImage& image, Vector2 at) {
    return image.At(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
}

bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The share of the course from (x0, z0) to (x1, z1), sampled a pixel apart, that shows
// `colour` (within `tolerance` in each channel). Each point is looked up on its own, so the
// stretch may run over a column's cut.
float Share(const RasterImage& image, const CourseMap& map, float x0, float z0, float x1, float z1,
            Color32 colour, int tolerance = 0) {
    const float step = 1 / CourseMap::unit;
    int match = 0, all = 0;
    for (float z = z0 + step / 2; z < z1; z += step) {
        for (float x = x0 + step / 2; x < x1; x += step) {
            ++all;
            match += Near(PixelAt(image, map.PixelOf(x, z)), colour, tolerance);
        }
    }
    return all ? static_cast<float>(match) / static_cast<float>(all) : 0;
}

bool IsDiamond(const std::string& path) {
    return path == "Objects/CommonDiamond" || path == "Objects/SpecialDiamond";
}

class CourseMapOf : public ::testing::TestWithParam<Level> {
  protected:
    const CoursePlan plan = PlanOf(GetParam());
    const CourseMap map{plan};
    const RasterImage image = map.Draw();
};

}  // namespace

TEST_P(CourseMapOf, FitsAScreenInColumnsThatHoldTheWholeCourse) {
    EXPECT_LE(image.width(), 1920);
    EXPECT_LE(image.height(), 1300);
    const float span = map.lastZ() - map.firstZ();
    EXPECT_GE(map.columns() * CourseMap::columnSpan, span);
    EXPECT_LT((map.columns() - 1) * CourseMap::columnSpan, span);
    for (float z = map.firstZ(); z < map.lastZ(); z += 0.5f) {
        for (float x : {-6.0f, 6.0f}) {
            const Vector2 at = map.PixelOf(x, z);
            ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= image.width() && at.y <= image.height())
                << x << ", " << z;
        }
    }
    // Forward is up the picture, and the course goes on at the foot of the next column.
    EXPECT_LT(map.PixelOf(0, 10).y, map.PixelOf(0, 0).y);
    const float cut = map.firstZ() + CourseMap::columnSpan;
    EXPECT_GT(map.PixelOf(0, cut + 0.5f).x, map.PixelOf(0, cut - 0.5f).x);
    EXPECT_GT(map.PixelOf(0, cut + 0.5f).y, map.PixelOf(0, cut - 0.5f).y);
}

TEST_P(CourseMapOf, TheRoadShowsAlongTheMiddleWhereNothingStands) {
    // Lane 6 (x 0 to 1) keeps the road's own colour; stripes are on the odd lanes.
    const float x = 0.5f;
    const auto clear = [&](float z) {
        for (const CoursePlan::Build& build : plan.builds) {
            if (!build.offers.empty() && std::abs(z - (build.z + 2.5f)) < 1.5f) return false;
            if (std::abs(z - build.z) < 0.5f) return false;
            for (const CoursePlan::Piece& piece : build.pieces) {
                const float dz = std::abs(z - piece.position.z);
                const std::string& path = piece.templatePath;
                if (path == "Objects/Slope" && z > piece.position.z - 11 &&
                    z < piece.position.z - 3)
                    return false;
                if ((path == "Obstacles/Cannon" || path == "Obstacles/Spike") && dz < 1)
                    return false;
                if (dz < 1 && std::abs(x - piece.position.x) < 3.5f) return false;
                if (path == "Obstacles/Propeller" && dz < 4) return false;
            }
        }
        return true;
    };
    const float flipFrom = static_cast<float>(plan.length) - 5;
    int checked = 0;
    for (float z = map.firstZ() + 0.5f; z < flipFrom; z += 1) {
        if (!clear(z)) continue;
        ++checked;
        ASSERT_EQ(PixelAt(image, map.PixelOf(x, z)), Palette::road) << "z " << z;
    }
    EXPECT_GT(checked, 60);
}

TEST_P(CourseMapOf, EveryDiamondShowsWhereTheCourseHasIt) {
    // Where two diamonds share a place, the later one shows.
    std::map<std::pair<float, float>, bool> special;
    for (const CoursePlan::Build& build : plan.builds) {
        for (const CoursePlan::Piece& piece : build.pieces) {
            if (!IsDiamond(piece.templatePath)) continue;
            special[{piece.position.x, piece.position.z}] =
                piece.templatePath == "Objects/SpecialDiamond";
        }
    }
    ASSERT_GT(special.size(), 10u);
    for (const auto& [at, isSpecial] : special) {
        EXPECT_EQ(PixelAt(image, map.PixelOf(at.first, at.second)),
                  isSpecial ? Palette::specialDiamond : Palette::commonDiamond)
            << at.first << ", " << at.second;
    }
}

TEST_P(CourseMapOf, EachGateShowsItsTwoShapesAndFramesTheOneTheCourseFits) {
    int gates = 0;
    for (const CoursePlan::Build& build : plan.builds) {
        if (build.offers.empty()) continue;
        ++gates;
        const float z = build.z + 2.5f;
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE("gate at " + std::to_string(z) + (side ? ", right" : ", left"));
            const int32_t shape = build.offers[side];
            const Color32 colour = Data::LighterColor.at(plan.colorIds.at(shape));
            const float x0 = side ? 0 : -6, x1 = side ? 6 : 0;
            EXPECT_GT(Share(image, map, x0, z - 1, x1, z + 1, colour), 0.35f);
            EXPECT_GT(Share(image, map, x0, z - 1, x1, z + 1, Palette::text, 60), 0.03f)
                << "no name is written on the half";
            // The frame runs along the half's top edge.
            const Vector2 top = map.PixelOf((x0 + x1) / 2, z + 1.1f);
            const Color32 edge = PixelAt(image, top + Vector2(0, 0.5f));
            EXPECT_EQ(edge == Palette::text, shape == build.transformId);
        }
    }
    EXPECT_EQ(gates, plan.segmentCount + RunTuning::endSegmentCount);
}

TEST_P(CourseMapOf, TheEndOfTheCourseShowsTheFlipAreaTheEndStretchAndItsMultipliers) {
    const float length = static_cast<float>(plan.length);
    EXPECT_GT(Share(image, map, -6, length - 5, -4.5f, length + 5, Palette::flipArea), 0.95f);
    EXPECT_GT(Share(image, map, -6, length - 4, 6, length + 4, Palette::flipArea), 0.7f);
    // The end road, below its finish line.
    const float endRoad = length + RunTuning::endStretchLength;
    EXPECT_GT(Share(image, map, -6, endRoad + 1, 6, endRoad + 20, Palette::endRoad), 0.9f);
    // The end stretch's even lanes, where no wall row stands.
    int labels = 0;
    for (const CoursePlan::Build& build : plan.builds) {
        if (!build.isEnd) continue;
        for (int lane : {0, 2, 4, 6, 8, 10}) {
            const float x = -6.0f + static_cast<float>(lane);
            EXPECT_GT(Share(image, map, x, build.z + 4, x + 1, build.z + 5, Palette::endStretch),
                      0.5f)
                << "segment at " << build.z << " lane " << lane;
        }
        for (const CoursePlan::Piece& piece : build.pieces) {
            if (piece.templatePath != "UIs/MultiplierText") continue;
            ++labels;
            // Its text stands right of the road.
            EXPECT_GT(Share(image, map, 6.6f, piece.position.z - 0.7f, 11, piece.position.z + 0.7f,
                            Palette::text, 60),
                      0.05f)
                << piece.Text("text") << " at " << piece.position.z;
        }
    }
    EXPECT_EQ(labels, 12 * RunTuning::endSegmentCount);
}

INSTANTIATE_TEST_SUITE_P(Levels, CourseMapOf,
                         ::testing::Values(Level{1, 1}, Level{5, 42}, Level{12, 1}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

TEST(CourseMap, DrawsAPathOverTheCourse) {
    const CoursePlan plan = PlanOf({5, 42});
    const CourseMap map(plan);
    // A weave up the first 300 units: slowed from 160 to 190, hit at 230 to 232.
    MapPath path;
    const auto xAt = [](float z) { return 3 * std::sin(z / 20); };
    for (float z = 0; z <= 300; z += 1) {
        path.points.push_back({xAt(z), z, z >= 230 && z <= 232, z >= 160 && z < 190});
    }
    std::vector<Vector3> diamonds;
    for (const CoursePlan::Build& build : plan.builds) {
        for (const CoursePlan::Piece& piece : build.pieces) {
            if (IsDiamond(piece.templatePath) && diamonds.size() < 3)
                diamonds.push_back(piece.position);
        }
    }
    ASSERT_EQ(diamonds.size(), 3u);
    path.diamonds = diamonds;

    const RasterImage bare = map.Draw();
    const RasterImage drawn = map.Draw(&path);
    struct Mark {
        const char* what;
        Vector2 at;
        Color32 colour;
    };
    std::vector<Mark> marks;
    // Both sides of the first column's cut.
    for (float z : {50.5f, 119.5f, 120.5f, 280.5f})
        marks.push_back({"path", map.PixelOf(xAt(z), z), Palette::path});
    marks.push_back({"slowed path", map.PixelOf(xAt(175.5f), 175.5f), Palette::slowedPath});
    // The rings stand 7 pixels out from what they mark.
    marks.push_back({"hit", map.PixelOf(xAt(230), 230) + Vector2(6.5f, 0), Palette::hit});
    for (const Vector3& d : diamonds)
        marks.push_back(
            {"diamond picked up", map.PixelOf(d.x, d.z) + Vector2(0, -6.5f), Palette::path});
    for (const Mark& mark : marks) {
        SCOPED_TRACE(std::string(mark.what) + " at " + std::to_string(mark.at.x) + ", " +
                     std::to_string(mark.at.y));
        EXPECT_EQ(PixelAt(drawn, mark.at), mark.colour);
        EXPECT_NE(PixelAt(bare, mark.at), mark.colour);
    }
    // A hit that lasts is marked once, where it begins.
    EXPECT_NE(PixelAt(drawn, map.PixelOf(xAt(232), 232) + Vector2(6.5f, 0)), Palette::hit);
    // A record's broken samples are passed over.
    MapPath broken = path;
    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        broken.points.push_back({bad, bad, true, true});
        broken.points.push_back({0, bad, true, false});
        broken.diamonds.push_back({bad, 0, bad});
    }
    EXPECT_EQ(map.Draw(&broken).Png(), drawn.Png());
    // Beyond the path's end nothing of it shows.
    const float after = 320;
    EXPECT_EQ(Share(drawn, map, -6, after, 6, after + 20, Palette::path), 0);
}
