// The inspector on the real scene and templates: what every level's course shows, read back from
// its JSON Lines, over levels 1 to 30 and many seeds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "session/GameSession.h"
#include "tools/CourseInspector.h"

namespace {

using nlohmann::json;

// Plays the inspector against a new session and parses its output line by line. The same seed and
// level go to both the options and the session. A line that is not valid JSON throws out of the
// parser and fails the calling test.
std::vector<json> Inspect(int32_t level, uint32_t seed, bool summary = false) {
    CourseInspector::Options options;
    options.level = level;
    options.seed = seed;
    options.summary = summary;
    std::ostringstream out;
    GameSession session(seed, GameSession::NewRecord(level));
    CourseInspector::Write(out, options, session.scene(), session.BuildHeadless());
    std::vector<json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

using Cell = std::vector<float>;

// Within one build: no two wall blocks share a cell, and no diamond or speed-up stands inside an
// obstacle piece.
void CheckCells(const std::vector<json>& objects) {
    // Walls are kept apart from the other obstacles because only they are tested for sharing a
    // cell. The whole list is gathered before any pickup is checked, so the order of the lines
    // does not matter.
    std::set<Cell> walls, taken;
    for (const json& o : objects) {
        const std::string path = o["template"];
        const Cell cell = o["position"];
        if (path == "Obstacles/Wall") {
            EXPECT_TRUE(walls.insert(cell).second) << "two blocks in one cell";
        }
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (path.rfind("Obstacles/", 0) == 0) taken.insert(cell);
    }
    for (const json& o : objects) {
        const std::string path = o["template"];
        if (path == "Objects/CommonDiamond" || path == "Objects/SpecialDiamond" ||
            path == "Objects/SpeedUp") {
            EXPECT_FALSE(taken.count(o["position"].get<Cell>())) << path << " " << o["position"];
        }
    }
}

// The factor counts tenths: 80 reads "x8.0" and 79 reads "x7.9". The factors passed here are at
// most 225, which a float holds exactly.
std::string Label(float factor) {
    const int m = static_cast<int>(factor);
    return "x" + std::to_string(m / 10) + "." + std::to_string(m % 10);
}

}  // namespace

// Walks the dump once with running expectations. The head line gives the segment count, the
// runner's first shape and the length; the lines after it must then agree with the index, shape,
// label and row counts carried along, and the last line with the totals.
TEST(CourseInspector, EveryLevelsCourseHoldsTogether) {
    for (int32_t level = 1; level <= 30; ++level) {
        for (uint32_t seed : {1u, 77u, 4294967295u}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            const std::vector<json> lines = Inspect(level, seed);
            // The head, at least one segment and the targets must be there before the first and
            // last lines are read.
            ASSERT_GE(lines.size(), 3u);
            const json& head = lines.front();
            ASSERT_EQ(head["kind"], "level");
            const int count = head["segmentCount"];
            const int length = head["length"];
            // Five segments, for example, give a length of 365.
            EXPECT_EQ(length, 60 * count + 65);
            int runner = head["playerTransformId"];
            const std::vector<int> ids = head["transformIds"];
            EXPECT_NE(std::find(ids.begin(), ids.end(), runner), ids.end());

            // Builds in build order: the start segment, then segments 0 to count + 8.
            int expectedIndex = -1;
            int multiplier = 5 * level + 75;
            int rows = 0;
            float lastZ = 0;
            std::vector<std::string> labels;
            std::vector<json> objects;
            // The first and last lines, head and targets, are left out of the walk.
            for (size_t i = 1; i + 1 < lines.size(); ++i) {
                const json& line = lines[i];
                if (line["kind"] == "object") {
                    if (line["template"] == "UIs/MultiplierText") {
                        labels.push_back(line["fields"]["text"]);
                    }
                    objects.push_back(line);
                    continue;
                }
                // A segment line comes before its own objects, so reaching one means the previous
                // segment's objects are complete. At the first segment line the list is still
                // empty.
                CheckCells(objects);
                objects.clear();
                ASSERT_EQ(line["kind"], "segment");
                const int index = line["index"];
                EXPECT_EQ(index, expectedIndex++);
                const float z = line["z"];
                const bool isEnd = line["isEnd"];
                const int shape = line["transformId"];
                if (index >= 0) {
                    // With a count of 5 the length is 365: segments 0 to 4 start at 60 to 300, and
                    // the end stretch begins at 370 and goes on in steps of 60.
                    const float expectedZ =
                        index < count ? 60.0f * (index + 1) : length + 5 + 60.0f * (index - count);
                    EXPECT_EQ(z, expectedZ);
                    EXPECT_EQ(isEnd, index >= count);
                    const std::vector<int> offers = line["offers"];
                    ASSERT_EQ(offers.size(), 2u);
                    EXPECT_NE(offers[0], offers[1]);
                    EXPECT_NE(offers[0], runner) << "a gate never offers the runner's shape";
                    EXPECT_NE(offers[1], runner);
                    EXPECT_TRUE(shape == offers[0] || shape == offers[1]);
                    // Carrying the shape forward is what lets the next gate's offers be checked
                    // against the runner that reaches it.
                    runner = shape;  // the runner takes this gate's half for it
                    // Behind a gate the rows are 2, 4, 6, 8 and 10, five in all; shape 4 starts at
                    // row 6 and has three.
                    if (isEnd) rows += shape == 4 ? 3 : 5;
                } else {
                    EXPECT_TRUE(line["offers"].is_null()) << "the start segment has no gate";
                    EXPECT_EQ(shape, runner);
                }
                lastZ = z;
            }
            // No segment line follows the last segment's objects, so they are checked here.
            CheckCells(objects);
            // The last index seen is count + 8, and the expectation has moved one past it.
            EXPECT_EQ(expectedIndex, count + 9);
            // The end stretch counts its labels down by a tenth each, to x1.0.
            ASSERT_EQ(labels.size(), 9u * 12);
            // At level 1 the factor starts at 80, so 70 labels run from x8.0 to x1.1 and the other
            // 38 all read x1.0. At level 30 it starts at 225 and never reaches the floor.
            for (const std::string& text : labels) {
                EXPECT_EQ(text, Label(static_cast<float>(multiplier)));
                if (multiplier > 10) --multiplier;
            }
            // The enemy's path: the first end segment, one point per end row, the far end.
            const json& targets = lines.back();
            ASSERT_EQ(targets["kind"], "targets");
            const std::vector<std::vector<float>> points = targets["points"];
            // The two points beyond the rows are the start of the end stretch and its far end, 60
            // past the last segment's z.
            ASSERT_EQ(points.size(), static_cast<size_t>(rows + 2));
            EXPECT_EQ(points.front(), (std::vector<float>{0, length + 5.0f}));
            EXPECT_EQ(points.back(), (std::vector<float>{0, lastZ + 60}));
            // The second number of a point is its z, which may stay equal but must not go back.
            for (size_t i = 1; i < points.size(); ++i) EXPECT_LE(points[i - 1][1], points[i][1]);
        }
    }
}

// Counts the full dump's objects per segment and template and compares that with the summary of
// the same level and seed. Head lines must be identical, and the summary gives the number of
// target points in place of the points.
TEST(CourseInspector, TheSummaryCountsWhatTheFullDumpLists) {
    for (int32_t level : {1, 8, 21}) {
        const std::vector<json> full = Inspect(level, 5);
        const std::vector<json> summary = Inspect(level, 5, true);
        std::vector<std::map<std::string, int>> listed;
        for (const json& line : full) {
            // The segment line opens a new tally and its objects follow, so the last tally is the
            // one to add to.
            if (line["kind"] == "segment") listed.emplace_back();
            if (line["kind"] == "object") ++listed.back()[line["template"]];
        }
        std::vector<std::map<std::string, int>> counted;
        int objects = 0;
        for (const json& line : summary) {
            if (line["kind"] != "segment") continue;
            counted.push_back(line["counts"]);
            objects += line["objects"].get<int>();
        }
        // Comparing whole maps also catches a template that is counted under a segment where none
        // was listed.
        EXPECT_EQ(counted, listed) << "level " << level;
        EXPECT_EQ(summary.front(), full.front());
        EXPECT_EQ(summary.back()["count"], full.back()["points"].size());
        int total = 0;
        for (const auto& segment : listed) {
            for (const auto& [path, n] : segment) total += n;
        }
        EXPECT_EQ(objects, total);
    }
}

TEST(CourseInspector, ASeedNamesOneCourse) {
    // Each call starts its own session, so equal dumps show that nothing carries over from one to
    // the next.
    const std::vector<json> first = Inspect(12, 99), again = Inspect(12, 99),
                            other = Inspect(12, 100);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

// A save may hold any level: the first label is 5 × level + 75 tenths while that fits 32 bits,
// and the greatest 32-bit value beyond; the labels count down from there as anywhere else.
TEST(CourseInspector, EndStretchLabelsAtTheTopOfTheLevelRange) {
    struct Case {
        int32_t level;
        const char* first;
        int64_t factor;
    };
    // Level 429,496,714 gives 2,147,483,645, which still fits; one level more would give
    // 2,147,483,650 and is held at 2,147,483,647.
    const Case cases[] = {
        {100'000'001, "x50000008.0", 500'000'080},
        {429'496'714, "x214748364.5", 2'147'483'645},
        {429'496'715, "x214748364.7", 2'147'483'647},
        {std::numeric_limits<int32_t>::max(), "x214748364.7", 2'147'483'647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::vector<json> lines = Inspect(c.level, 3);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front()["level"], c.level);
        std::vector<std::string> labels;
        for (const json& line : lines) {
            if (line["kind"] == "object" && line["template"] == "UIs/MultiplierText") {
                labels.push_back(line["fields"]["text"]);
            }
        }
        ASSERT_EQ(labels.size(), 9u * 12);
        EXPECT_EQ(labels.front(), c.first);
        // The expected text is worked out in 64-bit integers because a float cannot hold factors
        // this large exactly. Only 108 labels are drawn, far too few to reach the floor at x1.0.
        for (size_t k = 0; k < labels.size(); ++k) {
            const int64_t m = c.factor - static_cast<int64_t>(k);
            EXPECT_EQ(labels[k], "x" + std::to_string(m / 10) + "." + std::to_string(m % 10));
        }
    }
}

// One way to hand the inspector the wrong game: the level it starts at, the frames it runs
// beforehand, and the pattern the death message must match.
struct MisstartedGame {
    const char* name;
    int32_t startedAt;
    long framesRun;
    const char* complaint;
};

class CourseInspectorDeath : public ::testing::TestWithParam<MisstartedGame> {};

// The inspector prints the course of the level asked, as the start-up builds it: a game that has
// already run, or starts at another level, would print another course under the asked name.
TEST_P(CourseInspectorDeath, OnlyAFreshGameAtTheAskedLevelIsInspected) {
    const MisstartedGame& c = GetParam();
    GameSession session(5, GameSession::NewRecord(c.startedAt));
    HeadlessHost& host = session.BuildHeadless();
    host.Run(c.framesRun);
    // The options stay at level 3 and seed 5, and the session shares that seed. Each case
    // therefore differs from a good call in one respect only: a frame already run, or a start at
    // level 4.
    CourseInspector::Options options;
    options.level = 3;
    options.seed = 5;
    std::ostringstream out;
    // The call runs in a child process, which must die with the complaint in its error output. On
    // platforms without death tests the macro checks nothing.
    EXPECT_DEATH_IF_SUPPORTED(CourseInspector::Write(out, options, session.scene(), host),
                              c.complaint);
}

// The names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Games, CourseInspectorDeath,
                         ::testing::Values(MisstartedGame{"AlreadyRun", 3, 1, "has already run"},
                                           MisstartedGame{"AnotherLevel", 4, 0,
                                                          "starts at another level"}),
                         [](const auto& info) { return std::string(info.param.name); });
